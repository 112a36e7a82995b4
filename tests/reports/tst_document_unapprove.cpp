// Un-approve and delete of documents, headless: the stock mirrors of each
// kind's posting, the rows that go and those that stay, and the refusals.
#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "documents/document_session.h"
#include "read_back.h"
#include "reports/document_deletion.h"
#include "reports/document_unapprove.h"
#include "settlement/settlement_book.h"
#include "database_snapshot.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Parses money from text so test rows can give amounts as short strings such as "7.5" or
// "999999999".
Money m(const QString &text) { return Money::parse(text); }
// The day every session starts and saves on; the header date set in saveLines is the day before
// it.
const QDate Today(2026, 3, 5);


// The figures string is "kcsl kcjg kcje" split on single spaces, so "10 5 50" gives 10 pieces, a
// unit cost of 5 and a value of 50. ppgg is txm followed by the fixed suffix, so product "A" gets
// "A灯", the name that refusals quote.
void addProduct(const TestDatabase &t, const QString &txm, const QString &figures)
{
    const QStringList f = figures.split(' ');
    t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values ('灯具', ?, ?, '个', ?, ?, ?)",
           {txm, txm + "灯", f[0], f[1], f[2]});
}

// "kcsl kcjg kcje" of a product, as the shop reads them.
QString figuresOf(const TestDatabase &t, const QString &txm)
{
    QSqlQuery q = Database::exec(t.db(), "select kcsl, kcjg, kcje from sp where txm = ?", {txm});
    // A missing product reads as "none", so a comparison fails plainly instead of reading an empty
    // query.
    if (!q.next())
        return "none";
    return readBack(q.value(0)).toShortString() + ' ' + readBack(q.value(1)).toString2() + ' '
        + readBack(q.value(2)).toString2();
}

// One document saved through its entry session.
QString saveLines(const TestDatabase &t, const DocumentKind &kind, const QList<LineInput> &lines, bool approve,
             const QString &paid = "0", const QString &party = {})
{
    // A truthy result from addLine counts as a failure and ends the helper with an empty number.
    // Callers check that number with isEmpty before they un-approve or delete.
    DocumentSession s(t.db(), kind);
    s.start(Today);
    for (const LineInput &in : lines)
        if (s.addLine(in))
            return {};
    DocumentHeader h;
    h.rq = QDate(2026, 3, 4);
    h.jsr = "张三";
    // A caller's party wins. Otherwise a kind with money gets a default partner and a kind without
    // money gets a fixed non-money party.
    h.party = !party.isEmpty() ? party : kind.hasMoney() ? "光明灯具厂" : "报损";
    // Kinds without money always save an empty paid amount, so a paid value a test passes for a
    // movement is dropped here.
    h.paid = kind.hasMoney() ? m(paid) : Money();
    const auto out = s.save(h, approve, "系统管理员", Today);
    // An empty string means the save did not go through.
    return out.saved() ? out.savedNumber : QString();
}

// The same with lines "txm sl jg [cbjg]" of the products addProduct made.
QString save(const TestDatabase &t, const DocumentKind &kind, const QStringList &lines, bool approve,
             const QString &paid = "0", const QString &party = {})
{
    QList<LineInput> inputs;
    for (const QString &line : lines) {
        const QStringList l = line.split(' ');
        // The cost column defaults to the price. "A 3 9 5" gives quantity 3, price 9 and cost 5,
        // while "A 10 12" gives cost 12.
        inputs << LineInput{l[0], l[0] + "灯", "个", m(l[1]), m(l[2]), m(l.value(3, l[2]))};
    }
    return saveLines(t, kind, inputs, approve, paid, party);
}

// The table name goes into the text, while the number is bound as a parameter.
int rowsOf(const TestDatabase &t, const QString &table, const QString &dh)
{
    return t.scalar(QString("select count(*) from %1 where dh = ?").arg(table), {dh}).toInt();
}

} // namespace

// Each test builds a fresh TestDatabase, posts documents through DocumentSession, and then checks
// DocumentUnapprove or DocumentDeletion against the stock, ledger, settlement and header rows.
class TestDocumentUnapprove : public QObject {
    Q_OBJECT
private slots:
    void stockIsMirrored_data();
    void stockIsMirrored();
    void unapproveBringsTheRowBack_data();
    void unapproveBringsTheRowBack();
    void missingProductIsRecreated_data();
    void missingProductIsRecreated();
    void productFoundAsPostingFoundIt_data();
    void productFoundAsPostingFoundIt();
    void ledgerAndPaymentsGoAmountsStay_data();
    void ledgerAndPaymentsGoAmountsStay();
    void pendingDocumentIsRefused();
    void failureAtTheSecondLineChangesNothing_data();
    void failureAtTheSecondLineChangesNothing();
    void resultBeyondTheRangeChangesNothing_data();
    void resultBeyondTheRangeChangesNothing();
    void reapprovedAfterUnapprovePostsAgain();
    void deleteKeepsStockAndPayments_data();
    void deleteKeepsStockAndPayments();
    void deleteOfAMissingNumberChangesNothing();
    void deletedNumberIsNotGivenAgain_data();
    void deletedNumberIsNotGivenAgain();
    void reusedNumberKeepsPartnersApart_data();
    void reusedNumberKeepsPartnersApart();
    void resumedDocumentDeletedMeanwhileIsNotSavedOver();
};

void TestDocumentUnapprove::stockIsMirrored_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("before");       // kcsl kcjg kcje
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("meanwhile");    // an update of sp between posting and un-approve, or ""
    QTest::addColumn<QString>("after");        // kcsl kcjg kcje after the un-approve
    const DocumentKind *purchase = &DocumentKind::purchase();
    // Posting gives 20 10 200. Taking it back subtracts 10 pieces and 100, which returns the row
    // to 10 10 100.
    QTest::newRow("purchase 10 at 10") << purchase << "10 10 100" << QStringList{"A 10 10"} << "" << "10 10.00 100.00";
    // Posting gives 20 pieces, 220 and a unit cost of 11. Taking back 10 pieces and 120 leaves 10
    // and 100, and 100 / 10 brings the cost back to 10.00.
    QTest::newRow("purchase 10 at 12") << purchase << "10 10 100" << QStringList{"A 10 12"} << "" << "10 10.00 100.00";
    // Back at zero the product keeps the unit cost the posting gave it.
    QTest::newRow("purchase on no stock") << purchase << "0 6 0" << QStringList{"A 5 8"} << "" << "0 8.00 0.00";
    // The return posted 6 pieces and 60. Un-approve adds the 4 pieces and 40 back.
    QTest::newRow("purchase return") << purchase << "10 10 100" << QStringList{"A -4 10"} << "" << "10 10.00 100.00";
    // After posting the row is 20 11 220, and the update makes it 15 11 165. Un-approve takes 10
    // pieces and 120 off, which gives 5 and 45, so the cost becomes 45 / 5 = 9.00.
    QTest::newRow("purchase, sold meanwhile") << purchase << "10 10 100" << QStringList{"A 10 12"}
                                              << "update sp set kcsl = 15, kcje = 165" << "5 9.00 45.00";
    // Posting gave the stock a value it did not have (6 x 7.50); taking the
    // line back leaves that value on 2 pieces, as the rules say.
    QTest::newRow("purchase at price 0 on value 0") << purchase << "2 7.5 0" << QStringList{"A 4 0"} << ""
                                                    << "2 22.50 45.00";
    const DocumentKind *sale = &DocumentKind::wholesale();
    // The sale posted 3 pieces at the cost of 5, not at the price of 9, leaving 7 5 35. Putting
    // the pieces back gives 10 pieces, valued 10 × 5 = 50.
    QTest::newRow("sale of 3 on 10 at 5") << sale << "10 5 50" << QStringList{"A 3 9 5"} << "" << "10 5.00 50.00";
    // The value after is the stock at the unit cost as it then stands.
    QTest::newRow("sale, cost changed meanwhile") << sale << "10 5 50" << QStringList{"A 3 9 5"}
                                                  << "update sp set kcjg = 6" << "10 6.00 60.00";
    QTest::newRow("retail return") << &DocumentKind::retail() << "10 5 50" << QStringList{"A -2 9 5"} << ""
                                   << "10 5.00 50.00";
    const DocumentKind *move = &DocumentKind::movement();
    // A movement keeps the stored unit cost whichever way it goes, so taking back 3 pieces out
    // restores 10 and 10 × 5.
    QTest::newRow("movement out 3") << move << "10 5 50" << QStringList{"A -3 9"} << "" << "10 5.00 50.00";
    QTest::newRow("movement in 4 at 8") << move << "10 5 50" << QStringList{"A 4 8"} << "" << "10 5.00 50.00";
    // Both lines are taken back, the 4 in and the 1 out, so the net 3 pieces come off again and
    // the row ends as it began.
    QTest::newRow("two lines of one product") << move << "10 5 50" << QStringList{"A 4 8", "A -1 8"} << ""
                                              << "10 5.00 50.00";
}

void TestDocumentUnapprove::stockIsMirrored()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, before);
    QFETCH(QStringList, lines);
    QFETCH(QString, meanwhile);
    QFETCH(QString, after);
    TestDatabase t;
    addProduct(t, "A", before);
    // The document is saved approved, so its lines are posted to stock before un-approve runs.
    const QString dh = save(t, *kind, lines, true);
    QVERIFY(!dh.isEmpty());
    // The update stands for another program changing the product between posting and un-approve.
    // Un-approve must work from the row as it now is.
    if (!meanwhile.isEmpty())
        t.exec(meanwhile);
    // On failure, out.failure.message is shown by QVERIFY2.
    const DocumentChange out = DocumentUnapprove::run(t.db(), *kind, dh);
    QVERIFY2(out.done(), qPrintable(out.failure.message));
    QCOMPARE(figuresOf(t, "A"), after);
    // Un-approve must update the one existing product row and not insert another.
    QCOMPARE(t.count("sp"), 1);
    // The header table holds just this one document, so its status can be read without a where
    // clause.
    QCOMPARE(t.scalar(QString("select shbj from %1").arg(kind->headerTable)).toString(), QString("未审核"));
}

// A sale or a movement keeps the unit cost as stored, so taking it back
// returns a row whose value is its quantity at that cost to what it was.
void TestDocumentUnapprove::unapproveBringsTheRowBack_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("before");   // kcsl kcjg kcje, every decimal
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("posted");   // kcsl kcjg kcje after posting
    // The four-decimal cost and the small and large values test that un-approve restores the
    // stored figures exactly, not rounded to cents.
    const QString sm = "100 0.0049 0.49", big = "10 123456.7891 1234567.89";
    // 100 − 3.33 = 96.67 pieces, and 96.67 × 0.0049 = 0.473683, which is stored as 0.47. Taking
    // the sale back gives 100 × 0.0049 = 0.49.
    QTest::newRow("wholesale of 3.33") << &DocumentKind::wholesale() << sm << "A 3.33 1 0" << "96.67 0.0049 0.47";
    // 102 × 0.0049 = 0.4998 is stored as 0.5, as the short form shows it. Taking it back gives 100
    // pieces and 0.49.
    QTest::newRow("retail return") << &DocumentKind::retail() << sm << "A -2 1 0" << "102 0.0049 0.5";
    // Selling 1 leaves 9 × 123456.7891 = 1111111.1019, stored as 1111111.1. Putting it back gives
    // 10 × 123456.7891 = 1234567.891, which is 1234567.89.
    QTest::newRow("sale at a cost of six figures") << &DocumentKind::wholesale() << big << "A 1 200000 123456.79"
                                                   << "9 123456.7891 1111111.1";
    QTest::newRow("movement out 3.33") << &DocumentKind::movement() << sm << "A -3.33 1" << "96.67 0.0049 0.47";
    // A movement in at a price of 1 leaves the cost at 123456.7891. 15 pieces at that cost are
    // 1851851.8365, stored as 1851851.84.
    QTest::newRow("movement in") << &DocumentKind::movement() << big << "A 5 1" << "15 123456.7891 1851851.84";
}

void TestDocumentUnapprove::unapproveBringsTheRowBack()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, before);
    QFETCH(QString, line);
    QFETCH(QString, posted);
    TestDatabase t;
    addProduct(t, "A", before);
    // The raw stored unit cost, kept as a QVariant so it can be compared without rounding or
    // conversion.
    const QVariant storedCost = t.scalar("select kcjg from sp");
    // Reads all three figures in short form, so decimals past the cent show.
    const auto exactFigures = [&] {
        QSqlQuery q = Database::exec(t.db(), "select kcsl, kcjg, kcje from sp");
        return q.next() ? readBack(q.value(0)).toShortString() + ' '
                              + readBack(q.value(1)).toShortString() + ' '
                              + readBack(q.value(2)).toShortString()
                        : QString("none");
    };
    const QString dh = save(t, *kind, {line}, true);
    QVERIFY(!dh.isEmpty());
    QCOMPARE(exactFigures(), posted);
    const DocumentChange out = DocumentUnapprove::run(t.db(), *kind, dh);
    QVERIFY2(out.done(), qPrintable(out.failure.message));
    QCOMPARE(exactFigures(), before);
    // The cost column must compare equal to what was first read. Un-approve must not write a
    // rounded or converted cost back.
    QCOMPARE(t.scalar("select kcjg from sp"), storedCost);
}

void TestDocumentUnapprove::missingProductIsRecreated_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("created");      // lb jj kcsl kcjg kcje
    // The purchase's 4 pieces at 2.5 come off a product that no longer exists. The row is
    // re-created at −4 with value −10.00, and jj and kcjg both take the line's 2.50.
    QTest::newRow("purchase") << &DocumentKind::purchase() << "A 4 2.5" << "未知 2.50 -4 2.50 -10.00";
    // A sale re-creates the product from its cost of 6.5, not its price of 10. Putting back 3
    // pieces gives 3 × 6.50 = 19.50.
    QTest::newRow("sale") << &DocumentKind::wholesale() << "A 3 10 6.5" << "未知 6.50 3 6.50 19.50";
    // Taking back a movement of −2 adds 2 pieces at 7.50, which makes 15.00.
    QTest::newRow("movement") << &DocumentKind::movement() << "A -2 7.5" << "未知 7.50 2 7.50 15.00";
}

void TestDocumentUnapprove::missingProductIsRecreated()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, line);
    QFETCH(QString, created);
    TestDatabase t;
    addProduct(t, "A", "10 5 50");
    const QString dh = save(t, *kind, {line}, true);
    t.exec("delete from sp");   // the product was deleted after the posting
    QVERIFY(DocumentUnapprove::run(t.db(), *kind, dh).done());
    // Exactly one row must come back. The final q.next() check rules out a second one.
    QSqlQuery q = Database::exec(t.db(), "select lb, jj, kcsl, kcjg, kcje, txm, ppgg, dw from sp");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString() + ' ' + readBack(q.value(1)).toString2() + ' '
                 + readBack(q.value(2)).toShortString() + ' ' + readBack(q.value(3)).toString2()
                 + ' ' + readBack(q.value(4)).toString2(),
             created);
    // txm, ppgg and dw come from the line itself, since the product row they were posted against
    // is gone.
    QCOMPARE(q.value(5).toString() + q.value(6).toString() + q.value(7).toString(), QString("AA灯个"));
    QVERIFY(!q.next());
}

void TestDocumentUnapprove::productFoundAsPostingFoundIt_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("stored");        // txm, ppgg, dw of the product row, as SQL
    QTest::addColumn<QStringList>("line");      // txm, ppgg, dw of the line
    const QList<QPair<const char *, const DocumentKind *>> kinds{
        {"purchase", &DocumentKind::purchase()}, {"retail", &DocumentKind::retail()},
        {"movement", &DocumentKind::movement()}};
    for (const auto &[name, kind] : kinds) {
        // Stored and line text differ only in letter case. Posting and un-approve must still match
        // the same row.
        QTest::addRow("%s: letter case", name) << kind << "'XDD', '吸顶灯 Led', 'Pcs'"
                                               << QStringList{"xdd", "吸顶灯 LED", "PCS"};
        // A null code and unit in the row must match empty strings on the line.
        QTest::addRow("%s: null code and unit", name) << kind << "null, '散装灯泡', null"
                                                      << QStringList{"", "散装灯泡", ""};
    }
}

void TestDocumentUnapprove::productFoundAsPostingFoundIt()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, stored);
    QFETCH(QStringList, line);
    TestDatabase t;
    // The row is written with raw SQL, so null fields and mixed case reach the table as given.
    t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values (" + stored + ", 10, 10, 100)");
    const QString dh = saveLines(t, *kind, {LineInput{line[0], line[1], line[2], m("3"), m("10"), m("10")}}, true);
    QVERIFY(!dh.isEmpty());
    // A kind whose stock rule is SaleAtCost took 3 off the 10 pieces, and the others added 3. This
    // confirms posting found this row before un-approve is tried.
    QCOMPARE(t.scalar("select kcsl from sp").toDouble(), kind->stockRule == DocumentKind::StockRule::SaleAtCost ? 7.0 : 13.0);
    QVERIFY(DocumentUnapprove::run(t.db(), *kind, dh).done());
    QCOMPARE(t.count("sp"), 1);   // the row the posting changed, no "未知" twin
    QCOMPARE(t.scalar("select kcsl from sp").toDouble(), 10.0);
}

void TestDocumentUnapprove::ledgerAndPaymentsGoAmountsStay_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("paid");
    QTest::newRow("purchase") << &DocumentKind::purchase() << "5";
    QTest::newRow("wholesale") << &DocumentKind::wholesale() << "6";
    QTest::newRow("movement") << &DocumentKind::movement() << "0";
}

void TestDocumentUnapprove::ledgerAndPaymentsGoAmountsStay()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, paid);
    TestDatabase t;
    addProduct(t, "A", "10 5 50");
    addProduct(t, "B", "10 5 50");
    // The other document stays approved throughout. Its rows show that un-approve touches only
    // rows with its own number.
    const QString other = save(t, *kind, {"B 1 10"}, true, paid);
    const QString dh = save(t, *kind, {"A 10 10", "B 2 10"}, true, paid);
    QVERIFY(!dh.isEmpty() && !other.isEmpty());
    const QString header = kind->headerTable;
    if (kind->hasMoney()) {
        // A later settlement of 20, as the payment dialog writes it.
        t.exec(QString("insert into %1 (shbj, rq, dh, %2, je, bz) values ('已审核', '2026-03-06', ?, '光明灯具厂', 20, '')")
                   .arg(kind->settlementTable, kind->partyColumn), {dh});
        // The header is credited the 20 paid the same way, and its qk is lowered by 20, before the
        // amounts are read back.
        t.exec(QString("update %1 set %2 = %2 + 20, qk = qk - 20 where dh = ?").arg(header, kind->paidColumn), {dh});
        // One settlement row comes from the paid amount at approval and one from the inserted
        // settlement.
        QCOMPARE(rowsOf(t, kind->settlementTable, dh), 2);
    }
    // Joins the header's totals into one string. Kinds with money add yhe, qk and the paid column,
    // and others add zhidan. The same text is compared after un-approve.
    const QString amountsBefore = t.scalar(QString("select hjsl || ' ' || hjje || ' ' || %1 from %2 where dh = ?")
                                               .arg(kind->hasMoney() ? "yhe || ' ' || qk || ' ' || " + kind->paidColumn
                                                                     : QString("zhidan"), header),
                                           {dh}).toString();

    const DocumentChange out = DocumentUnapprove::run(t.db(), *kind, dh);
    QVERIFY(out.done());
    // The ledger rows go, while the line rows stay, both of them, so the document can be resumed
    // and approved again.
    QCOMPARE(rowsOf(t, kind->ledgerTable, dh), 0);
    QCOMPARE(rowsOf(t, kind->ledgerTable, other), 1);
    QCOMPARE(rowsOf(t, kind->lineTable, dh), 2);
    if (kind->hasMoney()) {
        QCOMPARE(rowsOf(t, kind->settlementTable, dh), 0);
        QCOMPARE(rowsOf(t, kind->settlementTable, other), 1);
    }
    // Header amounts, including the paid 20 added after approval, are left as they were even
    // though the settlement rows are removed.
    QCOMPARE(t.scalar(QString("select hjsl || ' ' || hjje || ' ' || %1 from %2 where dh = ?")
                          .arg(kind->hasMoney() ? "yhe || ' ' || qk || ' ' || " + kind->paidColumn
                                                : QString("zhidan"), header),
                      {dh}).toString(),
             amountsBefore);
    QCOMPARE(t.scalar(QString("select shbj from %1 where dh = ?").arg(header), {dh}).toString(), QString("未审核"));
    QCOMPARE(t.scalar(QString("select shbj from %1 where dh = ?").arg(header), {other}).toString(), QString("已审核"));
    // Every open list that shows one of these re-queries.
    QStringList expected{header, kind->ledgerTable, "sp"};
    if (kind->hasMoney())
        expected << kind->settlementTable;
    // The tables are listed in the order un-approve touches them: header, ledger, product, then
    // settlement for kinds with money.
    QCOMPARE(out.tables, expected);
}

void TestDocumentUnapprove::pendingDocumentIsRefused()
{
    TestDatabase t;
    addProduct(t, "A", "10 10 100");
    // The pending document never posted, so its 5 at 8 is not in the stock that later checks read.
    const QString held = save(t, DocumentKind::purchase(), {"A 5 8"}, false);
    const QString closed = save(t, DocumentKind::purchase(), {"A 10 12"}, true);
    // A database snapshot taken before each refused call must match afterwards, showing the
    // refusal wrote nothing.
    QString before = databaseSnapshot(t);
    DocumentChange out = DocumentUnapprove::run(t.db(), DocumentKind::purchase(), held);
    QCOMPARE(out.status, DocumentChange::Status::AlreadyPending);
    QCOMPARE(databaseSnapshot(t), before);

    // A second un-approve finds it pending already and reverses nothing twice.
    QVERIFY(DocumentUnapprove::run(t.db(), DocumentKind::purchase(), closed).done());
    // Only the approved purchase of 10 at 12 is taken back, so the figures return to their
    // starting 10 10 100.
    QCOMPARE(figuresOf(t, "A"), QString("10 10.00 100.00"));
    before = databaseSnapshot(t);
    out = DocumentUnapprove::run(t.db(), DocumentKind::purchase(), closed);
    QCOMPARE(out.status, DocumentChange::Status::AlreadyPending);
    // A refused call lists no tables, so no open list is asked to re-query.
    QVERIFY(out.tables.isEmpty());
    QCOMPARE(databaseSnapshot(t), before);

    // A number with no header gives Gone, not a failure.
    QCOMPARE(DocumentUnapprove::run(t.db(), DocumentKind::purchase(), "CGD20260305999").status,
             DocumentChange::Status::Gone);
    QCOMPARE(databaseSnapshot(t), before);
}

void TestDocumentUnapprove::failureAtTheSecondLineChangesNothing_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<bool>("productGone");
    QTest::newRow("purchase") << &DocumentKind::purchase() << false;
    QTest::newRow("retail") << &DocumentKind::retail() << false;
    QTest::newRow("movement") << &DocumentKind::movement() << false;
    QTest::newRow("purchase, product to re-create") << &DocumentKind::purchase() << true;
}

void TestDocumentUnapprove::failureAtTheSecondLineChangesNothing()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(bool, productGone);
    TestDatabase t;
    addProduct(t, "A", "10 10 100");
    addProduct(t, "B", "10 10 100");
    // The paid 5 is dropped for the movement kind and counts only for kinds with money.
    const QString dh = save(t, *kind, {"A 3 12", "B 2 12"}, true, "5");
    QVERIFY(!dh.isEmpty());
    if (productGone)
        t.exec("delete from sp where txm = 'B'");
    // The second line's stock cannot be written.
    t.exec("create trigger fail_b_update before update on sp when new.txm = 'B' "
           "begin select raise(abort, 'disk full'); end");
    // The insert trigger covers the case where B's row is re-created rather than updated.
    t.exec("create trigger fail_b_insert before insert on sp when new.txm = 'B' "
           "begin select raise(abort, 'disk full'); end");
    const QString before = databaseSnapshot(t);
    const DocumentChange out = DocumentUnapprove::run(t.db(), *kind, dh);
    QCOMPARE(out.status, DocumentChange::Status::Failed);
    // The message keeps its own prefix and leaves out the database's error text.
    QVERIFY(out.failure.message.startsWith(QString("数据库操作失败")));
    QVERIFY(!out.failure.message.contains("disk full"));
    // Line A's stock change made before B failed is gone too. The un-approve is applied whole or
    // not at all.
    QCOMPARE(databaseSnapshot(t), before);
}

void TestDocumentUnapprove::resultBeyondTheRangeChangesNothing_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("meanwhile");   // the stock as another program left it
    QTest::addColumn<QString>("named");
    QTest::newRow("purchase taken off a value at the negative edge")
        << &DocumentKind::purchase() << "A 1 999999999" << "update sp set kcje = -99999999999" << "库存金额";
    QTest::newRow("sale put back at a nine-digit unit cost")
        << &DocumentKind::wholesale() << "A 3 9 5" << "update sp set kcsl = 999999999, kcjg = 999999999, kcje = 0"
        << "库存金额";
    QTest::newRow("movement taken back at a nine-digit unit cost")
        << &DocumentKind::movement() << "A 4 8" << "update sp set kcsl = -999999999, kcjg = 999999999, kcje = 0"
        << "库存金额";
    // Taking back 4 pieces out adds 4 to 99999999999.99, and the quantity itself is then past the
    // range.
    QTest::newRow("quantity past the range") << &DocumentKind::movement() << "A -4 8"
                                             << "update sp set kcsl = 99999999999.99, kcjg = 0, kcje = 0"
                                             << "库存数量";
}

// Un-approve computes the stock as posting does: a figure past the range
// stops it, naming the product and the figure, and nothing changes.
void TestDocumentUnapprove::resultBeyondTheRangeChangesNothing()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, line);
    QFETCH(QString, meanwhile);
    QFETCH(QString, named);
    TestDatabase t;
    addProduct(t, "A", "10 5 50");
    const QString dh = save(t, *kind, {line}, true);
    QVERIFY(!dh.isEmpty());
    t.exec(meanwhile);
    const QString before = databaseSnapshot(t);
    const DocumentChange out = DocumentUnapprove::run(t.db(), *kind, dh);
    QCOMPARE(out.status, DocumentChange::Status::Failed);
    // The refusal names the product by its ppgg, "A灯", followed by the figure the row gives.
    QCOMPARE(out.failure.message, StoredFigure::refusal("商品“A灯”的" + named));
    QCOMPARE(databaseSnapshot(t), before);
}

void TestDocumentUnapprove::reapprovedAfterUnapprovePostsAgain()
{
    TestDatabase t;
    addProduct(t, "A", "10 10 100");
    // Posting the 10 at 12 makes the row 20 11 220. Un-approve brings it back to 10 10 100 before
    // the document is approved again.
    const QString dh = save(t, DocumentKind::purchase(), {"A 10 12"}, true, "30");
    QVERIFY(DocumentUnapprove::run(t.db(), DocumentKind::purchase(), dh).done());
    DocumentSession s(t.db(), DocumentKind::purchase());
    const std::optional<DocumentHeader> h = s.resume(dh);
    QVERIFY(h);
    const auto out = s.save(*h, true, "系统管理员", Today);
    QVERIFY2(out.saved(), qPrintable(out.error));
    // Approving again posts the same line once more: 10 + 10 pieces and 100 + 120.
    QCOMPARE(figuresOf(t, "A"), QString("20 11.00 220.00"));
    // One row each in cgfx and fkfx. Approving again after un-approve does not leave a second
    // ledger or payment row.
    QCOMPARE(rowsOf(t, "cgfx", dh), 1);
    QCOMPARE(rowsOf(t, "fkfx", dh), 1);
}

void TestDocumentUnapprove::deleteKeepsStockAndPayments_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<bool>("approve");
    QTest::newRow("approved purchase") << &DocumentKind::purchase() << true;
    QTest::newRow("pending purchase") << &DocumentKind::purchase() << false;
    QTest::newRow("approved retail") << &DocumentKind::retail() << true;
    QTest::newRow("approved movement") << &DocumentKind::movement() << true;
}

void TestDocumentUnapprove::deleteKeepsStockAndPayments()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(bool, approve);
    TestDatabase t;
    addProduct(t, "A", "10 10 100");
    // The other document is approved with 10 paid. Its header, line and ledger rows must all
    // survive the delete.
    const QString other = save(t, *kind, {"A 1 10"}, true, "10");
    // Two lines under one number, approved or pending by the row, so the delete must take both
    // line rows.
    const QString dh = save(t, *kind, {"A 3 12", "A 1 12"}, approve, "10");
    const QString stock = figuresOf(t, "A");
    const int settlements = kind->hasMoney() ? t.count(kind->settlementTable) : 0;

    // A delete does not take back the stock an approved document posted, as the next checks show.
    const DocumentChange out = DocumentDeletion::run(t.db(), *kind, dh);
    QVERIFY(out.done());
    QCOMPARE(rowsOf(t, kind->headerTable, dh), 0);
    QCOMPARE(rowsOf(t, kind->lineTable, dh), 0);
    QCOMPARE(rowsOf(t, kind->ledgerTable, dh), 0);
    QCOMPARE(rowsOf(t, kind->headerTable, other), 1);
    QCOMPARE(rowsOf(t, kind->lineTable, other), 1);
    QCOMPARE(rowsOf(t, kind->ledgerTable, other), 1);
    // The figures after the delete match those read before it, whether the document had posted or
    // not.
    QCOMPARE(figuresOf(t, "A"), stock);
    if (kind->hasMoney())
        QCOMPARE(t.count(kind->settlementTable), settlements);
    // Unlike un-approve, a delete lists no product or settlement table.
    QCOMPARE(out.tables, (QStringList{kind->headerTable, kind->lineTable, kind->ledgerTable}));
}

void TestDocumentUnapprove::deleteOfAMissingNumberChangesNothing()
{
    TestDatabase t;
    // Lines left under a number without a header are not the deleter's to take.
    t.exec("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values ('CGD20260305001', 'dz', 'A', 'A灯', '个', 1, 1, 1)");
    const QString before = databaseSnapshot(t);
    // The header is missing, so the delete returns Gone and leaves the orphan line row in place.
    QCOMPARE(DocumentDeletion::run(t.db(), DocumentKind::purchase(), "CGD20260305001").status,
             DocumentChange::Status::Gone);
    QCOMPARE(databaseSnapshot(t), before);
}

void TestDocumentUnapprove::deletedNumberIsNotGivenAgain_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("kept");        // the table whose rows outlive the delete
    QTest::newRow("purchase, its payment") << &DocumentKind::purchase() << "fkfx";
    QTest::newRow("wholesale, its receipt") << &DocumentKind::wholesale() << "skfx";
    QTest::newRow("retail, its receipt") << &DocumentKind::retail() << "skfx";
}

// Approve with 200 paid, delete from the list (the payment stays), enter the
// next document of the day.
void TestDocumentUnapprove::deletedNumberIsNotGivenAgain()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, kept);
    TestDatabase t;
    addProduct(t, "A", "10 10 100");
    const QString first = save(t, *kind, {"A 1 500"}, true, "200", "华南灯饰厂");
    // The first document of the day ends in "001".
    QCOMPARE(first.right(3), QString("001"));
    QVERIFY(DocumentDeletion::run(t.db(), *kind, first).done());
    // Its settlement row outlives the delete, still under the deleted number.
    QCOMPARE(rowsOf(t, kept, first), 1);

    DocumentSession next(t.db(), *kind);
    const DocumentNumberer::Result r = next.start(Today);
    QVERIFY(r.ok());
    // The next number keeps the 11-character prefix and moves to "002", so "001" is not given to a
    // new document.
    QCOMPARE(r.number, first.left(11) + "002");
}

void TestDocumentUnapprove::reusedNumberKeepsPartnersApart_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::newRow("purchase") << &DocumentKind::purchase();
    QTest::newRow("wholesale") << &DocumentKind::wholesale();
    QTest::newRow("movement") << &DocumentKind::movement();
}

// A file where an older version gave a deleted document's number again, to
// another partner: each document's rows stay its own.
void TestDocumentUnapprove::reusedNumberKeepsPartnersApart()
{
    QFETCH(const DocumentKind *, kind);
    TestDatabase t;
    addProduct(t, "A", "10 10 100");
    // The old document is paid 200 by one partner. After deletion its settlement row stays under
    // the number.
    const QString oldNumber = save(t, *kind, {"A 1 500"}, true, "200", "华南灯饰厂");
    QVERIFY(DocumentDeletion::run(t.db(), *kind, oldNumber).done());
    // The deleted document's ledger rows as a file of that older version may
    // still hold them (a delete of an earlier version, or a number given twice).
    t.exec(QString("insert into %1 (dh, %2, txm, ppgg, dw, sl, jg, je, rq) "
                   "values (?, '华南灯饰厂', 'A', 'A灯', '个', 1, 500, 500, '2026-03-04')")
               .arg(kind->ledgerTable, kind->partyColumn), {oldNumber});
    // The new document has a different partner and nothing paid. Its rows are then moved onto the
    // old number.
    const QString newNumber = save(t, *kind, {"A 1 300"}, true, "0", "北方灯具厂");
    // After this loop, one number holds the new document's header and lines, ledger rows of both
    // partners, and the old partner's settlement.
    for (const QString &table : {kind->headerTable, kind->lineTable, kind->ledgerTable})
        t.exec(QString("update %1 set dh = ? where dh = ?").arg(table), {oldNumber, newNumber});
    // Reads the paid column and qk of the header now under the old number, so the text can be
    // compared before and after.
    const auto billOf = [&] {
        return kind->hasMoney() ? t.scalar(QString("select %1 || ' ' || qk from %2 where dh = ?")
                                               .arg(kind->paidColumn, kind->headerTable), {oldNumber}).toString()
                                : QString();
    };
    const QString bill = billOf();
    if (kind->hasMoney()) {
        // Taking the old payment off goes to no bill: the new one never saw it.
        SettlementBook book(t.db(), kind == &DocumentKind::purchase() ? SettlementKind::payment() : SettlementKind::receipt());
        // Finds the settlement row that survived the delete, the one the old partner paid.
        const qint64 id = t.scalar(QString("select id from %1 where dh = ?").arg(kind->settlementTable), {oldNumber}).toLongLong();
        Failure failure;
        // Un-approving that settlement must leave the new header's paid and qk as they were,
        // because the partner differs.
        QVERIFY(book.unapprove(id, &failure));
        QCOMPARE(billOf(), bill);
    }

    // Un-approving the new document takes only its own rows.
    QVERIFY(DocumentUnapprove::run(t.db(), *kind, oldNumber).done());
    // After un-approve only the old partner's ledger row is left under the number. The new
    // document's own row is gone.
    QCOMPARE(t.scalar(QString("select group_concat(%1) from %2 where dh = ?").arg(kind->partyColumn, kind->ledgerTable),
                      {oldNumber}).toString(), QString("华南灯饰厂"));
    if (kind->hasMoney())
        QCOMPARE(t.scalar(QString("select group_concat(%1) from %2 where dh = ?")
                              .arg(kind->partyColumn, kind->settlementTable), {oldNumber}).toString(),
                 QString("华南灯饰厂"));
    QCOMPARE(billOf(), bill);

    // Deleting it likewise leaves the other partner's rows.
    QVERIFY(DocumentDeletion::run(t.db(), *kind, oldNumber).done());
    // The delete removed the new document's header and lines and left the old partner's one ledger
    // row and one settlement row.
    QCOMPARE(rowsOf(t, kind->ledgerTable, oldNumber), 1);
    if (kind->hasMoney())
        QCOMPARE(rowsOf(t, kind->settlementTable, oldNumber), 1);
}

void TestDocumentUnapprove::resumedDocumentDeletedMeanwhileIsNotSavedOver()
{
    TestDatabase t;
    addProduct(t, "A", "10 10 100");
    // The document is saved pending, so it never posts to stock.
    const QString dh = save(t, DocumentKind::purchase(), {"A 2 5"}, false);
    DocumentSession form(t.db(), DocumentKind::purchase());
    std::optional<DocumentHeader> h = form.resume(dh);
    QVERIFY(h);
    // A falsy result from addLine means the line was added.
    QVERIFY(!form.addLine({"A", "A灯", "个", m("1"), m("5"), {}}));

    // Pending: the list cannot un-approve it, and the form still saves it.
    QCOMPARE(DocumentUnapprove::run(t.db(), DocumentKind::purchase(), dh).status,
             DocumentChange::Status::AlreadyPending);
    // Deleting a pending document is allowed while the form still has it open.
    QVERIFY(DocumentDeletion::run(t.db(), DocumentKind::purchase(), dh).done());
    const QString before = databaseSnapshot(t);
    // The form saves against a header that is no longer there. It must report Gone and write
    // nothing.
    const auto out = form.save(*h, true, "系统管理员", Today);
    QCOMPARE(out.status, DocumentSession::SaveOutcome::Status::Gone);
    QCOMPARE(out.error, DocumentSession::GoneMessage);
    QCOMPARE(databaseSnapshot(t), before);
    // Approval would have added 3 pieces. The stock still reads its starting figures.
    QCOMPARE(figuresOf(t, "A"), QString("10 10.00 100.00"));
}

QTEST_MAIN(TestDocumentUnapprove)
#include "tst_document_unapprove.moc"
