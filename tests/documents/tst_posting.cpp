/*
 * Tests how documents are posted through DocumentSession and StockService, each test on its own
 * fresh TestDatabase. A test stages lines with addLine, then calls save: with approval false it
 * holds the document, and with true it closes it, writing the header, ledger rows, product stock
 * and any payment or receipt row. Results are checked by querying tables through scalar, count and
 * readBack, or by comparing databaseSnapshot before and after a save that must fail. Refusals
 * arrive as DbError or as a failed outcome, and their text is compared with StoredFigure::refusal
 * of the named figure.
 */
#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "database_snapshot.h"
#include "documents/document_session.h"
#include "documents/stock_service.h"
#include "read_back.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
// Parses UTF-8 text into Money; every literal figure the tests pass goes through here.
Money m(const char *text) { return Money::parse(QString::fromUtf8(text)); }
// The date passed to start and save, so document numbers carry 20260305 and the header's kdrq is
// this day, while header() sets rq one day earlier so the two dates can be told apart.
const QDate Today(2026, 3, 5);

// Builds the header every test saves with: a fixed rq, handler, party and note, and the amount
// paid parsed from paid. The default "0" means no payment or receipt row is expected unless a test
// passes an amount.
DocumentHeader header(const char *paid = "0")
{
    DocumentHeader h;
    h.rq = QDate(2026, 3, 4);
    h.jsr = "张三";
    h.party = "光明灯具厂";
    h.bz = "备注";
    h.paid = m(paid);
    return h;
}
} // namespace

// Each slot builds its own TestDatabase and sessions, so no state carries from one test to the
// next.
class TestPosting : public QObject {
    Q_OBJECT
private slots:
    void movingAverage_data();
    void movingAverage();
    void saleAndMovementKeepUnitCost();
    void closeWritesHeaderLedgerStockAndPayment();
    void unknownProductIsCreated();
    void emptyCodeMatchesAMissingOne();
    void lineFindsTheProductTheLookUpFound_data();
    void lineFindsTheProductTheLookUpFound();
    void productMatchUsesAnIndex();
    void holdResumeClosePostsOnce();
    void resumedHeaderGoneWritesNothing();
    void errorInPostingLeavesNothing_data();
    void errorInPostingLeavesNothing();
    void figureBeyondMoneyStopsPosting_data();
    void figureBeyondMoneyStopsPosting();
    void resultBeyondTheRangeStopsPosting_data();
    void resultBeyondTheRangeStopsPosting();
    void heldMovementApprovedAfterAPurchase();
    void documentTotalsStayFigures();
    void resumeOfTotalsPastTheRangeKeepsTheDocumentInHand();
    void stockAfterPosting_data();
    void stockAfterPosting();
    void unitCostStaysAsStored_data();
    void unitCostStaysAsStored();
    void saleRefundAndReceipt_data();
    void saleRefundAndReceipt();
    void heldTotalsOfFourDecimalsKeepArrearsDueLessPaid_data();
    void heldTotalsOfFourDecimalsKeepArrearsDueLessPaid();
    void lastNumberOfTheDay();
    void salesAndMovementPost();
};

// Each row gives the stock before (kcsl quantity, kcjg unit cost, kcje value) and an incoming
// quantity sl worth je. Expected is either the three resulting figures or just the name of the
// figure refused.
void TestPosting::movingAverage_data()
{
    QTest::addColumn<QString>("kcsl");
    QTest::addColumn<QString>("kcjg");
    QTest::addColumn<QString>("kcje");
    QTest::addColumn<QString>("sl");
    QTest::addColumn<QString>("je");
    QTest::addColumn<QString>("expected");   // kcsl kcjg kcje, or the figure refused
    // 10 units worth 100 plus 10 worth 120 gives 20 units worth 220, and a unit cost of 220 / 20 =
    // 11.00.
    QTest::newRow("receive") << "10" << "10" << "100" << "10" << "120" << "20 11.00 220.00";
    // Quantity and value both reach 0, so no new average is taken: the cost stays at 12 and the
    // value is 0 x 12.
    QTest::newRow("return to zero keeps cost") << "10" << "12" << "120" << "-10" << "-120" << "0 12.00 0.00";
    // The value stays 0, so the cost of 7.5 is kept and the value follows from it: 4 x 7.50 =
    // 30.00.
    QTest::newRow("zero value") << "0" << "7.5" << "0" << "4" << "0" << "4 7.50 30.00";
    // -5 + 10 = 5 units and -50 + 130 = 80, so the cost becomes 80 / 5 = 16.00.
    QTest::newRow("from negative") << "-5" << "10" << "-50" << "10" << "130" << "5 16.00 80.00";
    // 6 units worth 13 average 2.1666…, which prints as 2.17 at two decimals.
    QTest::newRow("average rounds") << "3" << "1" << "3" << "3" << "10" << "6 2.17 13.00";
    // The edges of what a stock figure holds: 99999999999.99 either way.
    QTest::newRow("value at the edge") << "1" << "1" << "99999999999.98" << "0" << "0.01"
                                       << "1 99999999999.99 99999999999.99";
    // 99999999999.99 + 0.01 lands one cent past the edge, so the value is refused. The next row
    // does the same on the negative side.
    QTest::newRow("value past the edge") << "1" << "1" << "99999999999.99" << "0" << "0.01" << "库存金额";
    QTest::newRow("negative value past the edge") << "1" << "1" << "-99999999999.99" << "0" << "-0.01" << "库存金额";
    // The quantity, not the value, is what passes the edge here, and the refusal names it.
    QTest::newRow("quantity past the edge") << "99999999999.99" << "0" << "0" << "0.01" << "0" << "库存数量";
    // A stock value near the edge, then a purchase of 1 x 999999999.
    QTest::newRow("value plus a purchase") << "1" << "1" << "99999999999" << "1" << "999999999" << "库存金额";
    // 999999999 x 999999999 is about 1e18: past Money itself.
    QTest::newRow("quantity times cost past Money") << "0" << "999999999" << "0" << "999999999" << "0" << "库存金额";
    // With no value on either side, the value comes from quantity times cost: 1000000 x 100000 =
    // 1e11, one cent past 99999999999.99.
    QTest::newRow("quantity times cost past the edge") << "0" << "100000" << "0" << "1000000" << "0" << "库存金额";
    // An average of 99999999 / 0.0001 = 999999990000 is past the edge, so the unit cost is the
    // figure named.
    QTest::newRow("average past the edge") << "0" << "0" << "0" << "0.0001" << "99999999" << "库存单价";
}

// Runs one moving-average step and compares either the printed figures or the refusal message.
void TestPosting::movingAverage()
{
    QFETCH(QString, kcsl);
    QFETCH(QString, kcjg);
    QFETCH(QString, kcje);
    QFETCH(QString, sl);
    QFETCH(QString, je);
    QFETCH(QString, expected);
    QString result;
    try {
        const auto f = StockService::movingAverage("甲灯", {Money::parse(kcsl), Money::parse(kcjg), Money::parse(kcje)},
                                                   Money::parse(sl), Money::parse(je));
        // The quantity prints in short form and the cost and value at two decimals, matching the
        // expected column.
        result = f.kcsl.toShortString() + ' ' + f.kcjg.toString2() + ' ' + f.kcje.toString2();
    } catch (const DbError &e) {
        result = e.staffMessage();
        // On a refusal, expected holds only the figure's name. It is turned into the full message
        // with the product name passed above, so both sides compare the same text.
        expected = StoredFigure::refusal("商品“甲灯”的" + expected);
    }
    QCOMPARE(result, expected);
}

// Sales and movements keep the stored unit cost and derive the value from it, rather than
// averaging in the line's price.
void TestPosting::saleAndMovementKeepUnitCost()
{
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯', '个', 3, 3.33, 10)");
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('B', '乙灯', '个', 10, 5, 50)");
    StockService s(t.db());
    // A takes 3 − 1 = 2 units, and the value becomes 2 x 3.33 = 6.66 instead of 10 − 3.33 = 6.67.
    s.issue({"A", "甲灯", "个"}, m("1"), m("3.33"));
    // B takes 10 + 4 = 14 units at its own cost of 5, so the value is 70 even though the line's
    // price is 8.
    s.move({"B", "乙灯", "个"}, m("4"), m("8"), m("32"));
    // C has no row, so one is created with category 未知, quantity −3 and value −3 x 6.5 = −19.5.
    s.issue({"C", "丙灯", "个"}, m("3"), m("6.5"));
    // SQLite prints reals when concatenating, so whole numbers show as "2.0".
    QCOMPARE(t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp where txm = 'A'").toString(), QString("2.0 3.33 6.66"));
    QCOMPARE(t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp where txm = 'B'").toString(), QString("14.0 5.0 70.0"));
    QCOMPARE(t.scalar("select lb || ' ' || kcsl || ' ' || kcjg || ' ' || kcje from sp where txm = 'C'").toString(),
             QString("未知 -3.0 6.5 -19.5"));
}

// Closes a purchase with two lines and checks the header, ledger, stock, line marks and payment
// row it writes.
void TestPosting::closeWritesHeaderLedgerStockAndPayment()
{
    TestDatabase t;
    // The name holds double quotes and an apostrophe (doubled only inside this SQL literal), so
    // the line must still match this row and no second product is created.
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯 \"18W\" o''clock', '个', 10, 10, 100)");
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    // addLine yields nothing on success, so each call is checked with a negation.
    QVERIFY(!s.addLine({"A", "甲灯 \"18W\" o'clock", "个", m("10"), m("12"), {}}));
    QVERIFY(!s.addLine({"A", "甲灯 \"18W\" o'clock", "个", m("-2"), m("12"), {}}));
    DocumentHeader h = header("50");
    h.hjje = m("999");   // a stale total is not what gets saved
    h.yhe = m("46");
    const auto out = s.save(h, true, "系统管理员", Today);
    QVERIFY2(out.saved(), qPrintable(out.error));
    // The first number of the day ends in 001. After closing, the session moves on to 002, and
    // both the outcome and number() report it.
    QCOMPARE(out.savedNumber, QString("CGD20260305001"));
    QCOMPARE(out.next.number, QString("CGD20260305002"));
    QCOMPARE(s.number(), QString("CGD20260305002"));

    // The totals are 10 − 2 = 8 units and 120 − 24 = 96 in money. Less the 46 in yhe this leaves
    // 50 due, which the 50 paid covers, so qk is 0.
    QCOMPARE(t.scalar("select shbj || '|' || zhidan || '|' || kdrq || '|' || rq || '|' || hjsl || '|' || hjje || '|' "
                      "|| yhe || '|' || yfe || '|' || sfe || '|' || qk || '|' || ghs || '|' || jsr || '|' || bz from cgglz").toString(),
             QString("已审核|系统管理员|2026-03-05|2026-03-04|8.0|96.0|46.0|50.0|50.0|0.0|光明灯具厂|张三|备注"));
    QCOMPARE(t.count("cgfx"), 2);
    QCOMPARE(t.scalar("select group_concat(sl || '@' || jg || '=' || je || ' ' || dh || ' ' || rq, ';') from cgfx").toString(),
             QString("10.0@12.0=120.0 CGD20260305001 2026-03-04;-2.0@12.0=-24.0 CGD20260305001 2026-03-04"));
    // 10 + 8 = 18 units and 100 + 96 = 196 in value give an average of 10.888…, stored as 10.89.
    QCOMPARE(t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp").toString(), QString("18.0 10.89 196.0"));
    // After the close, both staged lines in cgglc carry the mark yz.
    QCOMPARE(t.scalar("select group_concat(bj) from cgglc").toString(), QString("yz,yz"));
    // The 50 paid becomes one approved payment row with the party, handler, the header's rq and
    // the purchase note.
    QCOMPARE(t.scalar("select shbj || '|' || rq || '|' || dh || '|' || ghs || '|' || je || '|' || jsr || '|' || bz from fkfx").toString(),
             QString("已审核|2026-03-04|CGD20260305001|光明灯具厂|50.0|张三|采购业务"));
    QCOMPARE(t.count("sp"), 1);
}

// Same code and name but a different unit, so the line matches no row.
void TestPosting::unknownProductIsCreated()
{
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯', '盒', 1, 1, 1)");
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    // The new row gets category 未知 and a value of 4 x 2.5 = 10.
    QVERIFY(!s.addLine({"A", "甲灯", "个", m("4"), m("2.5"), {}}));
    QVERIFY(s.save(header(), true, "系统管理员", Today).saved());
    QCOMPARE(t.scalar("select lb || ' ' || kcsl || ' ' || kcjg || ' ' || kcje from sp where dw = '个'").toString(),
             QString("未知 4.0 2.5 10.0"));
    QCOMPARE(t.count("fkfx"), 0);   // nothing paid, no payment row
}

void TestPosting::emptyCodeMatchesAMissingOne()
{
    // A row that came in with no code or unit at all is the product a line with empty ones names.
    TestDatabase t;
    // Code and unit are SQL nulls in the stored row, while the line below passes empty strings.
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values (null, '散装灯泡', null, 2, 3, 6)");
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    QVERIFY(!s.addLine({"", "散装灯泡", "", m("2"), m("3"), {}}));
    QVERIFY(s.save(header(), true, "系统管理员", Today).saved());
    QCOMPARE(t.count("sp"), 1);
    QCOMPARE(t.scalar("select kcsl from sp").toDouble(), 4.0);
}

// Each row pairs a stored product with a line that differs only in letter case, or in null versus
// empty code and unit. For every document kind, posting must find that row and create no twin.
void TestPosting::lineFindsTheProductTheLookUpFound_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("stored");     // txm|ppgg|dw of the product row; "~" for null
    QTest::addColumn<QString>("line");       // txm|ppgg|dw of the line
    QTest::addColumn<QString>("kcsl");       // after posting 3
    const QList<QPair<const char *, const DocumentKind *>> kinds{
        {"purchase", &DocumentKind::purchase()}, {"wholesale", &DocumentKind::wholesale()},
        {"retail", &DocumentKind::retail()}, {"movement", &DocumentKind::movement()}};
    for (const auto &[name, kind] : kinds) {
        // From 10 in stock, a sale at cost takes 3 away (7); every other rule in this list adds 3
        // (13).
        const QString after = kind->stockRule == DocumentKind::StockRule::SaleAtCost ? "7" : "13";
        QTest::addRow("%s: code in another case", name) << kind << "XDD|吸顶灯 Led|个" << "xdd|吸顶灯 Led|个" << after;
        QTest::addRow("%s: name in another case", name) << kind << "XDD|吸顶灯 Led|个" << "XDD|吸顶灯 LED|个" << after;
        QTest::addRow("%s: unit in another case", name) << kind << "XDD|吸顶灯|Pcs" << "XDD|吸顶灯|PCS" << after;
        // The last two rows try null against empty in both directions.
        QTest::addRow("%s: null code and unit", name) << kind << "~|散装灯泡|~" << "|散装灯泡|" << after;
        QTest::addRow("%s: empty code and unit", name) << kind << "|散装灯泡|" << "~|散装灯泡|~" << after;
    }
}

void TestPosting::lineFindsTheProductTheLookUpFound()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, stored);
    QFETCH(QString, line);
    QFETCH(QString, kcsl);
    // Splits "code|name|unit" into bind values, turning "~" into a null string variant so the
    // stored row can hold SQL nulls.
    auto values = [](const QString &triple) {
        QVariantList out;
        for (const QString &v : triple.split('|'))
            out << (v == "~" ? QVariant(QMetaType::fromType<QString>()) : QVariant(v));
        return out;
    };
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values (?, ?, ?, 10, 10, 100)", values(stored));
    const QVariantList l = values(line);
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    // A null from the line's triple turns into an empty string here, which is how the session
    // receives it.
    QVERIFY(!s.addLine({l[0].toString(), l[1].toString(), l[2].toString(), m("3"), m("10"), m("10")}));
    DocumentHeader h = header();
    // Kinds that move no money get an empty amount paid, so nothing is received or paid.
    if (!kind->hasMoney())
        h.paid = Money();
    const auto out = s.save(h, true, "系统管理员", Today);
    QVERIFY2(out.saved(), qPrintable(out.error + out.failure.message));
    QCOMPARE(t.count("sp"), 1);   // no "未知" twin
    // readBack turns the stored figure into Money, so the short form compares the same way whether
    // SQLite stored an integer or a real.
    QCOMPARE(readBack(t.scalar("select kcsl from sp")).toShortString(), kcsl);
}

// Checks that SQLite's query plan for the product match uses an index and never scans sp.
void TestPosting::productMatchUsesAnIndex()
{
    TestDatabase t;
    QSqlQuery q = Database::exec(t.db(), "explain query plan select id from sp where " + ProductMatch::condition(),
                                 ProductMatch::bindings({"A", "甲灯", "个"}));
    QString plan;
    // Column 3 of each EXPLAIN QUERY PLAN row is its detail text.
    while (q.next())
        plan += q.value(3).toString() + '\n';
    // The plan text must mention an index being used and no scan; the whole plan is printed if it
    // fails.
    QVERIFY2(plan.contains("USING") && plan.contains("INDEX") && !plan.contains("SCAN"), qPrintable(plan));
}

// Holding, resuming, holding again and then closing must post stock, ledger and payment exactly
// once.
void TestPosting::holdResumeClosePostsOnce()
{
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯', '个', 0, 0, 0)");
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    QVERIFY(!s.addLine({"A", "甲灯", "个", m("2"), m("5"), {}}));
    // Saving with false holds the document: the header is marked 未审核, no ledger row is written and
    // the stock stays at 0.
    auto held = s.save(header(), false, "甲", Today);
    QVERIFY(held.saved());
    QCOMPARE(t.scalar("select shbj from cgglz").toString(), QString("未审核"));
    QCOMPARE(t.count("cgfx"), 0);
    QCOMPARE(t.scalar("select kcsl from sp").toDouble(), 0.0);

    // Resuming by the held number takes the document back into the session, where more lines can
    // be added.
    QVERIFY(s.resume(held.savedNumber));
    QVERIFY(!s.addLine({"A", "甲灯", "个", m("1"), m("5"), {}}));
    auto again = s.save(header(), false, "乙", Today);
    QVERIFY(again.saved());
    QVERIFY(s.resume(held.savedNumber));
    DocumentHeader h = header("15");
    // Closing after two holds gives one header with 2 + 1 = 3 units, two ledger rows, stock of 3
    // and a single payment row for 15.
    auto closed = s.save(h, true, "丙", Today);
    QVERIFY2(closed.saved(), qPrintable(closed.error));
    QCOMPARE(s.mode(), DocumentSession::Mode::New);
    QCOMPARE(closed.next.number, QString("CGD20260305002"));
    QCOMPARE(t.count("cgglz"), 1);
    // zhidan records whoever closed the document, not whoever held it first.
    QCOMPARE(t.scalar("select shbj || zhidan || hjsl from cgglz").toString(), QString("已审核丙3.0"));
    QCOMPARE(t.count("cgfx"), 2);
    QCOMPARE(t.scalar("select kcsl from sp").toDouble(), 3.0);
    QCOMPARE(t.count("fkfx"), 1);
    QVERIFY(!s.resume(held.savedNumber));   // approved: no longer pending
}

// If the held header disappears before closing, save reports Gone, writes nothing and leaves the
// session in Modify.
void TestPosting::resumedHeaderGoneWritesNothing()
{
    TestDatabase t;
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    QVERIFY(!s.addLine({"A", "甲灯", "个", m("2"), m("5"), {}}));
    const QString number = s.save(header(), false, "甲", Today).savedNumber;
    QVERIFY(s.resume(number));
    t.exec("delete from cgglz");   // deleted meanwhile from a list
    const QString before = databaseSnapshot(t);
    const auto out = s.save(header(), true, "甲", Today);
    // Gone is a status of its own, separate from Failed, and it carries the session's GoneMessage.
    QCOMPARE(out.status, DocumentSession::SaveOutcome::Status::Gone);
    QCOMPARE(out.error, DocumentSession::GoneMessage);
    QCOMPARE(databaseSnapshot(t), before);
    QCOMPARE(s.mode(), DocumentSession::Mode::Modify);
}

// One row per document kind, so every ledger table gets a failing trigger.
void TestPosting::errorInPostingLeavesNothing_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::newRow("purchase") << &DocumentKind::purchase();
    QTest::newRow("wholesale") << &DocumentKind::wholesale();
    QTest::newRow("retail") << &DocumentKind::retail();
    QTest::newRow("movement") << &DocumentKind::movement();
}

void TestPosting::errorInPostingLeavesNothing()
{
    QFETCH(const DocumentKind *, kind);
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯', '个', 10, 10, 100)");
    // The trigger aborts any insert of code B into this kind's ledger table, so posting fails
    // partway through the document's lines. The snapshot check then shows that the whole save
    // rolled back.
    t.exec(QString("create trigger fail_second before insert on %1 when new.txm = 'B' "
                   "begin select raise(abort, 'disk full'); end").arg(kind->ledgerTable));
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    QVERIFY(!s.addLine({"A", "甲灯", "个", m("10"), m("12"), {}}));
    QVERIFY(!s.addLine({"B", "乙灯", "个", m("1"), m("1"), {}}));
    const QString before = databaseSnapshot(t);
    const QString number = s.number();
    const auto out = s.save(header("10"), true, "甲", Today);
    QCOMPARE(out.status, DocumentSession::SaveOutcome::Status::Failed);
    // The clerk reads what happened in Chinese; the driver's words go to the log.
    QVERIFY(out.error.startsWith(QString("数据库操作失败")));
    QVERIFY(!out.error.contains("disk full"));
    QCOMPARE(databaseSnapshot(t), before);
    // The session keeps its number and both lines, so the same document can be saved again.
    QCOMPARE(s.number(), number);
    QCOMPARE(s.lines().size(), 2);
}

// Each row changes the database after the line is staged, leaving a figure where posting will read
// it that is too large for Money or for a stored figure. The refusal must name the product and the
// figure, or, for a staged line, the document number as well.
void TestPosting::figureBeyondMoneyStopsPosting_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("change");   // made to the shop once the line is staged
    QTest::addColumn<QString>("named");
    QTest::newRow("stock quantity 1e15") << &DocumentKind::purchase() << "update sp set kcsl = 1e15"
                                         << "商品“甲灯”的库存数量";
    QTest::newRow("stock value -1e308") << &DocumentKind::retail() << "update sp set kcje = -1e308"
                                        << "商品“甲灯”的库存金额";
    QTest::newRow("unit cost infinite") << &DocumentKind::movement() << "update sp set kcjg = 9e999"
                                        << "商品“甲灯”的库存单价";
    // Text SQLite keeps as text (the blank is an ideographic one) but Money reads as a number.
    QTest::newRow("stock quantity as long text") << &DocumentKind::purchase()
                                                 << "update sp set kcsl = '　' || '1000000000000000'"
                                                 << "商品“甲灯”的库存数量";
    // PFD20260305001 is the number the wholesale session starts with on this day.
    QTest::newRow("staged line amount") << &DocumentKind::wholesale() << "update xsglc set je = 1e15"
                                        << "单据PFD20260305001中商品“甲灯”的金额";
}

// A figure Money cannot hold is never posted from as another number.
void TestPosting::figureBeyondMoneyStopsPosting()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, change);
    QFETCH(QString, named);
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯', '个', 10, 10, 100)");
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    // The line passes quantity 2, price 12 and a cost of 10. addLine sees the original figures,
    // because the change comes afterwards.
    QVERIFY(!s.addLine({"A", "甲灯", "个", m("2"), m("12"), m("10")}));
    t.exec(change);
    const QString before = databaseSnapshot(t);
    const auto out = s.save(header("10"), true, "甲", Today);
    QCOMPARE(out.status, DocumentSession::SaveOutcome::Status::Failed);
    QCOMPARE(out.error, StoredFigure::refusal(named));
    QCOMPARE(databaseSnapshot(t), before);
}

// Stock is given as "kcsl kcjg kcje", and the staged line's cost is taken from that kcjg, so a
// sale or movement values at the stored cost.
void TestPosting::resultBeyondTheRangeStopsPosting_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("stock");   // kcsl kcjg kcje of 吊灯 before
    QTest::addColumn<QString>("sl");
    QTest::addColumn<QString>("jg");      // and, for a sale, its unit cost
    QTest::addColumn<QString>("named");
    // 999999999 x 999999999 was once stored as 186469204942303.4.
    QTest::newRow("movement in at a nine-digit unit cost") << &DocumentKind::movement() << "0 999999999 0"
                                                          << "999999999" << "0.01" << "库存金额";
    // A movement keeps the cost, so the value is 999999999 x 999999999, about 1e18, far past the
    // edge. Moving out gives the same size on the negative side.
    QTest::newRow("movement out at a nine-digit unit cost") << &DocumentKind::movement() << "0 999999999 0"
                                                           << "-999999999" << "0.01" << "库存金额";
    // Selling 1 leaves 999999998 units, which at a kept cost of 9999999 are worth about 1e16.
    QTest::newRow("sale from a stock worth past the range") << &DocumentKind::retail() << "999999999 9999999 0"
                                                           << "1" << "10" << "库存金额";
    // 99999999999 + 1 x 999999999 = 100999999998, past 99999999999.99.
    QTest::newRow("purchase onto a value at the edge") << &DocumentKind::purchase() << "1 1 99999999999"
                                                      << "1" << "999999999" << "库存金额";
    // Such a value once gave a unit cost of -461168101842978; it is no stored figure now.
    QTest::newRow("purchase onto a value Money holds") << &DocumentKind::purchase() << "1 1 922337203685000"
                                                      << "1" << "999999999" << "库存金额";
    // The quantity becomes 0.01 and the value 99999999 + 999999999.99 = 1099999998.99. Their
    // average of about 1.1e11 is past the edge, so the unit cost is the figure named.
    QTest::newRow("purchase averaging past the range") << &DocumentKind::purchase()
                                                      << "-999999999.98 1 99999999" << "999999999.99" << "1"
                                                      << "库存单价";
}

// A stock figure a posting would compute past what a figure holds stops the
// whole posting, naming the product and the figure.
void TestPosting::resultBeyondTheRangeStopsPosting()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, stock);
    QFETCH(QString, sl);
    QFETCH(QString, jg);
    QFETCH(QString, named);
    TestDatabase t;
    const QStringList f = stock.split(' ');
    t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values ('灯具', 'A', '吊灯', '个', ?, ?, ?)",
           {f[0], f[1], f[2]});
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    // The third figure is the cost the line carries, here always the product's stored kcjg.
    QVERIFY(!s.addLine({"A", "吊灯", "个", Money::parse(sl), Money::parse(jg), Money::parse(f[1])}));
    const QString before = databaseSnapshot(t);
    const auto out = s.save(header(), true, "甲", Today);
    QCOMPARE(out.status, DocumentSession::SaveOutcome::Status::Failed);
    QCOMPARE(out.error, StoredFigure::refusal("商品“吊灯”的" + named));
    QCOMPARE(databaseSnapshot(t), before);
    // The line stays staged after the refusal, so the document is still in hand.
    QCOMPARE(s.lines().size(), 1);
}

// A movement of 999999999 held, a purchase of 1 at 9999999 approved, then
// the movement approved: 10^9 x 9999999 was once stored as 776626963145224.2.
void TestPosting::heldMovementApprovedAfterAPurchase()
{
    // Another document's posting can push a held movement past the range, and the refusal appears
    // only when the movement is approved.
    TestDatabase t;
    DocumentSession movement(t.db(), DocumentKind::movement());
    movement.start(Today);
    QVERIFY(!movement.addLine({"A", "吊灯", "个", m("999999999"), m("0.01"), {}}));
    // Held only: the product does not exist yet and no stock changes.
    const auto held = movement.save(header(), false, "甲", Today);
    QVERIFY2(held.saved(), qPrintable(held.error));
    DocumentSession purchase(t.db(), DocumentKind::purchase());
    purchase.start(Today);
    // This purchase creates the product with 1 unit at 9999999.
    QVERIFY(!purchase.addLine({"A", "吊灯", "个", m("1"), m("9999999"), {}}));
    QVERIFY(purchase.save(header(), true, "甲", Today).saved());
    QCOMPARE(t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp where txm = 'A'").toString(),
             QString("1.0 9999999.0 9999999.0"));

    // Approving now adds 999999999 units at the kept cost of 9999999, so 1000000000 units would be
    // worth about 1e16.
    QVERIFY(movement.resume(held.savedNumber));
    const QString before = databaseSnapshot(t);
    const auto out = movement.save(header(), true, "甲", Today);
    QCOMPARE(out.status, DocumentSession::SaveOutcome::Status::Failed);
    QCOMPARE(out.error, StoredFigure::refusal("商品“吊灯”的库存金额"));
    QCOMPARE(databaseSnapshot(t), before);
}

// A document's totals are figures too: a line that would take them past the
// range is refused, naming the total; up to the edge they hold and post.
void TestPosting::documentTotalsStayFigures()
{
    // 100 lines of 999999999.99 make 99999999999.00, and one of 0.99 brings the total exactly to
    // the edge.
    TestDatabase t;
    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    // The message names the document by the number the session started with.
    const QString total = StoredFigure::refusal("单据" + s.number() + "的总金额");
    for (int i = 0; i < 100; ++i)
        QVERIFY(!s.addLine({"A", "吊灯", "个", m("1"), m("999999999.99"), {}}));
    QVERIFY(!s.addLine({"A", "吊灯", "个", m("1"), m("0.99"), {}}));
    QCOMPARE(s.totals().hjje.toString2(), QString("99999999999.99"));
    // Runs the work and returns the refusal text, or an empty string when nothing is thrown.
    auto refusalOf = [&](const std::function<void()> &work) {
        try {
            work();
        } catch (const DbError &e) {
            return e.staffMessage();
        }
        return QString();
    };
    // One cent more would take the total past the edge.
    QCOMPARE(refusalOf([&] { s.addLine({"A", "吊灯", "个", m("1"), m("0.01"), {}}); }), total);
    // Changing the 0.99 line to 1 x 1 would raise the total to 100000000000.00. The refusal leaves
    // that line at 0.99.
    QCOMPARE(refusalOf([&] { s.updateLine(s.lines().last().id, m("1"), m("1")); }), total);
    QCOMPARE(s.lines().size(), 101);
    QCOMPARE(s.lines().last().je.toString2(), QString("0.99"));
    const auto out = s.save(header(), true, "甲", Today);
    QVERIFY2(out.saved(), qPrintable(out.error));
    // 101 units worth 99999999999.99 average to 990099009.90…, which SQLite prints as 990099009.9.
    QCOMPARE(t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp").toString(),
             QString("101.0 990099009.9 99999999999.99"));
}

// A held document whose lines another program took past the range is not
// taken up, and the document in hand stays as it was.
void TestPosting::resumeOfTotalsPastTheRangeKeepsTheDocumentInHand()
{
    // Sets up a held document whose lines, changed behind the session's back, now total
    // 120000000000, past the range.
    TestDatabase t;
    DocumentSession other(t.db(), DocumentKind::purchase());
    other.start(Today);
    QVERIFY(!other.addLine({"A", "吊灯", "个", m("1"), m("10"), {}}));
    const auto held = other.save(header(), false, "甲", Today);
    QVERIFY(held.saved());
    // Rewrites the held document's only line to 60000000000.
    t.exec("update cgglc set jg = 60000000000, je = 60000000000");
    // Adds a second line of the same amount under the held number, so the total is 2 x
    // 60000000000.
    t.exec("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values (?, 'yz', 'A', '吊灯', '个', 1, 60000000000, "
           "60000000000)", {held.savedNumber});

    DocumentSession s(t.db(), DocumentKind::purchase());
    s.start(Today);
    const QString inHand = s.number();
    QVERIFY(!s.addLine({"B", "壁灯", "个", m("2"), m("5"), {}}));
    const QString before = databaseSnapshot(t);
    QString refused;
    try {
        // The refusal comes as a thrown DbError here, not as a false return.
        s.resume(held.savedNumber);
    } catch (const DbError &e) {
        refused = e.staffMessage();
    }
    QCOMPARE(refused, StoredFigure::refusal("单据" + held.savedNumber + "的总金额"));
    QCOMPARE(databaseSnapshot(t), before);
    // The document already in hand keeps its number, mode and staged line, as if the resume had
    // not been tried.
    QCOMPARE(s.number(), inHand);
    QCOMPARE(s.mode(), DocumentSession::Mode::New);
    QCOMPARE(s.lines().size(), 1);
}

// Number 998 already exists for the day, so the session gets 999, the last number the scheme
// allows.
void TestPosting::lastNumberOfTheDay()
{
    TestDatabase t;
    t.exec("insert into cgglz (dh, kdrq) values ('CGD20260305998', '2026-03-05')");
    DocumentSession s(t.db(), DocumentKind::purchase());
    QCOMPARE(s.start(Today).number, QString("CGD20260305999"));
    QVERIFY(!s.addLine({"A", "甲灯", "个", m("1"), m("1"), {}}));
    const auto out = s.save(header(), true, "甲", Today);
    QVERIFY(out.saved());   // saved and posted, then the form must close
    // There is no number after 999, so the next document's status is Limit even though this one
    // posted.
    QCOMPARE(out.next.status, DocumentNumberer::Result::Status::Limit);
    QCOMPARE(t.count("cgfx"), 1);
}

// Posts a retail sale and then a stock movement on the same product, checking each one's header,
// ledger, stock and money rows.
void TestPosting::salesAndMovementPost()
{
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯', '个', 10, 6.5, 65)");
    DocumentSession sale(t.db(), DocumentKind::retail());
    sale.start(Today);
    QVERIFY(!sale.addLine({"A", "甲灯", "个", m("3"), m("10"), m("6.5")}));
    auto out = sale.save(header("30"), true, "甲", Today);
    QVERIFY2(out.saved(), qPrintable(out.error));
    // Due 3 x 10 = 30, received 30, owing 0.
    QCOMPARE(t.scalar("select dh || ' ' || kh || ' ' || yse || ' ' || sse || ' ' || qk from xsglz").toString(),
             QString("XSD20260305001 光明灯具厂 30.0 30.0 0.0"));
    // Cost 3 x 6.5 = 19.5 and margin 30 − 19.5 = 10.5, with the party copied onto the ledger row.
    QCOMPARE(t.scalar("select sl || ' ' || je || ' ' || cbjg || ' ' || cbje || ' ' || maoli || ' ' || kh from xsfx").toString(),
             QString("3.0 30.0 6.5 19.5 10.5 光明灯具厂"));
    // The sale keeps the cost of 6.5: 7 units are worth 45.5.
    QCOMPARE(t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp").toString(), QString("7.0 6.5 45.5"));
    QCOMPARE(t.scalar("select kh || ' ' || je || ' ' || bz from skfx").toString(), QString("光明灯具厂 30.0 零售业务"));

    DocumentSession movement(t.db(), DocumentKind::movement());
    movement.start(Today);
    // A loss of 2 units at a price of 9.
    QVERIFY(!movement.addLine({"A", "甲灯", "个", m("-2"), m("9"), {}}));
    DocumentHeader h = header("5");   // a movement moves no money
    h.party = "报损";
    out = movement.save(h, true, "甲", Today);
    QVERIFY2(out.saved(), qPrintable(out.error));
    // The header's party goes into lx, and the totals are −2 units and −18 in money.
    QCOMPARE(t.scalar("select dh || ' ' || lx || ' ' || hjsl || ' ' || hjje from rkglz").toString(),
             QString("YDD20260305001 报损 -2.0 -18.0"));
    QCOMPARE(t.scalar("select lx || ' ' || sl || ' ' || jg from rkfx").toString(), QString("报损 -2.0 9.0"));
    // The movement keeps the cost of 6.5 rather than using 9: 5 x 6.5 = 32.5.
    QCOMPARE(t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp").toString(), QString("5.0 6.5 32.5"));
    // The 5 in the header produced no receipt or payment row; only the sale's receipt is there.
    QCOMPARE(t.count("skfx"), 1);
    QCOMPARE(t.count("fkfx"), 0);
}

// Each row sells sl at price 10 with sse received, then checks the header's due, received and
// owed, and the receipt row.
void TestPosting::saleRefundAndReceipt_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("sl");
    QTest::addColumn<QString>("sse");
    QTest::addColumn<QString>("header");     // yse sse qk
    QTest::addColumn<QString>("receipt");    // je bz, or "" for none
    // 10 x 10 = 100 due, 60 received, 40 owed.
    QTest::newRow("wholesale part paid") << &DocumentKind::wholesale() << "10" << "60" << "100 60 40" << "60 批发业务";
    QTest::newRow("retail part paid") << &DocumentKind::retail() << "10" << "60" << "100 60 40" << "60 零售业务";
    // A refund of −5 x 10 = −50, received in full, leaves nothing owed and gives a receipt of −50.
    QTest::newRow("refund") << &DocumentKind::retail() << "-5" << "-50" << "-50 -50 0" << "-50 零售业务";
    // Nothing received means no receipt row at all.
    QTest::newRow("nothing received") << &DocumentKind::wholesale() << "10" << "0" << "100 0 100" << "";
}

void TestPosting::saleRefundAndReceipt()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, sl);
    QFETCH(QString, sse);
    QFETCH(QString, header);
    QFETCH(QString, receipt);
    TestDatabase t;
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    QVERIFY(!s.addLine({"A", "甲灯", "个", m(qPrintable(sl)), m("10"), m("6")}));
    // The fetched QString named header hides the helper function, so the helper is reached through
    // the global scope.
    const auto out = s.save(::header(qPrintable(sse)), true, "甲", Today);
    QVERIFY2(out.saved(), qPrintable(out.error + out.failure.message));
    QSqlQuery q = Database::exec(t.db(), "select yse, sse, qk from xsglz");
    QVERIFY(q.next());
    QCOMPARE(readBack(q.value(0)).toShortString() + ' ' + readBack(q.value(1)).toShortString() + ' '
                 + readBack(q.value(2)).toShortString(),
             header);
    // An empty receipt column means the skfx table must be empty.
    if (receipt.isEmpty()) {
        QCOMPARE(t.count("skfx"), 0);
        return;
    }
    q = Database::exec(t.db(), "select je, bz from skfx");
    QVERIFY(q.next());
    QCOMPARE(readBack(q.value(0)).toShortString() + ' ' + q.value(1).toString(), receipt);
}

// Both kinds whose header carries a due and a paid column.
void TestPosting::heldTotalsOfFourDecimalsKeepArrearsDueLessPaid_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::newRow("purchase") << &DocumentKind::purchase();
    QTest::newRow("wholesale") << &DocumentKind::wholesale();
}

// A held document with a line of four decimals, kept by an older version: a
// line changed once it is taken up again brings the header's totals along,
// the amount paid following the amount due whole, so nothing stays owed.
void TestPosting::heldTotalsOfFourDecimalsKeepArrearsDueLessPaid()
{
    QFETCH(const DocumentKind *, kind);
    TestDatabase t;
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    QVERIFY(!s.addLine({"A", "甲灯", "个", m("1"), m("10"), m("6")}));
    QVERIFY(!s.addLine({"B", "壁灯", "个", m("1"), m("10"), m("6")}));
    const auto held = s.save(header(), false, "甲", Today);
    QVERIFY(held.saved());
    // Writes a figure with three decimals straight into line A, more than the session itself
    // stages.
    t.exec(QString("update %1 set jg = 100.005, je = 100.005 where txm = 'A'").arg(kind->lineTable));
    QVERIFY(s.resume(held.savedNumber));
    const QList<DocumentLine> lines = s.lines();
    QCOMPARE(lines.size(), 2);
    // Picks line B's id, whichever order the lines come back in, and makes it 2 x 10 = 20.
    QVERIFY(s.updateLine(lines.at(lines.at(0).txm == "B" ? 0 : 1).id, m("2"), m("10")));
    // The kind supplies the names of the due and paid columns and the header table.
    QSqlQuery q = Database::exec(t.db(), QString("select %1, %2, qk from %3").arg(kind->payableColumn, kind->paidColumn,
                                                                                   kind->headerTable));
    QVERIFY(q.next());
    // 100.005 + 20 = 120.005 is due. Paid follows it exactly, so qk is 0 rather than a fraction of
    // a cent.
    QCOMPARE(readBack(q.value(0)).toShortString() + ' ' + readBack(q.value(1)).toShortString() + ' '
                 + readBack(q.value(2)).toShortString(),
             QString("120.005 120.005 0"));
}

// Each row posts one line with party 盘点 and checks the product's category and stock afterwards,
// including when no product exists yet.
void TestPosting::stockAfterPosting_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("product");    // kcsl kcjg kcje before; "none" when there is no such product
    QTest::addColumn<QString>("line");       // sl jg cbjg
    QTest::addColumn<QString>("expected");   // lb kcsl kcjg kcje after
    const DocumentKind *sale = &DocumentKind::wholesale();
    // Sales keep the cost and value the rest at it: 7 x 6.5 = 45.50, and 12 sold from 10 gives −2
    // x 6.5 = −13.
    QTest::newRow("sold 3") << sale << "10 6.5 65" << "3 10 6.5" << "灯具 7 6.50 45.50";
    QTest::newRow("sold 12: below zero") << sale << "10 6.5 65" << "12 10 6.5" << "灯具 -2 6.50 -13.00";
    QTest::newRow("sale return") << sale << "10 6.5 65" << "-2 10 6.5" << "灯具 12 6.50 78.00";
    // 2 x 3.33 = 6.66 rather than 10 − 3.33 = 6.67.
    QTest::newRow("sale: value from unit cost") << sale << "3 3.33 10" << "1 10 3.33" << "灯具 2 3.33 6.66";
    // A new 未知 row takes the line's cost of 6.5: −3 x 6.5 = −19.50.
    QTest::newRow("sold product gone") << sale << "none" << "3 10 6.5" << "未知 -3 6.50 -19.50";
    const DocumentKind *move = &DocumentKind::movement();
    // Movements add sl to the stock at the kept cost of 5, whatever the line's price.
    QTest::newRow("out 3") << move << "10 5 50" << "-3 9 0" << "灯具 7 5.00 35.00";
    QTest::newRow("in 4 at another price") << move << "10 5 50" << "4 8 0" << "灯具 14 5.00 70.00";
    QTest::newRow("out below zero") << move << "10 5 50" << "-12 5 0" << "灯具 -2 5.00 -10.00";
    // 3.25 x 3.33 = 10.8225, which prints as 10.82.
    QTest::newRow("movement: value at the unit cost") << move << "3 3.33 9.99" << "0.25 3.33 0" << "灯具 3.25 3.33 10.82";
    // With no product, the line's price of 7.5 becomes the new row's cost: −2 x 7.5 = −15.00.
    QTest::newRow("moved product unknown") << move << "none" << "-2 7.5 0" << "未知 -2 7.50 -15.00";
}

void TestPosting::stockAfterPosting()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, product);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    TestDatabase t;
    // "none" leaves sp empty, so posting has to create the row.
    if (product != "none") {
        const QStringList f = product.split(' ');
        t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values ('灯具', 'A', '甲灯', '个', ?, ?, ?)",
               {f[0], f[1], f[2]});
    }
    const QStringList l = line.split(' ');
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    QVERIFY(!s.addLine({"A", "甲灯", "个", m(qPrintable(l[0])), m(qPrintable(l[1])), m(qPrintable(l[2]))}));
    DocumentHeader h = header();
    // The party is written to whichever ledger column the kind names.
    h.party = "盘点";
    const auto out = s.save(h, true, "甲", Today);
    QVERIFY2(out.saved(), qPrintable(out.error + out.failure.message));
    QSqlQuery r = Database::exec(t.db(), "select lb, kcsl, kcjg, kcje from sp");
    QVERIFY(r.next());
    QCOMPARE(r.value(0).toString() + ' ' + readBack(r.value(1)).toShortString() + ' '
                 + readBack(r.value(2)).toString2() + ' ' + readBack(r.value(3)).toString2(),
             expected);
    // The ledger row carries the party, handler, the number built from the kind's prefix, and the
    // header's rq.
    QCOMPARE(t.scalar(QString("select %1 || ' ' || jsr || ' ' || dh || ' ' || rq from %2")
                          .arg(kind->partyColumn, kind->ledgerTable)).toString(),
             "盘点 张三 " + kind->prefix + "20260305001 2026-03-04");
    QCOMPARE(t.count("fkfx") + t.count("skfx"), 0);   // nothing received
}

// A rule that keeps the unit cost leaves it as stored, four decimals and
// all: the stock value then follows from it, and nothing is lost for good.
void TestPosting::unitCostStaysAsStored_data()
{
    // Each row posts against a unit cost stored with four decimals and checks that it comes back
    // unchanged while the value is worked out from it.
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("product");    // kcsl kcjg kcje before
    QTest::addColumn<QString>("line");       // sl jg cbjg
    QTest::addColumn<QString>("expected");   // kcsl kcjg kcje after, every decimal
    const QString sm = "100 0.0049 0.49", big = "10 123456.7891 1234567.89";
    // 96.67 x 0.0049 = 0.473683, kept as 0.47.
    QTest::newRow("wholesale of 3.33") << &DocumentKind::wholesale() << sm << "3.33 1 0" << "96.67 0.0049 0.47";
    QTest::newRow("retail of 3.33") << &DocumentKind::retail() << sm << "3.33 1 0" << "96.67 0.0049 0.47";
    // 9 x 123456.7891 = 1111111.1019, kept as 1111111.1.
    QTest::newRow("sale at a cost of six figures") << &DocumentKind::wholesale() << big << "1 200000 123456.79"
                                                   << "9 123456.7891 1111111.1";
    QTest::newRow("movement out 3.33") << &DocumentKind::movement() << sm << "-3.33 1 0" << "96.67 0.0049 0.47";
    // 15 x 123456.7891 = 1851851.8365, kept as 1851851.84.
    QTest::newRow("movement in at another price") << &DocumentKind::movement() << big << "5 1 0"
                                                  << "15 123456.7891 1851851.84";
    // A purchase sets a new cost only when quantity and value are both not zero.
    QTest::newRow("purchase back to no stock") << &DocumentKind::purchase() << "10 0.0049 0.05" << "-10 0.01 0"
                                               << "0 0.0049 0";
    // 110 units, but the value stays 0, so the cost is kept: 110 x 0.0049 = 0.539, kept as 0.54.
    // In the row above, the quantity reaches 0 and the value comes out as 0 x 0.0049.
    QTest::newRow("purchase at price 0 on no value") << &DocumentKind::purchase() << "100 0.0049 0" << "10 0 0"
                                                     << "110 0.0049 0.54";
}

void TestPosting::unitCostStaysAsStored()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, product);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    TestDatabase t;
    const QStringList f = product.split(' ');
    // The figures are bound as doubles, so kcjg is stored as a real with its four decimals.
    t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values ('灯具', 'SM', '甲灯', '个', ?, ?, ?)",
           {f[0].toDouble(), f[1].toDouble(), f[2].toDouble()});
    // The stored cost is read before posting, so it can be compared as the exact value SQLite
    // returns.
    const QVariant storedCost = t.scalar("select kcjg from sp");
    const QStringList l = line.split(' ');
    DocumentSession s(t.db(), *kind);
    s.start(Today);
    QVERIFY(!s.addLine({"SM", "甲灯", "个", m(qPrintable(l[0])), m(qPrintable(l[1])), m(qPrintable(l[2]))}));
    const auto out = s.save(header(), true, "甲", Today);
    QVERIFY2(out.saved(), qPrintable(out.error + out.failure.message));
    QSqlQuery r = Database::exec(t.db(), "select kcsl, kcjg, kcje from sp");
    QVERIFY(r.next());
    QCOMPARE(readBack(r.value(0)).toShortString() + ' ' + readBack(r.value(1)).toShortString() + ' '
                 + readBack(r.value(2)).toShortString(),
             expected);
    // Compares the raw variants, so even a change too small to show in the printed form would
    // fail.
    QCOMPARE(r.value(1), storedCost);
}

// Supplies a main that runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPosting)
#include "tst_posting.moc"
