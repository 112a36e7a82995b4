/*
 * Exercises SettlementBook on both SettlementKind sides, and IncomeExpenseBook, against a
 * TestDatabase built anew in each case. Most cases seed a bill with addBill and call add, modify,
 * unapprove, remove or openBill. They then read the bill's settled column and qk back through
 * readBack and compare them as Money. The static check functions turn typed input into an entry,
 * or into an InputRefusal naming a message and a field, and tests pass that entry on to add.
 * Refusal cases compare a databaseSnapshot taken before and after the call, so a refused call must
 * leave every table as it was.
 */
#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "database_snapshot.h"
#include "read_back.h"
#include "settlement/income_expense_book.h"
#include "settlement/settlement_book.h"
#include "settlement_bills.h"
#include "test_database.h"

#include <QtTest>

// Lets QTest data columns carry a SettlementKind pointer. Rows hold the addresses returned by
// payment() and receipt(), and the data functions compare those addresses to name each row's side.
Q_DECLARE_METATYPE(const SettlementKind *)

namespace {

// Settled amount and qk of one bill as read back from the database, held as Money so comparisons
// do not depend on how the database prints the number.
struct Bill {
    Money settled, arrears;
};

// Both queries match on dh alone, so this helper is only called where the number is unique in the
// kind's bill table. billOfASharedNumber reads its two bills by id order instead.
Bill bill(const TestDatabase &t, const SettlementKind &k, const QString &dh)
{
    // Table and column names come from the kind and are formatted into the SQL text, since they
    // cannot be bound. The bill number is bound as a parameter.
    return {readBack(t.scalar(QString("select %1 from %2 where dh = ?").arg(k.settledColumn, k.billTable), {dh})),
            readBack(t.scalar(QString("select qk from %1 where dh = ?").arg(k.billTable), {dh}))};
}

// Fixed date, party and employee with an empty note, so cases differ only in bill number and
// amount. The party is the one openBillLookUp reads back from a bill added with addBill's
// defaults, so the entry matches that bill's partner.
SettlementEntry entry(const QString &dh, const QString &amount)
{
    return {QDate(2026, 3, 5), dh, "光明灯具厂", "张三", "", Money::parse(amount)};
}

// A payment of `amount` on bill CGD20260301001 (due 100), approved.
struct OnePayment {
    // Declared before book: members initialise in declaration order, and book needs t.db() to
    // exist already.
    TestDatabase t;
    const SettlementKind &k = SettlementKind::payment();
    SettlementBook book{t.db(), k};
    // Set by add to the saved row's id, and used by the cases to un-approve, modify or remove that
    // row.
    qint64 id = 0;

    // qFatal stops the whole run rather than failing one case, because every user of this struct
    // relies on id naming a saved, approved row.
    explicit OnePayment(const QString &amount)
    {
        addBill(t, k, "CGD20260301001", "100");
        // A null failure pointer is accepted by add, since the row's success is checked through
        // the return value only.
        if (!book.add(entry("CGD20260301001", amount), &id, nullptr))
            qFatal("the payment was not saved");
    }
};

// Data for cases that behave the same on both sides: one row per kind, named after the side.
void sides()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::newRow("payment") << &SettlementKind::payment();
    QTest::newRow("receipt") << &SettlementKind::receipt();
}

} // namespace

// Each private slot is one QTest case. A slot ending in _data supplies its rows, and the inline
// ones reuse sides() to run once per kind.
class TestSettlementBook : public QObject {
    Q_OBJECT
private slots:
    void savingSettlesTheBill_data();
    void savingSettlesTheBill();
    void typedAmountIsRoundedInRowAndBill_data() { sides(); }
    void typedAmountIsRoundedInRowAndBill();
    void fourDecimalBillKeepsArrearsDueLessSettled_data();
    void fourDecimalBillKeepsArrearsDueLessSettled();
    void checks_data();
    void checks();
    void arrearsOfAFractionOfACentArePayable();
    void unapproveThenDeleteRestoresTheBill_data() { sides(); }
    void unapproveThenDeleteRestoresTheBill();
    void deletingAnApprovedRowKeepsItInTheBill();
    void modifyAppliesTheNewAmount();
    void failureMidSaveWritesNothing_data() { sides(); }
    void failureMidSaveWritesNothing();
    void billGoneOrUnapprovedIsRefused();
    void rowOfAnotherPartnerLeavesTheBill_data() { sides(); }
    void rowOfAnotherPartnerLeavesTheBill();
    void modifyAgainstAGoneOrPendingBillWritesNothing_data();
    void modifyAgainstAGoneOrPendingBillWritesNothing();
    void unapproveTakesTheAmountOffAPendingBillToo();
    void openBillLookUp();
    void billOfASharedNumber_data();
    void billOfASharedNumber();
    void figureBeyondMoneyWritesNothing_data();
    void figureBeyondMoneyWritesNothing();

    void incomeAndExpenseColumns_data();
    void incomeAndExpenseColumns();
    void incomeExpenseChecks_data();
    void incomeExpenseChecks();
    void incomeBecomesExpense();
};

// Expected figures follow settled + amount and due − new settled. For the refund row, 70 + (−20) =
// 50 settled and 100 − 50 = 50 arrears, so a negative amount lowers what was settled.
void TestSettlementBook::savingSettlesTheBill_data()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expectedSettled");
    QTest::addColumn<QString>("expectedArrears");
    // Paying 150 on 100 due leaves arrears of −50. Overpayment is accepted and shows as negative
    // arrears rather than being refused.
    QTest::newRow("pay over the arrears") << &SettlementKind::payment() << "100" << "0" << "150" << "150" << "-50";
    QTest::newRow("refund raises the arrears") << &SettlementKind::payment() << "100" << "70" << "-20" << "50" << "50";
    QTest::newRow("receive part") << &SettlementKind::receipt() << "100" << "0" << "40" << "40" << "60";
    QTest::newRow("receive over") << &SettlementKind::receipt() << "100" << "0" << "150" << "150" << "-50";
}

// Saves one row, then checks the bill's figures and the row's status, partner column and date as
// stored. toShortString gives the bare form the data holds, such as "-50".
void TestSettlementBook::savingSettlesTheBill()
{
    QFETCH(const SettlementKind *, kind);
    QFETCH(QString, due);
    QFETCH(QString, settled);
    QFETCH(QString, amount);
    TestDatabase t;
    addBill(t, *kind, "CGD20260301001", due, settled);
    SettlementBook book(t.db(), *kind);
    qint64 id = 0;
    Failure failure;
    QVERIFY(book.add(entry("CGD20260301001", amount), &id, &failure));
    QVERIFY(failure.isEmpty());
    const Bill b = bill(t, *kind, "CGD20260301001");
    QTEST(b.settled.toShortString(), "expectedSettled");
    QTEST(b.arrears.toShortString(), "expectedArrears");
    // shbj reads "已审核" right after add: a saved row is approved at once and its amount already
    // counts in the bill.
    QCOMPARE(t.scalar(QString("select shbj from %1 where id = ?").arg(kind->rowTable), {id}).toString(), QString("已审核"));
    QCOMPARE(t.scalar(QString("select %1 from %2 where id = ?").arg(kind->partyColumn, kind->rowTable), {id}).toString(),
             QString("光明灯具厂"));
    // The date is stored as ISO text, so it is compared as a string.
    QCOMPARE(t.scalar(QString("select rq from %1 where id = ?").arg(kind->rowTable), {id}).toString(), QString("2026-03-05"));
    // Arrears that are not zero, either way, keep the bill open.
    QVERIFY(book.openBill("CGD20260301001"));
}

// Typed text goes through check before add, so rounding happens once. 12.345 becomes 12.35, the
// row's je reads 12.35, and the bill's arrears are 100 − 12.35 = 87.65, so the unrounded figure
// never reaches the database.
void TestSettlementBook::typedAmountIsRoundedInRowAndBill()
{
    QFETCH(const SettlementKind *, kind);
    TestDatabase t;
    addBill(t, *kind, "CGD20260301001", "100");
    const SettlementInput input{QDate(2026, 3, 5), "CGD20260301001", "光明灯具厂", Money::parse("100"), "12.345", "张三", "首付"};
    SettlementEntry e;
    // check returns an empty optional when the input is accepted, and fills e in that case.
    QVERIFY(!SettlementBook::check(*kind, input, &e));
    QCOMPARE(e.amount, Money::parse("12.35"));
    qint64 id = 0;
    QVERIFY(SettlementBook(t.db(), *kind).add(e, &id, nullptr));
    QCOMPARE(t.scalar(QString("select je from %1 where id = ?").arg(kind->rowTable), {id}).toDouble(), 12.35);
    QCOMPARE(bill(t, *kind, "CGD20260301001").settled, Money::parse("12.35"));
    QCOMPARE(bill(t, *kind, "CGD20260301001").arrears, Money::parse("87.65"));
}

// expected is "settled arrears" after saving. For the second row, 0.1234 + 0.33 = 0.4534 settled
// and 1234.5678 − 0.4534 = 1234.1144 arrears: all four decimals are kept.
void TestSettlementBook::fourDecimalBillKeepsArrearsDueLessSettled_data()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");     // settled and arrears once the row is saved
    for (const SettlementKind *k : {&SettlementKind::payment(), &SettlementKind::receipt()}) {
        // Row names carry the side, so failures on payment and receipt can be told apart.
        const char *side = k == &SettlementKind::payment() ? "payment" : "receipt";
        QTest::addRow("%s: due 100.005, 50", side) << k << "100.005" << "0" << "50" << "50 50.005";
        QTest::addRow("%s: due 1234.5678 less 0.1234, 0.33", side) << k << "1234.5678" << "0.1234" << "0.33"
                                                                  << "0.4534 1234.1144";
        // 100 + 0.01 = 100.01 settled, and 100.0049 − 100.01 = −0.0051 arrears. A payment of one
        // cent tips a sub-cent debt into overpayment.
        QTest::addRow("%s: arrears 0.0049, 0.01", side) << k << "100.0049" << "100" << "0.01" << "100.01 -0.0051";
        // A refund on a bill settled by 0.0001 gives 0.0001 − 20.5 = −20.4999 settled and 100 +
        // 20.4999 = 120.4999 arrears.
        QTest::addRow("%s: refund on 0.0001 settled", side) << k << "100" << "0.0001" << "-20.5" << "-20.4999 120.4999";
    }
}

// A bill of four decimals, from an older shop or a restored backup: saving,
// un-approving and saving again as modified keep every decimal of the paid
// amount and the arrears, so the arrears stay the amount due less the amount
// paid, and a row un-approved gives back just what it was given.
void TestSettlementBook::fourDecimalBillKeepsArrearsDueLessSettled()
{
    QFETCH(const SettlementKind *, kind);
    QFETCH(QString, due);
    QFETCH(QString, settled);
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    const SettlementKind &k = *kind;
    TestDatabase t;
    addBill(t, k, "CGD20260301001", due, settled);
    // Reads the one bill's due, settled and qk in a single query and returns "settled arrears". A
    // marker is appended when due minus settled differs from qk, so any drift between the three
    // columns fails the comparison with expected.
    const auto figures = [&] {
        QSqlQuery q = Database::exec(t.db(), QString("select %1, %2, qk from %3").arg(k.dueColumn, k.settledColumn, k.billTable));
        q.next();
        const Money owed = readBack(q.value(2));
        const QString held = readBack(q.value(1)).toShortString() + " " + owed.toShortString();
        return readBack(q.value(0)).minus(readBack(q.value(1))) == owed ? held : held + " (not due less settled)";
    };
    const QString before = figures();
    // The seeded bill already satisfies arrears = due − settled, so "before" is a valid target for
    // the un-approve step.
    QCOMPARE(before, Money::parse(settled).toShortString() + " " + Money::parse(due).minus(Money::parse(settled))->toShortString());
    SettlementBook book(t.db(), k);
    qint64 id = 0;
    Failure failure;
    QVERIFY2(book.add(entry("CGD20260301001", amount), &id, &failure), qPrintable(failure.message));
    QCOMPARE(figures(), expected);
    // The row stores the amount exactly as parsed.
    QCOMPARE(readBack(t.scalar(QString("select je from %1 where id = ?").arg(k.rowTable), {id})), Money::parse(amount));
    // Un-approving takes back exactly what the row added, so the figures must equal "before" to
    // the last decimal.
    QVERIFY2(book.unapprove(id, &failure), qPrintable(failure.message));
    QCOMPARE(figures(), before);
    // Modifying the pending row re-approves it and applies the amount again, so the figures return
    // to expected.
    QVERIFY2(book.modify(id, entry("CGD20260301001", amount), &failure), qPrintable(failure.message));
    QCOMPARE(figures(), expected);
    // The row is approved again by now, so removing it leaves the bill's figures untouched.
    QVERIFY(book.remove(id, &failure));
    QCOMPARE(figures(), expected);
}

// Each row carries one fault. message and field are what check returns on the payment side for
// that fault.
void TestSettlementBook::checks_data()
{
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("arrears");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("jsr");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    // A party of spaces alone is refused as no bill chosen, with the dh field named.
    QTest::newRow("no bill") << " " << "0" << "10" << "张三" << "帐单不可为空！" << "dh";
    QTest::newRow("no arrears") << "光明" << "0" << "10" << "张三" << "欠款为零，无须支付！" << "qk";
    QTest::newRow("zero") << "光明" << "30" << "0" << "张三" << "本次付款不可为零！" << "fk";
    // "-", "." and "0.004" are all refused as zero rather than as non-numbers. 0.004 rounds to
    // 0.00 at cents.
    QTest::newRow("lone minus") << "光明" << "30" << "-" << "张三" << "本次付款不可为零！" << "fk";
    QTest::newRow("lone point") << "光明" << "30" << "." << "张三" << "本次付款不可为零！" << "fk";
    QTest::newRow("rounds to zero") << "光明" << "30" << "0.004" << "张三" << "本次付款不可为零！" << "fk";
    // "1-2" has digits but is not one number, so the refusal is the not-a-number message, not the
    // zero message.
    QTest::newRow("not a number") << "光明" << "30" << "1-2" << "张三" << "本次付款必须是数字！" << "fk";
    QTest::newRow("fourteen digits") << "光明" << "30" << "99999999999999" << "张三" << "本次付款不可超过999999999.99！" << "fk";
    // 999999999.999 rounds to 1000000000.00, past the 999999999.99 cap, so the cap is checked
    // after rounding.
    QTest::newRow("past nine digits once rounded") << "光明" << "30" << "999999999.999" << "张三" << "本次付款不可超过999999999.99！" << "fk";
    // An employee of spaces only counts as empty.
    QTest::newRow("no employee") << "光明" << "30" << "10" << "  " << "经办人不可为空！" << "jsr";
}

// Runs each fault through check for both kinds. The receipt message must equal the payment one
// with 付款 replaced by 收款, so both sides share one set of messages that differ only in that word.
void TestSettlementBook::checks()
{
    QFETCH(QString, party);
    QFETCH(QString, arrears);
    QFETCH(QString, amount);
    QFETCH(QString, jsr);
    SettlementEntry e;
    const std::optional<InputRefusal> r = SettlementBook::check(
        SettlementKind::payment(), {QDate::currentDate(), "CGD20260301001", party, Money::parse(arrears), amount, jsr, ""}, &e);
    QVERIFY(r);
    QTEST(r->message, "message");
    QTEST(r->field, "field");
    const std::optional<InputRefusal> receipt = SettlementBook::check(
        SettlementKind::receipt(), {QDate::currentDate(), "XSD20260301001", party, Money::parse(arrears), amount, jsr, ""}, &e);
    QCOMPARE(receipt->message, QString(r->message).replace("付款", "收款"));
}

// Arrears below a cent keep a bill open (qk <> 0): its stored figure, not
// the field's text rounded to cents, says whether something is owed.
void TestSettlementBook::arrearsOfAFractionOfACentArePayable()
{
    for (const SettlementKind *k : {&SettlementKind::payment(), &SettlementKind::receipt()}) {
        // Positive, negative and the smallest fraction each round to zero at two decimals, yet
        // check must accept a payment of 0.01 against them.
        for (const char *arrears : {"0.0049", "-0.0049", "0.0001"}) {
            SettlementEntry e;
            const std::optional<InputRefusal> r = SettlementBook::check(
                *k, {QDate(2026, 3, 5), "CGD20260301001", "光明", Money::parse(arrears), "0.01", "张三", ""}, &e);
            QVERIFY2(!r, qPrintable(QString(arrears) + ": " + r->message));
            QCOMPARE(e.amount, Money::parse("0.01"));
        }
    }
}

// Bill of 100 due with 20 settled. Adding 50 gives 70 settled and 30 arrears, and the un-approve
// and remove that follow must bring it back to 20 and 80.
void TestSettlementBook::unapproveThenDeleteRestoresTheBill()
{
    QFETCH(const SettlementKind *, kind);
    TestDatabase t;
    addBill(t, *kind, "CGD20260301001", "100", "20");
    SettlementBook book(t.db(), *kind);
    qint64 id = 0;
    QVERIFY(book.add(entry("CGD20260301001", "50"), &id, nullptr));
    QCOMPARE(bill(t, *kind, "CGD20260301001").arrears, Money::parse("30"));

    Failure failure;
    QVERIFY(book.unapprove(id, &failure));
    // Un-approve flips shbj to "未审核" and takes the 50 back off the bill.
    QCOMPARE(t.scalar(QString("select shbj from %1 where id = ?").arg(kind->rowTable), {id}).toString(), QString("未审核"));
    // A second un-approve of the same row finds it pending and takes nothing off.
    QVERIFY(!book.unapprove(id, &failure));
    // The refusal for an already pending row has a message and no detail.
    QCOMPARE(failure.message, QString("数据已经反审！"));
    QVERIFY(failure.detail.isEmpty());
    // Removing a pending row deletes it and leaves the bill as the un-approve left it.
    QVERIFY(book.remove(id, &failure));
    QCOMPARE(t.count(kind->rowTable), 0);
    const Bill b = bill(t, *kind, "CGD20260301001");
    QCOMPARE(b.settled, Money::parse("20"));
    QCOMPARE(b.arrears, Money::parse("80"));
    // With the row gone, un-approve gives a different message, asking for a query first.
    QVERIFY(!book.unapprove(id, &failure));
    QCOMPARE(failure.message, QString("没有数据可反审，请先查询！"));
}

// remove succeeds on an approved row, yet the bill keeps its 40 settled. Only unapprove takes an
// amount off a bill.
void TestSettlementBook::deletingAnApprovedRowKeepsItInTheBill()
{
    OnePayment p("40");
    QVERIFY(p.book.remove(p.id, nullptr));
    QCOMPARE(bill(p.t, p.k, "CGD20260301001").settled, Money::parse("40"));
}

// Two bills, 100 and 300 due, so that moving the row between them can be checked.
void TestSettlementBook::modifyAppliesTheNewAmount()
{
    TestDatabase t;
    const SettlementKind &k = SettlementKind::payment();
    addBill(t, k, "CGD20260301001", "100");
    addBill(t, k, "CGD20260301002", "300");
    SettlementBook book(t.db(), k);
    qint64 id = 0;
    QVERIFY(book.add(entry("CGD20260301001", "50"), &id, nullptr));
    Failure failure;
    // An approved row still counts in its bill: it is not modified.
    QVERIFY(!book.modify(id, entry("CGD20260301001", "80"), &failure));
    QCOMPARE(failure.message, QString("审核数据不可修改，请先反审核！"));
    QCOMPARE(bill(t, k, "CGD20260301001").settled, Money::parse("50"));

    // After un-approving, modify re-approves the row with the new amount: 80 settled and 100 − 80
    // = 20 arrears.
    QVERIFY(book.unapprove(id, nullptr));
    QVERIFY(book.modify(id, entry("CGD20260301001", "80"), &failure));
    QCOMPARE(bill(t, k, "CGD20260301001").settled, Money::parse("80"));
    QCOMPARE(bill(t, k, "CGD20260301001").arrears, Money::parse("20"));
    QCOMPARE(t.scalar("select shbj from fkfx where id = ?", {id}).toString(), QString("已审核"));
    QCOMPARE(t.scalar("select je from fkfx where id = ?", {id}).toDouble(), 80.0);

    // Moved to another bill: the first one gives its amount back, the second takes it.
    QVERIFY(book.unapprove(id, nullptr));
    // The first bill gives back its 80, and the second gets 300 − 80 = 220 arrears. There is still
    // one row, so modify updates in place.
    QVERIFY(book.modify(id, entry("CGD20260301002", "80"), &failure));
    QCOMPARE(bill(t, k, "CGD20260301001").settled, Money());
    QCOMPARE(bill(t, k, "CGD20260301002").arrears, Money::parse("220"));
    QCOMPARE(t.count("fkfx"), 1);
}

void TestSettlementBook::failureMidSaveWritesNothing()
{
    QFETCH(const SettlementKind *, kind);
    TestDatabase t;
    addBill(t, *kind, "CGD20260301001", "100");
    // The row goes in, then the bill's update fails.
    t.exec(QString("create trigger broken before update on %1 begin select raise(abort, 'disk gone'); end").arg(kind->billTable));
    SettlementBook book(t.db(), *kind);
    Failure failure;
    QVERIFY(!book.add(entry("CGD20260301001", "30"), nullptr, &failure));
    QVERIFY(!failure.message.isEmpty());
    // The message shown does not carry the database's own error text.
    QVERIFY(!failure.message.contains("disk gone"));
    QCOMPARE(t.count(kind->rowTable), 0);
    QCOMPARE(bill(t, *kind, "CGD20260301001").settled, Money());

    // Un-approve likewise: the row stays approved when its bill cannot be changed.
    t.exec("drop trigger broken");
    qint64 id = 0;
    QVERIFY(book.add(entry("CGD20260301001", "30"), &id, nullptr));
    // The trigger is recreated after a good save, so only un-approve meets it.
    t.exec(QString("create trigger broken before update on %1 begin select raise(abort, 'disk gone'); end").arg(kind->billTable));
    QVERIFY(!book.unapprove(id, &failure));
    // The row is still approved and the bill still holds 30: the status change did not outlive the
    // failed bill update.
    QCOMPARE(t.scalar(QString("select shbj from %1 where id = ?").arg(kind->rowTable), {id}).toString(), QString("已审核"));
    QCOMPARE(bill(t, *kind, "CGD20260301001").settled, Money::parse("30"));
}

void TestSettlementBook::billGoneOrUnapprovedIsRefused()
{
    TestDatabase t;
    const SettlementKind &k = SettlementKind::payment();
    // A pending bill, and in the loop a number with no bill at all; both get the same refusal.
    addBill(t, k, "CGD20260301001", "100", "0", "光明灯具厂", "未审核");
    SettlementBook book(t.db(), k);
    Failure failure;
    for (const QString &dh : {QString("CGD20260301001"), QString("CGD20260301009")}) {
        QVERIFY(!book.add(entry(dh, "30"), nullptr, &failure));
        QCOMPARE(failure.message, QString("帐单不存在或未审核，请重新选择帐单！"));
    }
    // Neither refused attempt left a row behind or changed the bill.
    QCOMPARE(t.count("fkfx"), 0);
    QCOMPARE(bill(t, k, "CGD20260301001").settled, Money());
}

// A number an older version gave twice: the bill now belongs to 北方灯具厂,
// the row of the deleted first document to 光明灯具厂.
void TestSettlementBook::rowOfAnotherPartnerLeavesTheBill()
{
    QFETCH(const SettlementKind *, kind);
    TestDatabase t;
    addBill(t, *kind, "CGD20260301001", "500", "0", "北方灯具厂");
    // An approved row of 200 under another partner is inserted by SQL without touching the bill,
    // so the bill still shows nothing settled.
    t.exec(QString("insert into %1 (shbj, rq, dh, %2, je, jsr, bz) values ('已审核', '2026-03-01', 'CGD20260301001', "
                   "'光明灯具厂', 200, '张三', '')").arg(kind->rowTable, kind->partyColumn));
    const qint64 id = t.scalar(QString("select id from %1").arg(kind->rowTable)).toLongLong();
    SettlementBook book(t.db(), *kind);
    Failure failure;
    // Un-approving that row only changes its status. The bill stays at 0 settled and 500 arrears,
    // because the row's amount was never in it.
    QVERIFY(book.unapprove(id, &failure));
    QCOMPARE(t.scalar(QString("select shbj from %1 where id = ?").arg(kind->rowTable), {id}).toString(), QString("未审核"));
    QCOMPARE(bill(t, *kind, "CGD20260301001").settled, Money());
    QCOMPARE(bill(t, *kind, "CGD20260301001").arrears, Money::parse("500"));

    // Nor does a row of that partner settle it, new or modified.
    QVERIFY(!book.add(entry("CGD20260301001", "50"), nullptr, &failure));
    QCOMPARE(failure.message, QString("帐单不存在或未审核，请重新选择帐单！"));
    QVERIFY(!book.modify(id, entry("CGD20260301001", "50"), &failure));
    QCOMPARE(failure.message, QString("帐单不存在或未审核，请重新选择帐单！"));
    QCOMPARE(t.count(kind->rowTable), 1);
    QCOMPARE(bill(t, *kind, "CGD20260301001").settled, Money());

    // The bill's own partner settles it.
    SettlementEntry own = entry("CGD20260301001", "50");
    // With the bill's own partner the payment is accepted: 500 − 50 = 450 arrears.
    own.party = "北方灯具厂";
    QVERIFY(book.add(own, nullptr, &failure));
    QCOMPARE(bill(t, *kind, "CGD20260301001").arrears, Money::parse("450"));
}

void TestSettlementBook::modifyAgainstAGoneOrPendingBillWritesNothing_data()
{
    QTest::addColumn<QString>("meanwhile");   // what happened to the bill after the un-approve
    // Each statement runs after the un-approve and before the modify.
    QTest::newRow("bill deleted") << "delete from cgglz";
    QTest::newRow("bill un-approved") << "update cgglz set shbj = '未审核'";
}

// A payment modified after its bill went away, or went back to pending, is
// refused whole: the row keeps what it was, and no bill takes its amount.
void TestSettlementBook::modifyAgainstAGoneOrPendingBillWritesNothing()
{
    QFETCH(QString, meanwhile);
    OnePayment p("50");
    TestDatabase &t = p.t;
    const qint64 id = p.id;
    QVERIFY(p.book.unapprove(id, nullptr));
    t.exec(meanwhile);
    // Status, bill number and amount of the row are taken as one string, so a partial write shows
    // as a mismatch.
    const QString before = t.scalar("select shbj || ' ' || dh || ' ' || je from fkfx where id = ?", {id}).toString();
    const QVariant billBefore = t.scalar("select sfe || ' ' || qk from cgglz");
    Failure failure;
    QVERIFY(!p.book.modify(id, entry("CGD20260301001", "80"), &failure));
    QCOMPARE(failure.message, QString("帐单不存在或未审核，请重新选择帐单！"));
    QCOMPARE(t.scalar("select shbj || ' ' || dh || ' ' || je from fkfx where id = ?", {id}).toString(), before);
    // The refused row is still pending, so no amount of it counts in any bill.
    QCOMPARE(before.section(' ', 0, 0), QString("未审核"));
    QCOMPARE(t.scalar("select sfe || ' ' || qk from cgglz"), billBefore);
}

// Taking a payment back off its bill does not ask whether the bill is still
// approved: a bill that a document un-approve made pending gives the amount
// back all the same.
void TestSettlementBook::unapproveTakesTheAmountOffAPendingBillToo()
{
    OnePayment p("30");
    // The bill goes back to pending after the payment of 30 was saved.
    p.t.exec("update cgglz set shbj = '未审核'");
    Failure failure;
    QVERIFY2(p.book.unapprove(p.id, &failure), qPrintable(failure.message));
    // Settled returns to 0 and arrears to the full 100.
    QCOMPARE(bill(p.t, p.k, "CGD20260301001").settled, Money());
    QCOMPARE(bill(p.t, p.k, "CGD20260301001").arrears, Money::parse("100"));
    QCOMPARE(p.t.scalar("select shbj from fkfx where id = ?", {p.id}).toString(), QString("未审核"));
}

void TestSettlementBook::openBillLookUp()
{
    TestDatabase t;
    const SettlementKind &k = SettlementKind::payment();
    // One open bill, one fully settled, one pending; only the first may be found.
    addBill(t, k, "CGD20260301001", "100");
    addBill(t, k, "CGD20260301002", "100", "100");
    addBill(t, k, "CGD20260301003", "100", "0", "光明灯具厂", "未审核");
    SettlementBook book(t.db(), k);
    // The padded, lower-case number finds the bill, so the lookup ignores surrounding spaces and
    // letter case.
    const std::optional<OpenBill> b = book.openBill(" cgd20260301001 ");
    QVERIFY(b);
    QCOMPARE(b->dh, QString("CGD20260301001"));
    QCOMPARE(b->party, QString("光明灯具厂"));
    QCOMPARE(b->arrears, Money::parse("100"));
    QVERIFY(!book.openBill("CGD20260301002"));    // settled
    QVERIFY(!book.openBill("CGD20260301003"));    // pending
    // Text with quotes is matched as a bill number and finds nothing.
    QVERIFY(!book.openBill("x' or '1'='1"));
    // The id is the bill table's row id, which add and modify later use as billId.
    QCOMPARE(b->id, t.scalar("select id from cgglz where dh = 'CGD20260301001'").toLongLong());
    // Two open bills of one partner under one number: which one is the clerk's to say.
    addBill(t, k, "CGD20260301004", "100");
    addBill(t, k, "CGD20260301004", "30");
    // Given a partner, openBill still finds nothing when two open bills share that number and
    // partner.
    QVERIFY(!book.openBill("CGD20260301004", "光明灯具厂"));
}

void TestSettlementBook::billOfASharedNumber_data()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::addColumn<QString>("operation");     // add, modify, unapprove
    QTest::addColumn<QString>("chosen");        // the bill chosen: second, none, or second once gone
    QTest::addColumn<QString>("refusal");       // empty: done
    QTest::addColumn<QString>("bills");         // settled and arrears of the first and second bill after
    // The ambiguity message is filled with the kind's word for add and modify, and with "反审" for
    // un-approve.
    const QString none = "单号CGD20260301001有两张以上的单据，无法区分，不能%1！";
    const QString gone = "帐单不存在或未审核，请重新选择帐单！";
    for (const SettlementKind *k : {&SettlementKind::payment(), &SettlementKind::receipt()}) {
        const char *side = k == &SettlementKind::payment() ? "payment" : "receipt";
        // The second bill takes the 100 and is paid up; the first, already paid, is untouched.
        QTest::addRow("%s: add, second chosen", side) << k << "add" << "second" << "" << "50 0, 100 0";
        QTest::addRow("%s: add, none chosen", side) << k << "add" << "none" << none.arg(k->word) << "50 0, 0 100";
        // Once the chosen bill is deleted only the first remains, hence a single "50 0".
        QTest::addRow("%s: add, chosen gone", side) << k << "add" << "gone" << gone << "50 0";
        QTest::addRow("%s: add, chosen un-approved", side) << k << "add" << "pending" << gone << "50 0, 0 100";
        QTest::addRow("%s: modify, second chosen", side) << k << "modify" << "second" << "" << "50 0, 100 0";
        QTest::addRow("%s: modify, none chosen", side) << k << "modify" << "none" << none.arg(k->word)
                                                       << "50 0, 0 100";
        // The approved row of 50 names no bill, so un-approving it is refused as ambiguous rather
        // than guessed.
        QTest::addRow("%s: un-approve", side) << k << "unapprove" << "none" << none.arg("反审") << "50 0, 0 100";
    }
}

// Two bills of one partner under one number, the first paid up and the
// second owing 100: money goes to the bill the clerk chose, by its header,
// and without a choice to neither; a refusal writes nothing.
void TestSettlementBook::billOfASharedNumber()
{
    QFETCH(const SettlementKind *, kind);
    QFETCH(QString, operation);
    QFETCH(QString, chosen);
    QFETCH(QString, refusal);
    QFETCH(QString, bills);
    const SettlementKind &k = *kind;
    const QString dh = "CGD20260301001";
    TestDatabase t;
    // First bill: 50 due, fully settled. Second: 100 due, nothing settled.
    addBill(t, k, dh, "50", "50");
    addBill(t, k, dh, "100");
    // The second bill is taken as the larger id.
    const qint64 second = t.scalar(QString("select max(id) from %1").arg(k.billTable)).toLongLong();
    // A pending row to modify, an approved one (of 50, on the first bill) to un-approve.
    t.exec(QString("insert into %1 (shbj, rq, dh, %2, je, jsr, bz) values (?, '2026-03-05', ?, '光明灯具厂', 50, '张三', '')")
               .arg(k.rowTable, k.partyColumn),
           {operation == "unapprove" ? "已审核" : "未审核", dh});
    const qint64 row = t.scalar(QString("select id from %1").arg(k.rowTable)).toLongLong();
    if (chosen == "gone")
        t.exec(QString("delete from %1 where id = ?").arg(k.billTable), {second});
    if (chosen == "pending")
        t.exec(QString("update %1 set shbj = '未审核' where id = ?").arg(k.billTable), {second});
    SettlementEntry e = entry(dh, "100");
    // billId 0 means no bill chosen.
    e.billId = chosen == "none" ? 0 : second;
    const QString before = databaseSnapshot(t);

    SettlementBook book(t.db(), k);
    Failure failure;
    const bool done = operation == "add" ? book.add(e, nullptr, &failure)
        : operation == "modify"          ? book.modify(row, e, &failure)
                                         : book.unapprove(row, &failure);
    QCOMPARE(failure.message, refusal);
    // Success exactly when no refusal message is expected.
    QCOMPARE(done, refusal.isEmpty());
    // Every refusal must leave the whole database as it was before the call.
    if (!done)
        QCOMPARE(databaseSnapshot(t), before);
    QStringList figures;
    // Ordering by id keeps the first bill first in the joined string.
    QSqlQuery q = Database::exec(t.db(), QString("select %1, qk from %2 order by id").arg(k.settledColumn, k.billTable));
    while (q.next())
        figures << readBack(q.value(0)).toShortString() + " " + readBack(q.value(1)).toShortString();
    QCOMPARE(figures.join(", "), bills);
}

void TestSettlementBook::figureBeyondMoneyWritesNothing_data()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("change");   // made once a payment of 30 was saved
    QTest::addColumn<QString>("named");
    // Each change pushes one stored figure out of the Money range after a payment of 30, and named
    // is the label the refusal must carry.
    QTest::newRow("saving, due") << &SettlementKind::payment() << "add" << "update cgglz set yfe = 1e15"
                                 << "帐单CGD20260301001的应付额";
    QTest::newRow("saving, settled") << &SettlementKind::receipt() << "add" << "update xsglz set sse = -1e308"
                                     << "帐单CGD20260301001的实收额";
    // A literal far beyond any finite money figure, stored as the row's amount.
    QTest::newRow("un-approving, amount") << &SettlementKind::payment() << "unapprove" << "update fkfx set je = 9e999"
                                          << "帐单CGD20260301001的付款金额";
    QTest::newRow("un-approving, due") << &SettlementKind::receipt() << "unapprove" << "update xsglz set yse = 1e15"
                                       << "帐单CGD20260301001的应收额";
    // openBill reads qk as well, so looking the bill up must refuse too.
    QTest::newRow("looking up, arrears") << &SettlementKind::payment() << "look up" << "update cgglz set qk = -1e15"
                                         << "帐单CGD20260301001的欠款";
    // Figures within the range whose sum or difference is not.
    QTest::newRow("saving, settled past the range") << &SettlementKind::payment() << "add"
                                                    << "update cgglz set sfe = 99999999999.99"
                                                    << "帐单CGD20260301001的实付额";
    QTest::newRow("saving, arrears past the range") << &SettlementKind::payment() << "add"
                                                    << "update cgglz set yfe = 99999999999.99, sfe = -99999999999"
                                                    << "帐单CGD20260301001的欠款";
    // Un-approving subtracts 30: −99999999999.99 − 30 = −100000000029.99.
    QTest::newRow("un-approving, settled past the range") << &SettlementKind::receipt() << "unapprove"
                                                          << "update xsglz set sse = -99999999999.99"
                                                          << "帐单CGD20260301001的实收额";
}

void TestSettlementBook::figureBeyondMoneyWritesNothing()
{
    QFETCH(const SettlementKind *, kind);
    QFETCH(QString, operation);
    QFETCH(QString, change);
    QFETCH(QString, named);
    TestDatabase t;
    addBill(t, *kind, "CGD20260301001", "100");
    SettlementBook book(t.db(), *kind);
    qint64 id = 0;
    // A payment of 30 is saved before the tampering, so un-approve has an approved row to work on.
    QVERIFY(book.add(entry("CGD20260301001", "30"), &id, nullptr));
    t.exec(change);
    const QString before = databaseSnapshot(t);
    Failure failure;
    if (operation == "add") {
        QVERIFY(!book.add(entry("CGD20260301001", "20"), nullptr, &failure));
    } else if (operation == "unapprove") {
        QVERIFY(!book.unapprove(id, &failure));
    } else {
        // openBill reports by throwing DbError, not through a Failure. fromDbError turns it into
        // the same shape, so all three paths compare one message.
        try {
            book.openBill("CGD20260301001");
        } catch (const DbError &e) {
            failure = Failure::fromDbError(e);
        }
    }
    // StoredFigure::refusal builds the expected message from the figure's label.
    QCOMPARE(failure.message, StoredFigure::refusal(named));
    QCOMPARE(databaseSnapshot(t), before);
}

void TestSettlementBook::incomeAndExpenseColumns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("se");
    QTest::addColumn<double>("ze");
    // Income fills se and expense fills ze, with the other column 0; 3.456 rounds to 3.46.
    QTest::newRow("income") << "收入" << "100" << 100.0 << 0.0;
    QTest::newRow("expense with three decimals") << "支出" << "3.456" << 0.0 << 3.46;
}

void TestSettlementBook::incomeAndExpenseColumns()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    TestDatabase t;
    IncomeExpenseEntry e;
    QVERIFY(!IncomeExpenseBook::check({QDate(2026, 3, 5), kind, "房租", typed, "张三", "三月"}, &e));
    qint64 id = 0;
    QVERIFY(IncomeExpenseBook(t.db()).add(e, &id, nullptr));
    QTEST(t.scalar("select se from szfx where id = ?", {id}).toDouble(), "se");
    QTEST(t.scalar("select ze from szfx where id = ?", {id}).toDouble(), "ze");
    // Kind, item, employee, note and date are joined into one string, so all five are checked in
    // one query.
    QCOMPARE(t.scalar("select lb || xm || jsr || bz || rq from szfx where id = ?", {id}).toString(),
             kind + "房租张三三月2026-03-05");
}

void TestSettlementBook::incomeExpenseChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("jsr");
    QTest::addColumn<QString>("message");
    QTest::newRow("no kind") << " " << "房租" << "10" << "张三" << "类别不可为空！";
    QTest::newRow("another kind") << "其他" << "房租" << "10" << "张三" << "类别只能是收入或支出！";
    QTest::newRow("no item") << "支出" << "" << "10" << "张三" << "项目不可为空！";
    // "." is refused as zero, as on the settlement side.
    QTest::newRow("zero") << "支出" << "房租" << "." << "张三" << "金额不可为零！";
    // Negative amounts are refused here, unlike settlement rows, where a negative amount is a
    // refund.
    QTest::newRow("negative") << "支出" << "房租" << "-5" << "张三" << "金额不可为负数！";
    QTest::newRow("not a number") << "支出" << "房租" << "5..1" << "张三" << "金额必须是数字！";
    QTest::newRow("no employee") << "收入" << "房租" << "5" << "" << "经办人不可为空！";
}

void TestSettlementBook::incomeExpenseChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, item);
    QFETCH(QString, amount);
    QFETCH(QString, jsr);
    IncomeExpenseEntry e;
    const std::optional<InputRefusal> r = IncomeExpenseBook::check({QDate::currentDate(), kind, item, amount, jsr, ""}, &e);
    QVERIFY(r);
    QTEST(r->message, "message");
}

void TestSettlementBook::incomeBecomesExpense()
{
    TestDatabase t;
    IncomeExpenseBook book(t.db());
    qint64 id = 0;
    QVERIFY(book.add({QDate(2026, 3, 5), "收入", "房租", "张三", "", Money::parse("100")}, &id, nullptr));
    // Changing the kind moves the 100 from se to ze and rewrites lb.
    QVERIFY(book.modify(id, {QDate(2026, 3, 6), "支出", "房租", "张三", "", Money::parse("100")}, nullptr));
    QCOMPARE(t.scalar("select se from szfx where id = ?", {id}).toDouble(), 0.0);
    QCOMPARE(t.scalar("select ze from szfx where id = ?", {id}).toDouble(), 100.0);
    QCOMPARE(t.scalar("select lb from szfx where id = ?", {id}).toString(), QString("支出"));
    QVERIFY(book.remove(id, nullptr));
    Failure failure;
    // After removal, modify finds no row, refuses, and creates none, so the table stays empty.
    QVERIFY(!book.modify(id, {QDate(2026, 3, 6), "支出", "房租", "张三", "", Money::parse("1")}, &failure));
    QCOMPARE(failure.message, QString("没有收支可修改！"));
    QCOMPARE(t.count("szfx"), 0);
}

// Runs the cases without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestSettlementBook)
#include "tst_settlement_book.moc"
