/*
 * Tests the document engine: the day's numbers, header checks, lines staged in a session,
 * resuming, abandoning, clearing leftovers, and how much work opening a form costs. Each test
 * builds a fresh TestDatabase, seeds rows with raw SQL where it needs history, then drives
 * DocumentNumberer, DocumentChecks, DocumentSession or StoredDocument and compares what is stored.
 * Line marks in the line tables carry the session state: a staged line reads 'dz', a saved line
 * marked for deletion 'ds', a saved line 'yz'. StatementWork hooks the SQLite connection to count
 * the steps statements take, so two tests can show that clean-up and opening seek through indexes
 * rather than reading years of rows.
 */
#include "common/database/database.h"
#include "documents/document_checks.h"
#include "documents/document_numberer.h"
#include "documents/document_session.h"
#include "documents/stored_document.h"
#include "database_snapshot.h"
#include "read_back.h"
#include "test_database.h"

#include <QSqlQuery>

#include <QtTest>
#include <sqlite3.h>

namespace {
// Quantities, prices and costs all go through Money here, so a line's quantity is written like an
// amount, e.g. m("-1.5").
Money m(const char *text) { return Money::parse(QString::fromUtf8(text)); }
// A fixed day, so every expected number can spell out its date part, 20260305.
const QDate Today(2026, 3, 5);
}

// Each private slot is one test; a slot ending in _data fills the rows QtTest feeds to the slot of
// the same name.
class TestDocumentEngine : public QObject {
    Q_OBJECT
private slots:
    void numberFollowsTheDay_data();
    void numberFollowsTheDay();
    void numberCountsEntryDateAndKind();
    void numberAfterSave();
    void numberIsAboveEveryRowOfTheDay_data();
    void numberIsAboveEveryRowOfTheDay();
    void numberAfterSaveSkipsCarriedNumbers();
    void numberCountsOnlyTheRegularForm_data();
    void numberCountsOnlyTheRegularForm();
    void newDocumentRefusesACarriedNumber_data();
    void newDocumentRefusesACarriedNumber();

    void checks_data();
    void checks();
    void movementChecksNoAmounts();

    void addLineRefusals_data();
    void addLineRefusals();
    void addLineComputesAmounts();
    void deleteAndAbandonInModifyMode();
    void twoDocumentsDoNotTouch();
    void abandonedLineEditKeepsHeaderAndLinesAgreeing_data();
    void abandonedLineEditKeepsHeaderAndLinesAgreeing();
    void leftoversOfTheKindAreCleared();
    void openingReadsNoSavedRow_data();
    void openingReadsNoSavedRow();
    void leftoversWhateverTheirNumber_data();
    void leftoversWhateverTheirNumber();
    void resumesByKindAndNumber_data();
    void resumesByKindAndNumber();
    void noNumberStagesNoLine();
};

void TestDocumentEngine::numberFollowsTheDay_data()
{
    // The highest number already stored for the day; empty means the day has none.
    QTest::addColumn<QString>("last");
    // The number first() must give next; empty means the day is used up.
    QTest::addColumn<QString>("expected");
    QTest::newRow("first of the day") << QString() << "CGD20260305001";
    QTest::newRow("008") << "CGD20260305008" << "CGD20260305009";
    QTest::newRow("098") << "CGD20260305098" << "CGD20260305099";
    QTest::newRow("998") << "CGD20260305998" << "CGD20260305999";
    QTest::newRow("999 is the limit") << "CGD20260305999" << QString();
}

void TestDocumentEngine::numberFollowsTheDay()
{
    QFETCH(QString, last);
    QFETCH(QString, expected);
    TestDatabase t;
    // The 002 row goes in after `last`, so the next number follows the highest counter of the day,
    // not the row inserted last: with 008 stored, 009 comes next.
    if (!last.isEmpty()) {
        t.exec("insert into cgglz (dh, kdrq, rq) values (?, '2026-03-05', '2026-03-05')", {last});
        t.exec("insert into cgglz (dh, kdrq, rq) values ('CGD20260305002', '2026-03-05', '2026-03-05')");
    }
    // first() returns a status together with the number; ok() means a number was made.
    const auto r = DocumentNumberer::first(t.db(), DocumentKind::purchase(), Today);
    if (expected.isEmpty()) {
        // No number past 999: nothing can be saved under one.
        QCOMPARE(r.status, DocumentNumberer::Result::Status::Limit);
        QVERIFY(r.number.isEmpty());
    } else {
        // Otherwise the counter is one past the highest: 998 gives 999, 098 gives 099.
        QVERIFY(r.ok());
        QCOMPARE(r.number, expected);
    }
}

void TestDocumentEngine::numberCountsEntryDateAndKind()
{
    TestDatabase t;
    // Entered yesterday but dated today: does not count for today.
    t.exec("insert into cgglz (dh, kdrq, rq) values ('CGD20260304007', '2026-03-04', '2026-03-05')");
    // Entered today, dated last week: counts.
    t.exec("insert into cgglz (dh, kdrq, rq) values ('CGD20260305004', '2026-03-05', '2026-02-26')");
    // Only the 004 row counts, being entered today, so the next counter is 005; the 007 row
    // carries yesterday's date part.
    QCOMPARE(DocumentNumberer::first(t.db(), DocumentKind::purchase(), Today).number, QString("CGD20260305005"));
    // Wholesale and retail share a table but count apart.
    t.exec("insert into xsglz (dh, kdrq) values ('PFD20260305003', '2026-03-05')");
    // The PFD row in xsglz leaves retail at 001, while wholesale goes on from its own 003 to 004.
    QCOMPARE(DocumentNumberer::first(t.db(), DocumentKind::retail(), Today).number, QString("XSD20260305001"));
    QCOMPARE(DocumentNumberer::first(t.db(), DocumentKind::wholesale(), Today).number, QString("PFD20260305004"));
}

void TestDocumentEngine::numberAfterSave()
{
    // The counter continues; the date part is the day of the save.
    QCOMPARE(DocumentNumberer::after("CGD20260304041", "CGD", Today).number, QString("CGD20260305042"));
    // A counter already at 999 has no successor, so after() reports Limit instead of a number.
    QCOMPARE(DocumentNumberer::after("CGD20260305999", "CGD", Today).status,
             DocumentNumberer::Result::Status::Limit);
    // A counter of 000 gives Unchanged status rather than a number.
    QCOMPARE(DocumentNumberer::after("CGD20260305000", "CGD", Today).status,
             DocumentNumberer::Result::Status::Unchanged);
}

void TestDocumentEngine::numberIsAboveEveryRowOfTheDay_data()
{
    // The kind whose next number is asked for.
    QTest::addColumn<const DocumentKind *>("kind");
    // The table that receives one extra row carrying the number `carried`.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("carried");
    QTest::addColumn<QString>("expected");   // "" for the day's limit
    // The day's headers end at 002 in the test, so a carried 007 in any table of the kind lifts
    // the next number to 008.
    const DocumentKind *purchase = &DocumentKind::purchase();
    // A deleted document's payment, receipt and ledger rows keep its number.
    QTest::newRow("purchase: payment row") << purchase << "fkfx" << "CGD20260305007" << "CGD20260305008";
    QTest::newRow("purchase: ledger row") << purchase << "cgfx" << "CGD20260305007" << "CGD20260305008";
    QTest::newRow("purchase: line") << purchase << "cgglc" << "CGD20260305007" << "CGD20260305008";
    // The prefix is matched whatever its letter case: a lower-case cgd row still counts.
    QTest::newRow("purchase: letter case") << purchase << "fkfx" << "cgd20260305007" << "CGD20260305008";
    QTest::newRow("wholesale: receipt row") << &DocumentKind::wholesale() << "skfx" << "PFD20260305011" << "PFD20260305012";
    QTest::newRow("retail: ledger row") << &DocumentKind::retail() << "xsfx" << "XSD20260305003" << "XSD20260305004";
    QTest::newRow("movement: ledger row") << &DocumentKind::movement() << "rkfx" << "YDD20260305005" << "YDD20260305006";
    QTest::newRow("the 999th on a payment row") << purchase << "fkfx" << "CGD20260305999" << "";
    // Only the day's prefix counts.
    QTest::newRow("yesterday's number") << purchase << "fkfx" << "CGD20260304009" << "CGD20260305003";
    QTest::newRow("another kind's number") << purchase << "fkfx" << "PFD20260305009" << "CGD20260305003";
}

void TestDocumentEngine::numberIsAboveEveryRowOfTheDay()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, table);
    QFETCH(QString, carried);
    QFETCH(QString, expected);
    TestDatabase t;
    // Headers of the day end at 002.
    t.exec("insert into cgglz (dh, kdrq, rq) values ('CGD20260305002', '2026-03-05', '2026-03-05')");
    // The table name comes from the test rows and is formatted into the statement; only the number
    // is bound.
    t.exec(QString("insert into %1 (dh) values (?)").arg(table), {carried});
    const auto r = DocumentNumberer::first(t.db(), *kind, Today);
    if (expected.isEmpty()) {
        QCOMPARE(r.status, DocumentNumberer::Result::Status::Limit);
    } else {
        QVERIFY(r.ok());
        QCOMPARE(r.number, expected);
    }
}

void TestDocumentEngine::numberAfterSaveSkipsCarriedNumbers()
{
    TestDatabase t;
    // A new session takes 001, as no row of the day exists yet.
    DocumentSession s(t.db(), DocumentKind::purchase());
    QCOMPARE(s.start(Today).number, QString("CGD20260305001"));
    QVERIFY(!s.addLine({"D1", "吸顶灯", "个", m("1"), m("3"), {}}));
    // Meanwhile rows with a later number of the day came in (another writer).
    t.exec("insert into fkfx (dh, ghs, je) values ('CGD20260305004', '乙', 5)");
    DocumentHeader h{Today, "张三", "甲", "", {}, {}, {}, {}, {}};
    // Saved as held (false), not approved.
    const auto out = s.save(h, false, "系统管理员", Today);
    QVERIFY(out.saved());
    // The document keeps the number it was staged under, though a higher one appeared meanwhile.
    QCOMPARE(out.savedNumber, QString("CGD20260305001"));
    // The next number is looked up again at save time, above the 004 that arrived, so it is 005
    // and not 002.
    QCOMPARE(out.next.number, QString("CGD20260305005"));
    QCOMPARE(s.number(), QString("CGD20260305005"));
}

void TestDocumentEngine::numberCountsOnlyTheRegularForm_data()
{
    // The table to hold one malformed number of the day.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("carried");
    // Numbers an edited or restored file may hold: none is a counter of the day.
    QTest::newRow("one digit short") << "cgglz" << "CGD202603059";
    QTest::newRow("two digits") << "fkfx" << "CGD2026030599";
    QTest::newRow("four digits") << "cgfx" << "CGD202603051000";
    QTest::newRow("letters") << "cgglc" << "CGD20260305X1Y";
    QTest::newRow("a blank in place of a digit") << "cgglz" << "CGD20260305 99";
    QTest::newRow("digits past the counter") << "fkfx" << "CGD20260305999x";
}

void TestDocumentEngine::numberCountsOnlyTheRegularForm()
{
    QFETCH(QString, table);
    QFETCH(QString, carried);
    TestDatabase t;
    // Ten regular headers, counters 001 to 010; arg(n, 3, 10, '0') pads, e.g. 7 becomes 007.
    for (int n = 1; n <= 10; ++n)
        t.exec("insert into cgglz (dh, kdrq, rq, shbj) values (?, '2026-03-05', '2026-03-05', '已审核')",
               {QString("CGD20260305%1").arg(n, 3, 10, QChar('0'))});
    t.exec(QString("insert into %1 (dh) values (?)").arg(table), {carried});
    const auto r = DocumentNumberer::first(t.db(), DocumentKind::purchase(), Today);
    QVERIFY(r.ok());
    // 011 shows the malformed row counted for nothing; 9, 99 or 1000 read as counters would give
    // another number.
    QCOMPARE(r.number, QString("CGD20260305011"));
}

void TestDocumentEngine::newDocumentRefusesACarriedNumber_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    // Each statement binds the session's own number, so the row collides with the document in
    // hand.
    QTest::addColumn<QString>("insert");   // a row carrying the number, written meanwhile
    // Whether the save approves (结单) or holds (挂单); the refusal message names the one tried.
    QTest::addColumn<bool>("approve");
    const DocumentKind *purchase = &DocumentKind::purchase();
    QTest::newRow("a header, 结单") << purchase << "insert into cgglz (dh, shbj) values (?, '已审核')" << true;
    QTest::newRow("a header, 挂单") << purchase << "insert into cgglz (dh, shbj) values (?, '未审核')" << false;
    QTest::newRow("a saved line") << purchase << "insert into cgglc (dh, bj) values (?, 'yz')" << true;
    QTest::newRow("a line without a mark") << purchase << "insert into cgglc (dh) values (?)" << true;
    QTest::newRow("a ledger row") << purchase << "insert into cgfx (dh) values (?)" << true;
    QTest::newRow("a payment row") << purchase << "insert into fkfx (dh) values (?)" << false;
    // lower(?) stores the number in small letters; the collision is still found.
    QTest::newRow("in another letter case") << purchase << "insert into fkfx (dh) values (lower(?))" << true;
    QTest::newRow("wholesale: a receipt row") << &DocumentKind::wholesale() << "insert into skfx (dh) values (?)" << true;
    QTest::newRow("movement: a ledger row") << &DocumentKind::movement() << "insert into rkfx (dh) values (?)" << true;
}

// Another writer gives a row the number of the document in hand: saving it
// would make two documents of one number, so nothing is written.
void TestDocumentEngine::newDocumentRefusesACarriedNumber()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, insert);
    QFETCH(bool, approve);
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('D1', '吸顶灯', '个', 10, 3, 30)");
    DocumentSession s(t.db(), *kind);
    // The number is taken at start, before any conflicting row exists.
    const QString number = s.start(Today).number;
    QVERIFY(!s.addLine({"D1", "吸顶灯", "个", m("1"), m("3"), m("3")}));
    // The conflicting row arrives after staging, so only the check made at save time can catch it.
    t.exec(insert, {number});
    // The snapshot includes the staged line, so an unchanged snapshot means the save wrote nothing
    // and removed nothing.
    const QString before = databaseSnapshot(t);

    DocumentHeader h{Today, "张三", "甲", "", {}, {}, {}, {}, {}};
    const auto out = s.save(h, approve, "系统管理员", Today);
    // Shared is its own status, apart from an ordinary failure.
    QCOMPARE(out.status, DocumentSession::SaveOutcome::Status::Shared);
    QCOMPARE(out.error, QString("单号%1已被其他单据使用，不能%2！请按开单-F5重新开单。")
                            .arg(number, approve ? "结单" : "挂单"));
    QCOMPARE(databaseSnapshot(t), before);
    // The session keeps its number and its line, so the user can still act on the document.
    QCOMPARE(s.number(), number);
    QCOMPARE(s.lines().size(), 1);
}

void TestDocumentEngine::checks_data()
{
    // Employee; a blank-only value counts as none.
    QTest::addColumn<QString>("jsr");
    // Supplier for purchase, customer for wholesale.
    QTest::addColumn<QString>("party");
    // Count of lines the document holds.
    QTest::addColumn<int>("lines");
    // Total, rounding and paid amounts as text; payable is derived from the first two.
    QTest::addColumn<QString>("hjje");
    QTest::addColumn<QString>("yhe");
    QTest::addColumn<QString>("sfe");
    // Expected purchase wording; empty when the header passes.
    QTest::addColumn<QString>("message");

    // The checks run in order: employee, party, lines, then amounts, so each row breaks only the
    // first check it meant to reach.
    QTest::newRow("no employee") << " " << "" << 0 << "0" << "0" << "0" << "经办人不可为空！";
    QTest::newRow("no supplier") << "张三" << " " << 0 << "0" << "0" << "0" << "厂商不可为空！";
    QTest::newRow("no lines") << "张三" << "甲" << 0 << "0" << "0" << "0" << "明细不可为空！";
    QTest::newRow("zero total, rounding") << "张三" << "甲" << 1 << "0" << "1" << "0" << "总金额为零，抹零额只可为零！";
    QTest::newRow("zero total, paid") << "张三" << "甲" << 1 << "0" << "0" << "-1" << "总金额为零，实付额只可为零！";
    // Rounding may equal the whole total: 100 total, 100 rounding, payable 0, paid 0 passes.
    QTest::newRow("rounding all of it") << "张三" << "甲" << 1 << "100" << "100" << "0" << "";
    QTest::newRow("rounding above total") << "张三" << "甲" << 1 << "100" << "100.01" << "0" << "付款单据，抹零额不可大于总金额！";
    QTest::newRow("negative rounding") << "张三" << "甲" << 1 << "100" << "-1" << "0" << "付款单据，抹零额不可为负数！";
    QTest::newRow("negative paid") << "张三" << "甲" << 1 << "100" << "0" << "-1" << "付款单据，实付额不可为负数！";
    QTest::newRow("paid all") << "张三" << "甲" << 1 << "100" << "10" << "90" << "";
    // Payable is 100 - 10 = 90, so paying 90.01 exceeds it by one cent.
    QTest::newRow("paid above payable") << "张三" << "甲" << 1 << "100" << "10" << "90.01" << "付款单据，实付额不可大于应付额！";
    // A negative total is a refund: paid must lie between payable and zero, here exactly -50.
    QTest::newRow("refund paid back") << "张三" << "甲" << 1 << "-50" << "0" << "-50" << "";
    QTest::newRow("refund overpaid") << "张三" << "甲" << 1 << "-50" << "0" << "-60" << "退款单据，实付额不可小于应付额！";
    QTest::newRow("refund positive paid") << "张三" << "甲" << 1 << "-50" << "0" << "1" << "退款单据，实付额不可为正数！";
    QTest::newRow("refund positive rounding") << "张三" << "甲" << 1 << "-50" << "1" << "0" << "退款单据，抹零额不可为正数！";
    // For a refund the rounding may not go below the total: -51 is under -50.
    QTest::newRow("refund rounding below total") << "张三" << "甲" << 1 << "-50" << "-51" << "0" << "退款单据，抹零额不可小于总金额！";
}

void TestDocumentEngine::checks()
{
    QFETCH(QString, jsr);
    QFETCH(QString, party);
    QFETCH(int, lines);
    QFETCH(QString, hjje);
    QFETCH(QString, yhe);
    QFETCH(QString, sfe);
    QFETCH(QString, message);
    DocumentHeader h;
    h.jsr = jsr;
    h.party = party;
    h.hjje = Money::parse(hjje);
    h.yhe = Money::parse(yhe);
    // Payable is total minus rounding, the same relation the form keeps.
    h.payable = h.hjje.minus(h.yhe).value();
    h.paid = Money::parse(sfe);
    // Close is the purpose used when a document is closed; Print applies fewer checks (see
    // movementChecksNoAmounts).
    const auto failure = DocumentChecks::check(DocumentKind::purchase(), h, lines, DocumentChecks::Purpose::Close);
    QCOMPARE(failure ? failure->message : QString(), message);
    // The sales wording follows the kind: the same check, the customer's words.
    const QString salesMessage = QString(message)
                                     .replace("厂商", "客户")
                                     .replace("付款", "收款")
                                     .replace("实付", "实收")
                                     .replace("应付", "应收");
    // The same header checked as a wholesale document must fail at the same step.
    const auto sales = DocumentChecks::check(DocumentKind::wholesale(), h, lines, DocumentChecks::Purpose::Close);
    QCOMPARE(sales ? sales->message : QString(), salesMessage);
}

void TestDocumentEngine::movementChecksNoAmounts()
{
    DocumentHeader h;
    h.jsr = "张三";
    // A movement carries no money: a negative total and a paid amount that a purchase would refuse
    // pass unchecked.
    h.hjje = m("-30");
    h.paid = m("5");
    // The party field holds the movement's reason, and it is the one field checked after the
    // employee.
    QCOMPARE(DocumentChecks::check(DocumentKind::movement(), h, 1, DocumentChecks::Purpose::Close)->message,
             QString("异动原因不可为空！"));
    h.party = "盘盈";
    // With a reason given nothing is refused.
    QVERIFY(!DocumentChecks::check(DocumentKind::movement(), h, 1, DocumentChecks::Purpose::Close));
    // Printing needs neither employee nor supplier.
    DocumentHeader p;
    // An empty header with no lines fails only on the lines when printing.
    QCOMPARE(DocumentChecks::check(DocumentKind::purchase(), p, 0, DocumentChecks::Purpose::Print)->message,
             QString("明细不可为空！"));
}

void TestDocumentEngine::addLineRefusals_data()
{
    // The product's name; blank-only means no product.
    QTest::addColumn<QString>("ppgg");
    // The quantity as text, parsed like money.
    QTest::addColumn<QString>("sl");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown product") << " " << "1" << "商品不可为空！";
    QTest::newRow("zero") << "灯" << "0" << "数量不可为零！";
    QTest::newRow("dash alone") << "灯" << "-" << "数量不可为零！";
    // 0.004 is refused as zero, as a bare dash is.
    QTest::newRow("cut to zero") << "灯" << "0.004" << "数量不可为零！";
}

void TestDocumentEngine::addLineRefusals()
{
    QFETCH(QString, ppgg);
    QFETCH(QString, sl);
    QFETCH(QString, message);
    TestDatabase t;
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    // The line's fields, as elsewhere in this file: code, name, unit, quantity, price, cost.
    const auto failure = s.addLine({"D1", ppgg, "个", Money::parse(sl), m("3"), {}});
    QVERIFY(failure);
    QCOMPARE(failure->message, message);
    // A refused line leaves nothing staged in the line table.
    QCOMPARE(t.count("cgglc"), 0);
}

void TestDocumentEngine::addLineComputesAmounts()
{
    TestDatabase t;
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    // A price of 12.346 is stored as 12.35, and the amount uses the rounded price: 3 × 12.35 =
    // 37.05.
    QVERIFY(!s.addLine({"D1", "吸顶灯", "个", m("3"), m("12.346"), {}}));
    // A negative quantity is allowed: -1.5 × 2 = -3.00.
    QVERIFY(!s.addLine({"D2", "筒灯", "个", m("-1.5"), m("2"), {}}));
    const auto lines = s.lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].jg.toString2(), QString("12.35"));
    QCOMPARE(lines[0].je.toString2(), QString("37.05"));
    // A fresh line is staged with mark 'dz'.
    QCOMPARE(lines[0].bj, QString("dz"));
    // Totals add signed values: 3 - 1.5 = 1.5 in quantity and 37.05 - 3.00 = 34.05 in amount.
    QCOMPARE(s.totals().hjsl.toShortString(), QString("1.5"));
    QCOMPARE(s.totals().hjje.toShortString(), QString("34.05"));

    // Sales lines carry the cost of the moment the code was typed.
    DocumentSession sale(t.db(), DocumentKind::wholesale());
    sale.start(Today);
    // The cost given with the line, 6.5, is kept for it.
    QVERIFY(!sale.addLine({"D1", "吸顶灯", "个", m("-2"), m("10"), m("6.5")}));
    const DocumentLine l = sale.lines().first();
    // -2 × 10 = -20.00.
    QCOMPARE(l.je.toString2(), QString("-20.00"));
    // -2 × 6.5 = -13.00.
    QCOMPARE(l.cbje.toString2(), QString("-13.00"));
    // Margin is amount less cost: -20 - (-13) = -7.00.
    QCOMPARE(l.maoli.toString2(), QString("-7.00"));
}

void TestDocumentEngine::deleteAndAbandonInModifyMode()
{
    TestDatabase t;
    // A held document with one saved line, so resume has something to open.
    t.exec("insert into cgglz (dh, kdrq, rq, shbj, ghs, jsr) values ('CGD20260301001', '2026-03-01', '2026-03-01', '未审核', '甲', '张三')");
    t.exec("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values ('CGD20260301001', 'yz', 'A', '甲灯', '个', 1, 2, 2)");
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    // Resuming a saved number switches the session to Modify mode.
    QVERIFY(s.resume("CGD20260301001"));
    QCOMPARE(s.mode(), DocumentSession::Mode::Modify);
    QVERIFY(!s.addLine({"B", "乙灯", "个", m("1"), m("5"), {}}));
    const auto lines = s.lines();
    QCOMPARE(lines.size(), 2);
    s.deleteLine(lines[0].id);   // saved: marked
    s.deleteLine(lines[1].id);   // added since the resume: gone at once
    // Deleting a saved line only marks it 'ds', so abandon can bring it back.
    QCOMPARE(t.scalar("select bj from cgglc where id = ?", {lines[0].id}).toString(), QString("ds"));
    // A line staged since the resume is removed from the table outright.
    QVERIFY(!t.scalar("select id from cgglc where id = ?", {lines[1].id}).isValid());
    QCOMPARE(s.lines().size(), 0);
    s.abandon();
    // After abandon the one line left is saved again: the 'ds' mark went back to 'yz' and the
    // staged line is gone.
    QCOMPARE(t.scalar("select group_concat(bj) from cgglc").toString(), QString("yz"));
}

void TestDocumentEngine::twoDocumentsDoNotTouch()
{
    TestDatabase t;
    t.exec("insert into xsglz (dh, kdrq, rq, shbj, kh, jsr) values ('XSD20260301001', '2026-03-01', '2026-03-01', '未审核', '乙', '张三')");
    t.exec("insert into xsglc (dh, bj, txm, ppgg, dw, sl, jg, je) values ('XSD20260301001', 'yz', 'A', '甲灯', '个', 1, 2, 2)");
    // Wholesale and retail sessions share xsglc and xsglz and are told apart by prefix.
    DocumentSession wholesale(t.db(), DocumentKind::wholesale());
    DocumentSession retail(t.db(), DocumentKind::retail());
    wholesale.start(Today);
    retail.start(Today);
    // Retail resumes a held XSD document with one saved line.
    QVERIFY(retail.resume("XSD20260301001"));
    QVERIFY(!wholesale.addLine({"A", "甲灯", "个", m("1"), m("3"), {}}));
    QVERIFY(!retail.addLine({"A", "甲灯", "个", m("4"), m("3"), {}}));
    // The first retail line is the saved one, which is now marked 'ds'; the staged line stays
    // 'dz'.
    retail.deleteLine(retail.lines().first().id);

    DocumentHeader h{Today, "张三", "丙", "", {}, {}, {}, {}, {}};
    // Saving the wholesale document must touch only rows under its own PFD number.
    QVERIFY(wholesale.save(h, false, "系统管理员", Today).saved());
    // The retail document's staged addition and removal are untouched.
    QCOMPARE(t.scalar("select group_concat(bj, ',') from (select bj from xsglc where dh like 'XSD%' order by id)").toString(),
             QString("ds,dz"));
    retail.abandon();
    // Abandoning retail restores its saved line and drops its staged one, leaving that line and
    // the wholesale line just saved, both 'yz'.
    QCOMPARE(t.scalar("select group_concat(bj, ',') from xsglc").toString(), QString("yz,yz"));
    QCOMPARE(t.count("xsglc"), 2);
}

void TestDocumentEngine::abandonedLineEditKeepsHeaderAndLinesAgreeing_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    // The first line's quantity when first saved.
    QTest::addColumn<QString>("sl");
    // The quantity the line editor writes later; movement goes out, so both are negative.
    QTest::addColumn<QString>("edited");
    QTest::newRow("purchase") << &DocumentKind::purchase() << "2" << "5";
    QTest::newRow("wholesale") << &DocumentKind::wholesale() << "2" << "5";
    QTest::newRow("retail") << &DocumentKind::retail() << "2" << "5";
    QTest::newRow("movement out") << &DocumentKind::movement() << "-2" << "-5";
}

// The line editor writes a saved line of a resumed document at once; the
// document is then left without saving (开单 or closing the form).
void TestDocumentEngine::abandonedLineEditKeepsHeaderAndLinesAgreeing()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, sl);
    QFETCH(QString, edited);
    TestDatabase t;
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    // Two lines: 2 × 5 = 10 and 1 × 4 = 4, a total of 14; the movement row gives -10 for the
    // first.
    QVERIFY(!s.addLine({"A", "甲灯", "个", Money::parse(sl), m("5"), m("3")}));
    QVERIFY(!s.addLine({"B", "乙灯", "个", m("1"), m("4"), m("3")}));
    DocumentHeader h{Today, "张三", "甲", "", {}, {}, {}, {}, {}};
    if (kind->hasMoney())
        h.paid = m("6");   // of 14 payable
    // Held, not approved, so the document can be resumed.
    const auto held = s.save(h, false, "系统管理员", Today);
    QVERIFY(held.saved());
    const QString dh = held.savedNumber;

    QVERIFY(s.resume(dh));
    const QList<DocumentLine> lines = s.lines();
    // The second line is marked, not removed.
    s.deleteLine(lines[1].id);                                   // marked, back after the abandon
    // The first line's new quantity goes to the table at once, not staged, so abandon cannot undo
    // it.
    QVERIFY(s.updateLine(lines[0].id, Money::parse(edited), m("5")));       // stored at once
    // Abandon restores the marked line but leaves the edited one as it now is.
    s.abandon();

    // Header and lines as stored now.
    Money hjsl, hjje;
    // Adds up the stored lines; readBack turns each stored value into Money.
    QSqlQuery q = Database::exec(t.db(), QString("select sl, je from %1 where dh = ?").arg(kind->lineTable), {dh});
    int count = 0;
    while (q.next()) {
        hjsl = hjsl.plus(readBack(q.value(0))).value();
        hjje = hjje.plus(readBack(q.value(1))).value();
        ++count;
    }
    // Both lines are back, the deleted one restored.
    QCOMPARE(count, 2);
    // The edited quantity plus the restored line's 1: 5 + 1 = 6 (or -5 + 1 = -4 for movement).
    QCOMPARE(hjsl, Money::parse(edited).plus(m("1")).value());
    const auto stored = StoredDocument::read(t.db(), *kind, dh);
    QVERIFY(stored);
    QCOMPARE(stored->shbj, QString("未审核"));
    // The header totals were rewritten to the lines as they now stand, not left at the first save.
    QCOMPARE(stored->header.hjsl, hjsl);
    QCOMPARE(stored->header.hjje, hjje);
    if (kind->hasMoney()) {
        // The amount payable follows the total, and the amount paid it, as a resume shows them.
        QCOMPARE(stored->header.payable, hjje);
        // The partial payment of 6 is not kept: paid is raised to the new total.
        QCOMPARE(stored->header.paid, hjje);
        // The qk column of the header reads back as zero money.
        QCOMPARE(readBack(t.scalar(QString("select qk from %1 where dh = ?").arg(kind->headerTable), {dh})),
                 Money());
        // Resuming again shows the same payable and paid as were stored.
        const auto resumed = s.resume(dh);
        QVERIFY(resumed);
        QCOMPARE(resumed->payable, stored->header.payable);
        QCOMPARE(resumed->paid, stored->header.paid);
    }
}

namespace {

// What the statements run on a connection do while this lives: the steps
// they take in full scans of a table, and all the steps of their programs
// (each row read through an index counts too).
class StatementWork {
public:
    // nativeHandle gives the sqlite3 connection under the Qt one; SQLITE_TRACE_PROFILE calls count
    // as each statement finishes.
    explicit StatementWork(const QSqlDatabase &db) : m_handle(Database::nativeHandle(db))
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_PROFILE, count, this);
    }
    // A zero mask with no callback removes the hook, so counting stops when this goes out of
    // scope.
    ~StatementWork() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    // Copies are forbidden: two objects would share one registration, and destroying either would
    // end the other's counting.
    StatementWork(const StatementWork &) = delete;
    StatementWork &operator=(const StatementWork &) = delete;

    int scanSteps() const { return m_scanSteps; }
    int steps() const { return m_steps; }

private:
    // Reads each finished statement's counters with reset set to 1, so a reused prepared statement
    // adds only the steps of its latest run.
    static int count(unsigned, void *work, void *statement, void *)
    {
        auto *w = static_cast<StatementWork *>(work);
        auto *s = static_cast<sqlite3_stmt *>(statement);
        // Steps taken in full scans; any nonzero total means some statement walked a table instead
        // of seeking.
        w->m_scanSteps += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        // Every virtual-machine step, including rows read through an index.
        w->m_steps += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }

    sqlite3 *m_handle;
    int m_scanSteps = 0;
    int m_steps = 0;
};

// Seeks through indexes take some hundred steps; reading the 5,000 rows
// that fillYears() writes into a table, through an index or not, takes
// several steps per row.
constexpr int SeekSteps = 1000;

// 5,000 saved rows, years before today, under numbers of the kind in `table`.
void fillYears(const TestDatabase &t, const QString &table, const DocumentKind &kind, const QString &columns,
               const QString &values)
{
    // The recursive CTE counts i from 1 to 5000; printf gives the kind's prefix, 2020 and a
    // seven-digit i, e.g. prefix + 20200000001, numbers never of today.
    t.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                          "INSERT INTO %1 (dh%2) SELECT printf(?, i)%3 FROM n")
               .arg(table, columns, values),
           {kind.prefix + QStringLiteral("2020%07d")});
}

// Clears the kind's leftovers among years of its saved lines (marked
// 'saved'), which the clean-up must not read one by one: true when it took no
// step in a full scan, few steps at all, and left every saved line saved.
bool discardAmongYearsOfLines(const TestDatabase &t, const DocumentKind &kind)
{
    // The 5,000 saved lines carry 'yz' and a 'saved' name so they can be counted afterwards.
    fillYears(t, kind.lineTable, kind, ", bj, ppgg", ", 'yz', 'saved'");
    int scanSteps = 0, steps = 0;
    {
        const StatementWork work(t.db());
        DocumentSession::discardLeftovers(t.db(), kind);
        scanSteps = work.scanSteps();
        steps = work.steps();
    }
    const QString stillSaved = QString("select count(*) from %1 where bj = 'yz' and ppgg = 'saved'").arg(kind.lineTable);
    // Prints the counts when the test is about to fail, so the log shows how far off the clean-up
    // was.
    if (scanSteps != 0 || steps >= SeekSteps)
        qWarning("clearing leftovers took %d steps, %d of them in full scans", steps, scanSteps);
    // All 5,000 saved lines must still be marked saved.
    return scanSteps == 0 && steps < SeekSteps && t.scalar(stillSaved).toInt() == 5000;
}

} // namespace

void TestDocumentEngine::leftoversOfTheKindAreCleared()
{
    TestDatabase t;
    // PFD is the wholesale prefix: this staged line must go.
    t.exec("insert into xsglc (dh, bj, ppgg) values ('PFD20260301001', 'dz', 'a')");
    // A saved line of the kind marked for deletion: it must come back as 'yz'.
    t.exec("insert into xsglc (dh, bj, ppgg) values ('PFD20260301002', 'ds', 'b')");
    // The retail line under XSD is another kind's and stays 'dz'.
    t.exec("insert into xsglc (dh, bj, ppgg) values ('XSD20260301001', 'dz', 'c')");
    t.exec("insert into xsglc (dh, bj, ppgg) values (null, 'dz', 'no number')");
    t.exec("insert into xsglc (dh, bj, ppgg) values ('', 'dz', 'empty number')");
    // Numbers compare as their column does: a number typed in small letters is the kind's too.
    t.exec("insert into xsglc (dh, bj, ppgg) values ('pfd20260301003', 'dz', 'd')");
    // PFE and PF are not the PFD prefix, so these rows keep their marks.
    t.exec("insert into xsglc (dh, bj, ppgg) values ('PFE20260301001', 'dz', 'e')");
    t.exec("insert into xsglc (dh, bj, ppgg) values ('PF20260301001', 'ds', 'f')");
    QVERIFY(discardAmongYearsOfLines(t, DocumentKind::wholesale()));
    // The compared rows are ordered by id; PFD20260301001 and the lower-case pfd row are absent
    // because their 'dz' lines were removed.
    QCOMPARE(t.scalar("select group_concat(dh || bj, ',') from (select dh, bj from xsglc "
                      "where bj <> 'yz' or dh like 'PFD20260301%' order by id)").toString(),
             QString("PFD20260301002yz,XSD20260301001dz,PFE20260301001dz,PF20260301001ds"));
}

void TestDocumentEngine::leftoversWhateverTheirNumber_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::newRow("movement") << &DocumentKind::movement();
    QTest::newRow("purchase") << &DocumentKind::purchase();
}

// The purchase and the movement tables each hold their kind alone, and 取单
// resumes one under any number: what a crash left staged is cleared under
// every number.
void TestDocumentEngine::leftoversWhateverTheirNumber()
{
    QFETCH(const DocumentKind *, kind);
    TestDatabase t;
    // A number of the kind's prefix and one of its lower-case form, besides RK0415, which carries
    // no prefix of any kind.
    const QString ours = kind->prefix + "20260301001";
    const QString lower = kind->prefix.toLower() + "20260301002";
    // Rows a to e: staged under the kind's number, staged under RK0415, marked under RK0415, saved
    // under RK0415, marked under the lower-case number.
    t.exec(QString("insert into %1 (dh, bj, ppgg) values (?, 'dz', 'a'), ('RK0415', 'dz', 'b'),"
                   " ('RK0415', 'ds', 'c'), ('RK0415', 'yz', 'd'), (?, 'ds', 'e')")
               .arg(kind->lineTable),
           {ours, lower});
    QVERIFY(discardAmongYearsOfLines(t, *kind));
    // Staged rows a and b are gone whatever their number; marked rows c and e are saved again; d
    // was saved all along.
    QCOMPARE(t.scalar(QString("select group_concat(ppgg || bj, ',') from (select ppgg, bj from %1 "
                              "where ppgg <> 'saved' order by id)")
                          .arg(kind->lineTable))
                 .toString(),
             QString("cyz,dyz,eyz"));
}

void TestDocumentEngine::resumesByKindAndNumber_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("resumed");
    // Purchase and movement resume any non-empty number, retail only its own XSD prefix, and
    // wholesale not OLD0415.
    const auto &retail = DocumentKind::retail();
    const auto &movement = DocumentKind::movement();
    const auto &purchase = DocumentKind::purchase();
    QTest::newRow("purchase of its prefix") << &purchase << "CGD20260301001" << true;
    QTest::newRow("purchase of an older shop's number") << &purchase << "OLD20200101001" << true;
    QTest::newRow("purchase without a number") << &purchase << "" << false;
    QTest::newRow("movement of its prefix") << &movement << "YDD20260301001" << true;
    QTest::newRow("movement of an older number") << &movement << "RK0415" << true;
    QTest::newRow("movement without a number") << &movement << "" << false;
    // Retail and wholesale share their tables: only the prefix tells them.
    QTest::newRow("retail of its prefix") << &retail << "XSD20260301001" << true;
    QTest::newRow("retail, a wholesale number") << &retail << "PFD20260301001" << false;
    QTest::newRow("retail, a number of neither") << &retail << "OLD0415" << false;
    QTest::newRow("wholesale, a number of neither") << &DocumentKind::wholesale() << "OLD0415" << false;
}

// A resumed document goes on under its own number, and the next new one
// takes the day's number of its prefix.
void TestDocumentEngine::resumesByKindAndNumber()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, number);
    QFETCH(bool, resumed);
    TestDatabase t;
    // A held header under the tested number, with quantity 1 and amount 2, named after the kind's
    // party column.
    t.exec(QString("insert into %1 (dh, kdrq, rq, shbj, %2, jsr, hjsl, hjje) "
                   "values (?, '2026-03-01', '2026-03-01', '未审核', '乙', '张三', 1, 2)")
               .arg(kind->headerTable, kind->partyColumn),
           {number});
    // One saved line under the same number.
    t.exec(QString("insert into %1 (dh, bj, txm, ppgg, dw, sl, jg, je) values (?, 'yz', 'A', '甲灯', '个', 1, 2, 2)")
               .arg(kind->lineTable),
           {number});
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    const QString fresh = kind->prefix + "20260305001";
    QCOMPARE(s.number(), fresh);
    // A staged line in the new document, to see what a resume does with it.
    QVERIFY(!s.addLine({"B", "乙灯", "个", m("1"), m("3"), {}}));
    // resume returns a value only when the number is taken up.
    QCOMPARE(s.resume(number).has_value(), resumed);
    if (!resumed) {
        // The document in hand is kept.
        QCOMPARE(s.number(), fresh);
        QCOMPARE(s.mode(), DocumentSession::Mode::New);
        QCOMPARE(s.lines().size(), 1);
        return;
    }
    // On success the session goes on under the resumed number, in Modify mode.
    QCOMPARE(s.number(), number);
    QCOMPARE(s.mode(), DocumentSession::Mode::Modify);
    QVERIFY(!s.addLine({"C", "丙灯", "个", m("2"), m("3"), {}}));
    // The saved line A and the new line C; the line staged before the resume is not among them.
    QCOMPARE(s.lines().size(), 2);
    DocumentHeader h{Today, "张三", "乙", "", {}, {}, {}, {}, {}};
    const auto out = s.save(h, false, "系统管理员", Today);
    QVERIFY(out.saved());
    QCOMPARE(out.savedNumber, number);
    QCOMPARE(t.scalar(QString("select count(*) || ' ' || hjsl from %1 where dh = ?").arg(kind->headerTable), {number})
                 .toString(),
             QString("1 3.0"));
    QCOMPARE(t.scalar(QString("select group_concat(bj) from %1 where dh = ?").arg(kind->lineTable), {number}).toString(),
             QString("yz,yz"));
    // After the save the next new document takes the day's first number again, as 001 was never
    // saved.
    QCOMPARE(s.number(), fresh);
}

void TestDocumentEngine::openingReadsNoSavedRow_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    for (const DocumentKind *kind : {&DocumentKind::purchase(), &DocumentKind::wholesale(), &DocumentKind::retail(),
                                     &DocumentKind::movement()})
        QTest::newRow(qPrintable(kind->prefix)) << kind;
}

void TestDocumentEngine::openingReadsNoSavedRow()
{
    // What an entry form runs as it opens (its leftovers cleared, the day's
    // number taken, its lines read) seeks through the indexes of every table
    // that carries the kind's numbers; years of saved rows are never read.
    QFETCH(const DocumentKind *, kind);
    TestDatabase t;
    // Every table that carries the kind's numbers gets years of rows: header, ledger and
    // settlement if the kind has one.
    QStringList tables{kind->headerTable, kind->ledgerTable};
    if (!kind->settlementTable.isEmpty())
        tables << kind->settlementTable;
    for (const QString &table : std::as_const(tables))
        fillYears(t, table, *kind, QString(), QString());
    // The line table's rows are saved lines, so the clean-up must leave them.
    fillYears(t, kind->lineTable, *kind, ", bj", ", 'yz'");
    const QString day = kind->prefix + Today.toString("yyyyMMdd");
    // One ledger row of today under 004, so the number taken must come from the ledger: 005.
    t.exec(QStringLiteral("insert into %1 (dh) values (?)").arg(kind->ledgerTable), {day + "004"});

    // The tracing covers the whole opening: clean-up, session start and the read of lines.
    const StatementWork work(t.db());
    DocumentSession::discardLeftovers(t.db(), *kind);
    DocumentSession s(t.db(), *kind);
    QVERIFY(s.start(Today).ok());
    QCOMPARE(s.number(), day + "005");
    QVERIFY(s.lines().isEmpty());
    // No statement took a step in a full scan.
    QCOMPARE(work.scanSteps(), 0);
    QVERIFY2(work.steps() < SeekSteps, qPrintable(QString::number(work.steps())));
}

void TestDocumentEngine::noNumberStagesNoLine()
{
    // The day's numbers are used up: no next number can be made.
    TestDatabase t;
    // The day's last counter, 999, is already taken.
    t.exec("insert into cgglz (dh, kdrq) values ('CGD20260305999', '2026-03-05')");
    DocumentSession s(t.db(), DocumentKind::purchase());
    // start reports Limit and leaves the session without a number.
    QCOMPARE(s.start(Today).status, DocumentNumberer::Result::Status::Limit);
    QCOMPARE(s.number(), QString());
    // With no number a line cannot be staged, and nothing reaches the line table.
    const auto failure = s.addLine({"D1", "吸顶灯", "个", m("1"), m("3"), {}});
    QVERIFY(failure);
    QCOMPARE(failure->message, DocumentSession::NoNumberMessage);
    QCOMPARE(t.count("cgglc"), 0);

    // After a resumed document is saved, a failed number never leaves its number behind.
    t.exec("insert into cgglz (dh, kdrq, rq, shbj, ghs, jsr) values ('CGD20260301001', '2026-03-01', '2026-03-01', '未审核', '甲', '张三')");
    t.exec("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values ('CGD20260301001', 'yz', 'A', '甲灯', '个', 1, 2, 2)");
    // A resume still works without a new number, as the document brings its own.
    QVERIFY(s.resume("CGD20260301001"));
    DocumentHeader h{Today, "张三", "甲", "", {}, {}, {}, {}, {}};
    const auto out = s.save(h, false, "系统管理员", Today);
    QVERIFY(out.saved());
    // After saving the resumed document the session again has no number, since none past 999 can
    // be made.
    QCOMPARE(s.number(), QString());
    // So the next line is refused, and the line table holds only the resumed document's saved
    // line.
    QVERIFY(s.addLine({"D1", "吸顶灯", "个", m("1"), m("3"), {}}));
    QCOMPARE(t.count("cgglc"), 1);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestDocumentEngine)
#include "tst_document_engine.moc"
