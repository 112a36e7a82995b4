// Approving purchase documents: the program's save-and-post against the same
// rows written with bare prepared SQLite statements, one transaction per document.
#include "bench_main.h"
#include "common/database.h"
#include "documents/document_session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Products = 10000;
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
    session.start(dayOf(0));
    for (auto _ : state) {
        state.PauseTiming();
        stage(db, session, document);
        state.ResumeTiming();
        const auto out = session.save(header, true, QStringLiteral("系统管理员"), dayOf(document + 1));
        if (!out.saved())
            state.SkipWithError(qPrintable(out.error));
        if (!out.next.ok())
            session.start(dayOf(document + 1));
        ++document;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["documents/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ledger rows"] = Database::scalar(db, QStringLiteral("select count(*) from cgfx")).toDouble();
}

struct Statement {
    sqlite3_stmt *s = nullptr;
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    Statement &text(int i, const QByteArray &v) { sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    Statement &num(int i, double v) { sqlite3_bind_double(s, i, v); return *this; }
    bool step() { return sqlite3_step(s) == SQLITE_ROW; }
    void done() { sqlite3_reset(s); sqlite3_clear_bindings(s); }
};

void bareStatements(benchmark::State &state)
{
    QTemporaryDir dir;
    QSqlDatabase staging = makeShop(dir, QStringLiteral("bare"));
    DocumentSession session(staging, DocumentKind::purchase());
    sqlite3 *db = nullptr;
    sqlite3_open(qPrintable(dir.filePath(QStringLiteral("bare.db"))), &db);
    Statement header(db, "insert into cgglz (shbj, zhidan, kdrq, dh, rq, ghs, hjsl, hjje, yhe, yfe, sfe, qk, jsr, bz) "
                         "values ('已审核', '系统管理员', ?, ?, '2026-01-01', '光明灯具厂', ?, ?, 0, ?, 100, ?, '张三', '')");
    Statement lines(db, "select txm, ppgg, dw, sl, jg, je from cgglc where dh = ? and bj = 'dz' order by id");
    Statement ledger(db, "insert into cgfx (txm, ppgg, dw, sl, jg, je, ghs, jsr, dh, rq) "
                         "values (?, ?, ?, ?, ?, ?, '光明灯具厂', '张三', ?, '2026-01-01')");
    Statement find(db, "select id, kcsl, kcjg, kcje from sp where ppgg = ? and txm = ? and dw = ? order by id limit 1");
    Statement update(db, "update sp set kcsl = ?, kcjg = ?, kcje = ? where id = ?");
    Statement commit(db, "update cgglc set bj = 'yz' where dh = ? and bj = 'dz'");
    Statement payment(db, "insert into fkfx (shbj, rq, dh, ghs, je, jsr, bz) "
                          "values ('已审核', '2026-01-01', ?, '光明灯具厂', 100, '张三', '采购业务')");
    int document = 0;
    session.start(dayOf(0));
    for (auto _ : state) {
        state.PauseTiming();
        stage(staging, session, document);
        const QByteArray dh = session.number().toUtf8();
        state.ResumeTiming();

        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        struct Line { QByteArray txm, ppgg, dw; double sl, jg, je; };
        std::vector<Line> rows;
        lines.text(1, dh);
        double hjsl = 0, hjje = 0;
        while (lines.step()) {
            auto col = [&](int i) { return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(lines.s, i))); };
            rows.push_back({col(0), col(1), col(2), sqlite3_column_double(lines.s, 3),
                            sqlite3_column_double(lines.s, 4), sqlite3_column_double(lines.s, 5)});
            hjsl += rows.back().sl;
            hjje += rows.back().je;
        }
        lines.done();
        header.text(1, dayOf(document).toString(QStringLiteral("yyyy-MM-dd")).toUtf8()).text(2, dh)
            .num(3, hjsl).num(4, hjje).num(5, hjje).num(6, hjje - 100);
        header.step();
        header.done();
        for (const Line &r : rows) {
            ledger.text(1, r.txm).text(2, r.ppgg).text(3, r.dw).num(4, r.sl).num(5, r.jg).num(6, r.je).text(7, dh);
            ledger.step();
            ledger.done();
            find.text(1, r.ppgg).text(2, r.txm).text(3, r.dw);
            if (find.step()) {
                const sqlite3_int64 id = sqlite3_column_int64(find.s, 0);
                const double kcsl = sqlite3_column_double(find.s, 1) + r.sl;
                const double kcje = sqlite3_column_double(find.s, 3) + r.je;
                find.done();
                update.num(1, kcsl).num(2, kcje / kcsl).num(3, kcje);
                sqlite3_bind_int64(update.s, 4, id);
                update.step();
                update.done();
            } else {
                find.done();
            }
        }
        commit.text(1, dh);
        commit.step();
        commit.done();
        payment.text(1, dh);
        payment.step();
        payment.done();
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);

        state.PauseTiming();
        ++document;
        session.start(dayOf(document));   // the next number, as the program takes it
        state.ResumeTiming();
    }
    sqlite3_close(db);
    // Shown so a run proves the bare side wrote what the engine writes.
    state.counters["ledger rows"] = Database::scalar(staging, QStringLiteral("select count(*) from cgfx")).toDouble();
    state.SetItemsProcessed(state.iterations());
    state.counters["documents/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Wall-clock time: a clerk waits for the disk's syncs at each commit, which
// CPU time leaves out; the documents/s rate is taken over the same time.
BENCHMARK(postingEngine)->Iterations(Documents)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bareStatements)->Iterations(Documents)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
