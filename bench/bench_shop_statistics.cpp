// The statistics over the whole ten years: purchase, sales and movement
// statistics (not grouped, by partner, by employee), the employee commission
// and the stock in/out statistics. Ours: the list window running the
// statement its conditions give, to its first screen drawn and the totals
// under it. The limit: the sqlite3 C API running that statement on the same
// connection, to its last row, every column read as text, as the sqlite3
// shell prints a result. And scrolling down the largest of them (sales by
// customer): the second page, which keeps the grouped result, beside the
// same limit, and each later page against a ceiling.
#include "bench_summary.h"
#include "bench_window.h"
#include "shop_generator.h"

#include "common/database.h"
#include "common/list_grid.h"
#include "common/list_window.h"
#include "reports/commission.h"
#include "reports/ledger_kind.h"
#include "reports/statistics.h"
#include "reports/stock_in_out.h"

#include <QPixmap>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr double Factor = 1.2;
// The second page groups the whole result once more and keeps it.
constexpr double SecondPageFactor = 1.5;
constexpr double LaterPageMs = 100;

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

    void limit()
    {
        QVariantList values;
        const QString sql = statement.ordered(QString(), &values);
        runToTheEnd(Database::nativeHandle(BenchShop::shared()), sql, values);
    }
};

// The sales statistics by customer, the largest of them.
Statistic *salesByCustomer()
{
    const ListSpec spec = Statistics::spec(LedgerKind::sales());
    return new Statistic(spec, spec.statementFor(BenchWindow::untouched(spec.conditions, 1)));
}

// Scrolling down the sales statistics by customer: the second page (its
// clock around the page's read alone, the first screen made before it),
// beside running the statement to its end.
void scrollingSecondPage()
{
    BenchSummary::compare("statistics/sales/by_partner: scrolling, second page", "statistics/scrolling/second_page",
                          SecondPageFactor, [] {
        std::shared_ptr<Statistic> s(salesByCustomer());
        return BenchSummary::Sides{[s] { s->run(); }, [s] { s->window->grid()->rows()->fetchMore(); }, {},
                                   [s] { s->limit(); }};
    })->Iterations(3);
}

// Each page after the second, read one after another as the user scrolls.
void scrollingLaterPages()
{
    BenchSummary::wallClock("statistics/scrolling/later_page", [](benchmark::State &state) {
        const std::unique_ptr<Statistic> s(salesByCustomer());
        s->run();
        RowsModel *rows = s->window->grid()->rows();
        rows->fetchMore();
        for (auto _ : state) {
            if (!rows->canFetchMore())
                state.SkipWithError("the statistics ended");
            rows->fetchMore();
        }
        state.counters["rows held"] = rows->rowCount();
    })->Iterations(50);
    BenchSummary::ceiling("statistics/sales/by_partner: scrolling, each later page", "statistics/scrolling/later_page",
                          LaterPageMs, {"rows held"});
}

void add(const std::string &figure, const std::string &name, const std::function<Statistic *()> &make)
{
    BenchSummary::compare(figure, name, Factor, [make] {
        std::shared_ptr<Statistic> s(make());
        return BenchSummary::Sides{{}, [s] { s->ours(); }, {}, [s] { s->limit(); }};
    })->Iterations(3);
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
    scrollingSecondPage();
    scrollingLaterPages();
    return true;
}();

} // namespace
