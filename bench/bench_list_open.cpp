// Opening a list over a 1,000,000-row sales ledger to its first screen: the
// list window (first page, totals, the grid painted) beside the sqlite3 C API
// running the same first-page statement, and the totals statement alone.
// Wall-clock time: what the user waits for.
#include "bench_main.h"
#include "bench_size.h"

#include "common/lists/list_grid.h"
#include "common/lists/list_totals.h"
#include "common/lists/list_window.h"
#include "reports/detail_lists.h"
#include "reports/ledger_kind.h"
#include "sales_ledger.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const int LedgerRows = BenchSize::of(1000000);

struct Ledger {
    QTemporaryDir dir;
    QString path;
    QSqlDatabase db;

    Ledger()
    {
        path = dir.filePath(QStringLiteral("ledger.db"));
        QString error;
        if (!Database::createFromSchema(path, &error) || !Database::open(path, QStringLiteral("bench"), &error))
            qFatal("cannot make the bench ledger: %s", qPrintable(error));
        db = QSqlDatabase::database(QStringLiteral("bench"), false);
        if (!fillSalesLedger(db, LedgerRows))
            qFatal("cannot fill the bench ledger");
    }
};

Ledger &ledger()
{
    static Ledger l;
    return l;
}

// The sales detail list, opened over every row rather than today's.
ListSpec salesDetails()
{
    ListSpec s = DetailLists::spec(LedgerKind::sales());
    s.opening = ListOpening::where({});
    return s;
}

QString firstPageSql(QVariantList *values)
{
    return salesDetails().statement.page(QString(), RowsModel::DefaultPageSize + 1, 0, values);
}

// The list window, from nothing to its first screen painted.
void listWindowFirstScreen(benchmark::State &state)
{
    const QSqlDatabase db = ledger().db;
    for (auto _ : state) {
        ListWindow w(salesDetails(), db);
        w.resize(900, 560);
        const QPixmap screen = w.grab();
        benchmark::DoNotOptimize(screen.cacheKey());
        if (w.grid()->rows()->pagesRead() != 1)
            state.SkipWithError("more than one page read");
    }
}

// Runs one statement to its end through the C API, reading every column, on
// the list's own connection (which carries the program's SQL functions).
void runStatement(benchmark::State &state, const QString &sql, const QVariantList &values)
{
    sqlite3 *handle = Database::nativeHandle(ledger().db);
    const QByteArray text = sql.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, text.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(handle));
            return;
        }
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_int64(statement, i + 1, values.at(i).toLongLong());
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        sqlite3_finalize(statement);
    }
}

// The same first page, straight through sqlite3.
void sqliteFirstPage(benchmark::State &state)
{
    QVariantList values;
    const QString sql = firstPageSql(&values);
    runStatement(state, sql, values);
}

// The totals statement the list runs under its status bar.
void sqliteTotals(benchmark::State &state)
{
    QVariantList values;
    const ListSpec spec = salesDetails();
    const QString sql = spec.statement.totals(ListTotals::aggregates(spec.totals), &values);
    runStatement(state, sql, values);
}

// The ledger is made by the first benchmark, before its clock runs, so
// listing the benchmarks makes none.
const bool registered = [] {
    BenchSummary::wallClock("listWindowFirstScreen", listWindowFirstScreen);
    BenchSummary::wallClock("sqliteFirstPage", sqliteFirstPage);
    BenchSummary::wallClock("sqliteTotals", sqliteTotals);
    return true;
}();

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::runBenchmarks<QApplication>(argc, argv);
}
