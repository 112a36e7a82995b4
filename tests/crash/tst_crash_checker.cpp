/*
 * Checks that the crash checker passes a shop with no kills and finds each kind of tampering.
 * initTestCase generates a shop with seed 7, copies it to worked.db and runs the driver on the
 * copy for 200 steps, writing journal.jsonl. The other tests read those files: cleanRunPasses
 * checks the untouched result, emptyingIsFollowed and faultIsFound change copies of it, and
 * expectedStockFollowsTheRule tests ExpectedStock's arithmetic on fixed examples.
 */
#include "common/database/database.h"
#include "crash_checker.h"
#include "crash_driver.h"
#include "maintenance_work.h"
#include "expected_stock.h"
#include "shop_generator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The crash test is only as good as its checker: a run without kills passes,
// and each way a shop can go wrong is found.
class TestCrashChecker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanRunPasses();
    void emptyingIsFollowed();
    void faultIsFound_data();
    void faultIsFound();
    void expectedStockFollowsTheRule_data();
    void expectedStockFollowsTheRule();

private:
    // Every file lives in the temporary directory, which is removed along with the test object.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
    // The number of operations the driver journaled, which the clean run's report must match.
    int m_done = 0;
};

void TestCrashChecker::initTestCase()
{
    QString error;
    // The seed and the JXC_CRASH_WORKBOOK workbook fix the generated shop.
    QVERIFY2(ShopGenerator::make(path("generated.db"), 7, QStringLiteral(JXC_CRASH_WORKBOOK), m_dir.path(), &error),
             qPrintable(error));
    // generated.db stays pristine as the checker's starting point; only worked.db is changed.
    QVERIFY(QFile::copy(path("generated.db"), path("worked.db")));
    QVERIFY2(Database::open(path("worked.db"), "worked", &error), qPrintable(error));
    {
        CrashJournal journal(path("journal.jsonl"));
        QVERIFY(journal.open());
        CrashDriver driver(QSqlDatabase::database("worked"), 7, QStringLiteral(JXC_CRASH_WORKBOOK), m_dir.path());
        QVERIFY2(driver.prepare(&journal, path("journal.jsonl"), &error), qPrintable(error));
        // 200 steps, each of which must succeed.
        for (int i = 0; i < 200; ++i)
            QVERIFY(driver.step());
        // nextOp is the number the next operation would get, so one less is the count taken, given
        // that numbering starts at 1.
        m_done = int(driver.nextOp()) - 1;
    }
    Database::close("worked");
}

void TestCrashChecker::cleanRunPasses()
{
    const CrashReport r = CrashChecker::check(path("worked.db"), path("generated.db"), path("journal.jsonl"));
    QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
    // With no kill, every journaled operation must count as committed.
    QCOMPARE(r.operations, m_done);
    QCOMPARE(r.committed, m_done);
    // Steps that record nothing are allowed, but at least 150 of the 200 must have produced an
    // operation.
    QVERIFY(m_done > 150);
    // Every kind of operation ran.
    for (const char *kind :
         {"addLine", "updateLine", "deleteLine", "abandon", "approve", "hold", "approvePending", "holdPending",
          "unapprove", "delete", "settle", "unsettle", "modifySettlement", "removeSettlement", "addIncome",
          "modifyIncome", "removeIncome", "addProduct", "modifyProduct", "deleteProduct", "makeCodes", "import",
          "addPart", "removePart", "setQuantity", "assemble", "split", "convert", "zero"})
        QVERIFY2(r.committedByKind.value(kind) > 0, kind);
}

// Emptying is rare in the driver's mix: here it runs on the worked shop.
void TestCrashChecker::emptyingIsFollowed()
{
    // Copies keep worked.db and journal.jsonl unchanged for the other tests.
    QVERIFY(QFile::copy(path("worked.db"), path("emptied.db")));
    QVERIFY(QFile::copy(path("journal.jsonl"), path("emptied.jsonl")));
    QString error;
    QVERIFY2(Database::open(path("emptied.db"), "emptied", &error), qPrintable(error));
    {
        CrashJournal journal(path("emptied.jsonl"));
        QVERIFY(journal.open());
        DriverContext context(QSqlDatabase::database("emptied"), 3);
        // Attaching to the copied journal continues its numbering after the driver's operations.
        context.attach(&journal, path("emptied.jsonl"));
        const qint64 first = context.nextOp();
        // A call may record nothing, so empty is retried, up to 50 times, until the operation
        // number advances.
        for (int i = 0; i < 50 && context.nextOp() == first; ++i)
            MaintenanceWork(context).empty();
        // Exactly one emptying was journaled.
        QCOMPARE(context.nextOp(), first + 1);
    }
    Database::close("emptied");
    const CrashReport r = CrashChecker::check(path("emptied.db"), path("generated.db"), path("emptied.jsonl"));
    QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
    QCOMPARE(r.committedByKind.value("empty"), 1);
}

void TestCrashChecker::faultIsFound_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("found");
    // Each row is one SQL statement applied to a copy of worked.db, plus text that must appear
    // among the checker's problems. The texts follow ShopState's messages: "<table> row:
    // unexpected" and "<table> row: expected" for whole rows, ": <column>" for a keyed column, and
    // "missing from" or "unexpected in" for keyed rows.
    QTest::newRow("ledger row lost") << "delete from cgfx where id = (select max(id) from cgfx)" << "cgfx row";
    QTest::newRow("ledger row twice") << "insert into xsfx (txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli, kh, jsr, dh, rq) "
                                         "select txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli, kh, jsr, dh, rq "
                                         "from xsfx limit 1"
                                      << "xsfx row: unexpected";
    QTest::newRow("stock off") << "update sp set kcsl = kcsl + 1 where id = (select min(id) from sp)" << ": kcsl";
    QTest::newRow("value off") << "update sp set kcje = kcje + 0.01 where id = (select max(id) from sp)" << ": kcje";
    // qk is adjusted together with sfe, so the header stays consistent with itself and only the
    // comparison with the model can find the change.
    QTest::newRow("bill paid twice") << "update cgglz set sfe = sfe * 2, qk = yfe - sfe * 2 "
                                        "where id = (select min(id) from cgglz where sfe > 0)"
                                     << ": sfe";
    QTest::newRow("payment row twice") << "insert into skfx (shbj, rq, dh, kh, je, jsr, bz) "
                                          "select shbj, rq, dh, kh, je, jsr, bz from skfx limit 1"
                                       << "skfx row: unexpected";
    // Line tables are compared as whole rows, so an inserted line shows as unexpected whatever dh
    // it carries.
    QTest::newRow("orphan line") << "insert into rkglc (dh, bj, txm, ppgg, dw, sl, jg, je) "
                                    "values ('YDD20990101001', 'yz', 'X', 'X', 'X', 1, 1, 1)"
                                 << "rkglc row: unexpected";
    QTest::newRow("line left staged") << "insert into xsglc (dh, bj, txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli) "
                                         "values ('PFD20990101001', 'dz', 'X', 'X', 'X', 1, 1, 1, 1, 1, 0)"
                                      << "xsglc row: unexpected";
    QTest::newRow("orphan ledger row") << "insert into cgfx (txm, ppgg, dw, sl, jg, je, dh) "
                                          "values ('X', 'X', 'X', 1, 1, 1, 'CGD20990101001')"
                                       << "cgfx row: unexpected";
    // The header keeps its number, so the change is reported as a difference in its shbj column.
    QTest::newRow("pending but posted") << "update xsglz set shbj = '未审核' "
                                           "where id = (select min(id) from xsglz where shbj = '已审核')"
                                        << ": shbj";
    // crash_done is left out of readOthers, so this fault must be found by the checker's own
    // account of committed operations, not by the state comparison.
    QTest::newRow("committed op unmarked") << "delete from crash_done where op = (select max(op) from crash_done)"
                                           << "nothing of it was kept";
    QTest::newRow("document lost") << "delete from rkglz where id = (select min(id) from rkglz)" << "missing from rkglz";
    // Every column any operation writes.
    QTest::newRow("ledger supplier lost") << "update cgfx set ghs = null where id = (select max(id) from cgfx)"
                                          << "cgfx row";
    QTest::newRow("ledger employee") << "update xsfx set jsr = jsr || '2' where id = (select max(id) from xsfx)"
                                     << "xsfx row";
    QTest::newRow("ledger date") << "update rkfx set rq = '2099-01-01' where id = (select max(id) from rkfx)"
                                 << "rkfx row";
    QTest::newRow("ledger cost") << "update xsfx set cbje = cbje + 0.01 where id = (select min(id) from xsfx)"
                                 << "xsfx row";
    QTest::newRow("line marked removed") << "update cgglc set bj = 'ds' where id = (select max(id) from cgglc)"
                                         << "cgglc row";
    QTest::newRow("line margin") << "update xsglc set maoli = maoli + 0.01 where id = (select min(id) from xsglc)"
                                 << "xsglc row";
    QTest::newRow("header supplier") << "update cgglz set ghs = ghs || '2' where id = (select max(id) from cgglz)"
                                     << ": ghs";
    // The trailing space matches only the column named rq, because the message reads ": rq
    // <actual>".
    QTest::newRow("header date") << "update xsglz set rq = '2099-01-01' where id = (select max(id) from xsglz)"
                                 << ": rq ";
    QTest::newRow("header opened on") << "update rkglz set kdrq = '2099-01-01' where id = (select max(id) from rkglz)"
                                      << ": kdrq";
    QTest::newRow("header employee") << "update rkglz set jsr = jsr || '2' where id = (select max(id) from rkglz)"
                                     << ": jsr";
    QTest::newRow("header operator") << "update cgglz set zhidan = null where id = (select min(id) from cgglz)"
                                     << ": zhidan";
    QTest::newRow("header rounding") << "update cgglz set yhe = yhe + 0.01 where id = (select max(id) from cgglz)"
                                     << ": yhe";
    QTest::newRow("header arrears") << "update xsglz set qk = qk + 0.01 where id = (select max(id) from xsglz)"
                                    << ": qk";
    QTest::newRow("payment supplier") << "update fkfx set ghs = ghs || '2' where id = (select max(id) from fkfx)"
                                      << "fkfx row";
    QTest::newRow("payment status") << "update fkfx set shbj = case shbj when '已审核' then '未审核' else '已审核' end "
                                       "where id = (select min(id) from fkfx)"
                                    << "fkfx row";
    QTest::newRow("receipt date") << "update skfx set rq = '2099-01-01' where id = (select max(id) from skfx)"
                                  << "skfx row";
    QTest::newRow("receipt employee") << "update skfx set jsr = null where id = (select min(id) from skfx)"
                                      << "skfx row";
    QTest::newRow("purchase price") << "update sp set jj = jj + 1 where id = (select min(id) from sp)" << ": jj";
    QTest::newRow("retail price") << "update sp set xjls = xjls + 0.01 where id = (select min(id) from sp)" << ": xjls";
    // cell renders NULL as "null", so the message reads ": xjpf null", showing that NULL is kept
    // apart from a number.
    QTest::newRow("no wholesale price") << "update sp set xjpf = null where id = (select min(id) from sp)"
                                        << ": xjpf null";
    QTest::newRow("commission") << "update sp set jet = jet + 1 where id = (select min(id) from sp)" << ": jet";
    QTest::newRow("category") << "update sp set lb = lb || '2' where id = (select min(id) from sp)" << ": lb";
    QTest::newRow("product remark") << "update sp set bz = bz || '2' where id = (select min(id) from sp)" << ": bz";
    // The new product gets an id the model does not hold.
    QTest::newRow("stray product") << "insert into sp (lb, txm, ppgg, dw) values ('X', 'X', 'X', 'X')"
                                   << "unexpected in sp";
    QTest::newRow("income amount") << "update szfx set se = se + 0.01 where id = (select max(id) from szfx)"
                                   << "szfx row";
    QTest::newRow("expense date") << "update szfx set rq = '2099-01-01' where id = (select min(id) from szfx)"
                                  << "szfx row";
    QTest::newRow("income row lost") << "delete from szfx where id = (select min(id) from szfx)" << "szfx row";
    // zu and chai are addressed by rowid because their compared columns include no id.
    QTest::newRow("working quantity") << "update zu set sl = sl + 1 where rowid = (select min(rowid) from zu)"
                                      << "zu row";
    QTest::newRow("split part") << "update chai set spid2 = spid2 + 100 where rowid = (select max(rowid) from chai)"
                                << "chai row";
    QTest::newRow("recipe row lost") << "delete from zu where rowid = (select max(rowid) from zu)" << "zu row";
    // No operation writes the other tables but emptying.
    QTest::newRow("supplier added") << "insert into ghs (mc) values ('X')" << "ghs row: unexpected";
    QTest::newRow("work table written") << "insert into cghz (xm, sl, je) values ('X', 1, 1)" << "cghz row: unexpected";
    // Every yhsz row is deleted, so each expected row is reported as missing.
    QTest::newRow("operator lost") << "delete from yhsz" << "yhsz row";
}

void TestCrashChecker::faultIsFound()
{
    QFETCH(QString, sql);
    QFETCH(QString, found);
    const QString copy = path("tampered.db");
    // The previous data row left its own tampered copy behind.
    QFile::remove(copy);
    QVERIFY(QFile::copy(path("worked.db"), copy));
    QString error;
    QVERIFY2(Database::open(copy, "tampered", &error), qPrintable(error));
    int changed = 0;
    {
        QSqlQuery q(QSqlDatabase::database("tampered"));
        const bool ran = q.exec(sql);
        // A failed statement gives -1. The statement must change at least one row; otherwise the
        // row would pass without any tampering, for example when no header has sfe > 0.
        changed = ran ? q.numRowsAffected() : -1;
    }
    // The connection is closed before the checker opens the file.
    Database::close("tampered");
    QVERIFY(changed > 0);

    const CrashReport r = CrashChecker::check(copy, path("generated.db"), path("journal.jsonl"));
    QVERIFY(!r.ok());
    // The report must fail and must name this particular fault, not just any difference.
    QVERIFY2(r.problems.join('\n').contains(found), qPrintable(r.problems.join('\n')));
}

// The model's stock figures come from the rule as the shop states it, with
// its own arithmetic; these are the rule's own examples.
void TestCrashChecker::expectedStockFollowsTheRule_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("before");   // kcsl, kcjg, kcje
    QTest::addColumn<QString>("sl");
    QTest::addColumn<QString>("je");           // purchases only
    QTest::addColumn<QStringList>("after");
    // 10 units valued at 100, plus 10 more for 120, gives 20 units valued at 220, and 220 / 20 =
    // 11.
    QTest::newRow("purchase averages") << "receive" << QStringList{"10", "10", "100"} << "10" << "120"
                                       << QStringList{"20", "11", "220"};
    // At quantity 0 the value is 0, but the unit cost 10 is kept.
    QTest::newRow("return to nothing keeps the cost") << "receive" << QStringList{"10", "10", "100"} << "-10" << "-120"
                                                      << QStringList{"0", "10", "0"};
    // 5 at 8 plus 3 free gives 8 units at the kept cost 8, so the value is 64, not 100 averaged
    // over 8.
    QTest::newRow("free goods at the kept cost") << "receive" << QStringList{"5", "8", "0"} << "3" << "0"
                                                 << QStringList{"8", "8", "64"};
    // -5 valued at -40, plus 10 for 100, gives 5 units valued at 60, and 60 / 5 = 12.
    QTest::newRow("from below zero") << "receive" << QStringList{"-5", "8", "-40"} << "10" << "100"
                                     << QStringList{"5", "12", "60"};
    QTest::newRow("un-approved purchase") << "receive" << QStringList{"20", "11", "220"} << "-10" << "-120"
                                          << QStringList{"10", "10", "100"};
    // 10 / 3 = 3.333..., shown as a unit cost of 3.33 while the value stays 10.
    QTest::newRow("cost in cents") << "receive" << QStringList{"0", "5", "0"} << "3" << "10"
                                   << QStringList{"3", "3.33", "10"};
    // 0.05 / 2 = 0.025, which rounds half up to 0.03.
    QTest::newRow("half a cent up") << "receive" << QStringList{"0", "0", "0"} << "2" << "0.05"
                                    << QStringList{"2", "0.03", "0.05"};
    QTest::newRow("sale at the unit cost") << "issue" << QStringList{"10", "5", "50"} << "3" << ""
                                           << QStringList{"7", "5", "35"};
    QTest::newRow("un-approved sale") << "issue" << QStringList{"7", "5", "35"} << "-3" << ""
                                      << QStringList{"10", "5", "50"};
    // 9.5 × 1.33 = 12.635, which rounds to 12.64.
    QTest::newRow("value in cents") << "issue" << QStringList{"10", "1.33", "13.3"} << "0.5" << ""
                                    << QStringList{"9.5", "1.33", "12.64"};
}

void TestCrashChecker::expectedStockFollowsTheRule()
{
    QFETCH(QString, rule);
    QFETCH(QStringList, before);
    QFETCH(QString, sl);
    QFETCH(QString, je);
    QFETCH(QStringList, after);
    // Only kcsl, kcjg and kcje are set; no other field of the state takes part.
    ProductState p;
    p.kcsl = Money::parse(before[0]);
    p.kcjg = Money::parse(before[1]);
    p.kcje = Money::parse(before[2]);
    if (rule == "receive")
        ExpectedStock::receive(p, Money::parse(sl), Money::parse(je));
    else
        ExpectedStock::setQuantity(p, ExpectedStock::minus(p.kcsl, Money::parse(sl)));
    QCOMPARE(p.kcsl, Money::parse(after[0]));
    QCOMPARE(p.kcjg, Money::parse(after[1]));
    QCOMPARE(p.kcje, Money::parse(after[2]));
}

QTEST_GUILESS_MAIN(TestCrashChecker)
#include "tst_crash_checker.moc"
