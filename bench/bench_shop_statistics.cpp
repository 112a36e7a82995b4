// The statistics over the whole ten years: purchase, sales and movement
// statistics (not grouped, by partner, by employee), the employee commission
// and the stock in/out statistics. Ours: the list window running the
// statement its conditions give, to its first screen drawn and the totals
// under it. The limit: the sqlite3 C API running that statement on the shop,
// to its last row, every column read as text, as the sqlite3 shell prints a
// result, in a process of its own without Qt (statement_limit). And scrolling
// down the largest of them (sales by customer): the second page and each
// later page, read from the result the first run kept, against a ceiling.
#include "bench_summary.h"
#include "bench_window.h"
#include "shop_generator.h"
#include "statement_limit_process.h"

#include "common/database/database.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/database/vector_state.h"
#include "reports/commission.h"
#include "reports/ledger_kind.h"
#include "reports/statistics.h"
#include "reports/stock_in_out.h"

#include <QPixmap>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr double Factor = 1.2;
constexpr double PageMs = 100;

// Runs the statement to its end through the C API, reading every column as text.
void runToTheEnd(sqlite3 *db, const QString &sql, const QVariantList &values)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        qFatal("%s: %s", text.constData(), sqlite3_errmsg(db));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (v.typeId() == QMetaType::QString) {
            const QByteArray bound = v.toString().toUtf8();
            sqlite3_bind_text(statement, i + 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(statement, i + 1, v.toLongLong());
        }
    }
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
    sqlite3_finalize(statement);
}

// A statistics window, empty as it opens, and the statement its 统计 runs.
struct Statistic {
    ListSpec spec;
    ListStatement statement;
    std::unique_ptr<ListWindow> window;

    Statistic(const ListSpec &s, const ListStatement &st)
        : spec(s), statement(st),
          window(std::make_unique<ListWindow>(spec, BenchWindow::administrator(BenchShop::shared())))
    {
        window->resize(1000, 600);
    }

    // 统计: the first page and the totals.
    void run()
    {
        if (!window->run(statement))
            qFatal("the statistics failed");
    }

    void ours()
    {
        run();
        benchmark::DoNotOptimize(window->grab().cacheKey());
        benchmark::DoNotOptimize(window->totalText(spec.totals.first().field));
    }

    // The limit in this process, on the list's own connection.
    void limitHere()
    {
        QVariantList values;
        const QString sql = statement.ordered(QString(), &values);
        runToTheEnd(Database::nativeHandle(BenchShop::shared()), sql, values);
    }

    // The limit in a process without Qt, one run.
    double limitElsewhere()
    {
        if (!elsewhere) {
            QVariantList values;
            const QString sql = statement.ordered(QString(), &values);
            elsewhere = std::make_unique<StatementLimit>(BenchShop::path(), sql, values);
        }
        return elsewhere->run();
    }

private:
    std::unique_ptr<StatementLimit> elsewhere;
};

// The sales statistics by customer, the largest of them.
Statistic *salesByCustomer()
{
    const ListSpec spec = Statistics::spec(LedgerKind::sales());
    return new Statistic(spec, spec.statementFor(BenchWindow::untouched(spec.conditions, 1)));
}

// The statements that group, counted while a page is read.
int groupings = 0;
int countGrouping(unsigned, void *, void *statement, void *)
{
    if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))).contains("GROUP BY"))
        ++groupings;
    return 0;
}

// Scrolling down the sales statistics by customer: the second page, its clock
// around the page's read alone (the first screen made before it), and the
// statements that grouped the ledger for it.
void scrollingSecondPage()
{
    BenchSummary::wallClock("statistics/scrolling/second_page", [](benchmark::State &state) {
        const std::unique_ptr<Statistic> s(salesByCustomer());
        sqlite3 *handle = Database::nativeHandle(BenchShop::shared());
        int grouped = 0;
        for (auto _ : state) {
            state.PauseTiming();
            s->run();
            groupings = 0;
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, countGrouping, nullptr);
            state.ResumeTiming();
            s->window->grid()->rows()->fetchMore();
            state.PauseTiming();
            VectorState::settleBeforeStatements(handle);   // the connection's own trace again
            grouped += groupings;
            state.ResumeTiming();
        }
        state.counters["groupings"] = grouped;
        state.counters["rows held"] = s->window->grid()->rows()->rowCount();
    }, 3);
    BenchSummary::ceiling("statistics second page (sales by customer, no regrouping)", "statistics/scrolling/second_page",
                          PageMs, {"groupings", "rows held"});
}

// Each page after the second, read one after another as the user scrolls.
void scrollingLaterPages()
{
    BenchSummary::wallClock("statistics/scrolling/later_page", [](benchmark::State &state) {
        const std::unique_ptr<Statistic> s(salesByCustomer());
        s->run();
        RowsModel *rows = s->window->grid()->rows();
        rows->fetchMore();
        BenchWindow::timePages(state, rows);
    }, 50);
    BenchSummary::ceiling("statistics/sales/by_partner: scrolling, each later page", "statistics/scrolling/later_page",
                          PageMs, {"rows held"});
}

void add(const std::string &figure, const std::string &name, const std::function<Statistic *()> &make)
{
    BenchSummary::compare(figure, name, Factor, [make] {
        std::shared_ptr<Statistic> s(make());
        return BenchSummary::Sides{{}, [s] { s->ours(); }, {}, {}, [s] { return s->limitElsewhere(); }};
    }, 3);
}

// The same limit in this process, where Qt's application runs and windows
// are drawn, beside the limit in a process without it: what running inside
// Qt costs a statement (1.5x before statements started with the vector
// registers settled, see common/database/vector_state.h; about 1.0x since).
void limitInsideQt()
{
    BenchSummary::compare("statistics/sales/not_grouped: C API here (Qt) vs a process without Qt",
                          "statistics/limit_here", 10, [] {
        const ListSpec spec = Statistics::spec(LedgerKind::sales());
        std::shared_ptr<Statistic> s(new Statistic(spec, spec.statementFor(BenchWindow::untouched(spec.conditions, 0))));
        return BenchSummary::Sides{{}, [s] { s->limitHere(); }, {}, {}, [s] { return s->limitElsewhere(); }};
    }, 3);
}

const bool registered = [] {
    const struct {
        const char *name;
        const LedgerKind &kind;
    } ledgers[] = {{"purchase", LedgerKind::purchase()}, {"sales", LedgerKind::sales()}, {"movement", LedgerKind::movement()}};
    const char *groupings[] = {"not_grouped", "by_partner", "by_employee"};
    for (const auto &l : ledgers) {
        for (int g = 0; g < 3; ++g) {
            const LedgerKind &kind = l.kind;
            const std::string name = std::string("statistics/") + l.name + "/" + groupings[g];
            add(name, name, [&kind, g] {
                const ListSpec spec = Statistics::spec(kind);
                return new Statistic(spec, spec.statementFor(BenchWindow::untouched(spec.conditions, g)));
            });
        }
    }
    add("commission", "commission", [] {
        const ListSpec spec = Commission::spec();
        return new Statistic(spec, spec.statement.where(spec.conditions.filterFor(BenchWindow::untouched(spec.conditions, 0))));
    });
    add("stock in/out statistics", "stock_in_out", [] {
        const ListSpec spec = StockInOut::spec();
        return new Statistic(spec, spec.statementFor(BenchWindow::untouched(spec.conditions, 0)));
    });
    limitInsideQt();
    scrollingSecondPage();
    scrollingLaterPages();
    return true;
}();

} // namespace
