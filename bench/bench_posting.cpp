// Approving purchase documents: the program's save-and-post against the same
// rows written with bare prepared SQLite statements, one transaction per document.
#include "bare_posting.h"
#include "bench_main.h"
#include "bench_size.h"
#include "common/database/database.h"
#include "documents/document_session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const int Products = BenchSize::of(10000);
constexpr int Documents = 1000;
constexpr int LinesPerDocument = 50;

// A shop with 10,000 products in a fresh database file.
QSqlDatabase makeShop(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + QStringLiteral(".db"));
    QString error;
    if (!Database::createFromSchema(path, &error) || !Database::open(path, name, &error))
        qFatal("cannot make the bench shop: %s", qPrintable(error));
    QSqlDatabase db = QSqlDatabase::database(name, false);
    Database::transaction(db, [&] {
        for (int i = 0; i < Products; ++i)
            Database::exec(db, QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, kcsl, kcjg, kcje) "
                                              "values ('灯具', ?, ?, '个', 12, 100, 10, 1000)"),
                           {QStringLiteral("P%1").arg(i), QStringLiteral("灯 %1 号").arg(i)});
    });
    return db;
}

int productOf(int document, int line) { return (document * 37 + line * 101) % Products; }

// Lines are staged before the clock runs: both sides time the approval only.
void stage(const QSqlDatabase &db, DocumentSession &session, int document)
{
    Database::transaction(db, [&] {
        for (int l = 0; l < LinesPerDocument; ++l) {
            const int p = productOf(document, l);
            session.addLine({QStringLiteral("P%1").arg(p), QStringLiteral("灯 %1 号").arg(p), QStringLiteral("个"),
                             Quantity::fromInt(1 + l % 5), Money::parse(QStringLiteral("12.5")), {}});
        }
    });
}

QDate dayOf(int document) { return QDate(2026, 1, 1).addDays(document / 900); }

void postingEngine(benchmark::State &state)
{
    QTemporaryDir dir;
    QSqlDatabase db = makeShop(dir, QStringLiteral("engine"));
    DocumentSession session(db, DocumentKind::purchase());
    DocumentHeader header{QDate(2026, 1, 1), QStringLiteral("张三"), QStringLiteral("光明灯具厂"), QString(),
                          {}, {}, {}, {}, Money::fromInt(100)};
    int document = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each day's numbers from 001 (the daily limit is 999).
        if (document % 900 == 0)
            session.start(dayOf(document));
        stage(db, session, document);
        state.ResumeTiming();
        const auto out = session.save(header, true, QStringLiteral("系统管理员"), dayOf(document));
        if (!out.saved())
            state.SkipWithError(qPrintable(out.error + out.failure.message));
        ++document;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["documents/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ledger rows"] = Database::scalar(db, QStringLiteral("select count(*) from cgfx")).toDouble();
}

void bareStatements(benchmark::State &state)
{
    QTemporaryDir dir;
    QSqlDatabase staging = makeShop(dir, QStringLiteral("bare"));
    DocumentSession session(staging, DocumentKind::purchase());
    sqlite3 *db = nullptr;
    sqlite3_open(qPrintable(dir.filePath(QStringLiteral("bare.db"))), &db);
    int document = 0;
    session.start(dayOf(0));
    {
        BarePurchasePosting bare(db);
        for (auto _ : state) {
            state.PauseTiming();
            stage(staging, session, document);
            const BarePurchasePosting::Header header{session.number().toUtf8(),
                                                     dayOf(document).toString(Qt::ISODate).toUtf8(),
                                                     QByteArrayLiteral("2026-01-01"), "光明灯具厂", "张三", 100};
            state.ResumeTiming();

            bare.approve(header);

            state.PauseTiming();
            ++document;
            session.start(dayOf(document));   // the next number, as the program takes it
            state.ResumeTiming();
        }
    }
    sqlite3_close(db);
    // Shown so a run proves the bare side wrote what the engine writes.
    state.counters["ledger rows"] = Database::scalar(staging, QStringLiteral("select count(*) from cgfx")).toDouble();
    state.SetItemsProcessed(state.iterations());
    state.counters["documents/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Wall-clock time: a clerk waits for the disk's syncs at each commit, which
// CPU time leaves out; the documents/s rate is taken over the same time.
const bool registered = [] {
    BenchSummary::wallClock("postingEngine", postingEngine, Documents);
    BenchSummary::wallClock("bareStatements", bareStatements, Documents);
    return true;
}();

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::runBenchmarks(argc, argv);
}
