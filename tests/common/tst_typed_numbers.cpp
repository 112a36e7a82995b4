#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "common/money.h"
#include "common/widgets/record_writer.h"
#include "common/widgets/typed_figure.h"
#include "common/widgets/typing_validator.h"
#include "documents/decimal_text.h"
#include "documents/document_checks.h"
#include "documents/document_session.h"
#include "masterdata/partner_lists.h"
#include "masterdata/product_store.h"
#include "read_back.h"
#include "settlement/income_expense_book.h"
#include "settlement/settlement_book.h"
#include "test_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>

// Typed numbers, property by property over many seeded random texts: nothing
// crashes, and a value the typing rules let through is stored and read back
// as exactly what the field showed after its two-decimal cut.
namespace {

const quint32 Seed = 20261212;
const int Rounds = 20000;

// Mostly number-like texts, with the slips people make: blanks, a second
// point or sign, long runs of digits, look-alike characters, letters, emoji.
QString randomText(QRandomGenerator &rng)
{
    static const QStringList odd{" ", ".", "-", "+", ",", "e", "E", "１", "．", "−", "😀", "x", "\t", "0", "00"};
    QString t;
    if (rng.bounded(4) == 0)
        t += QLatin1Char('-');
    const int whole = int(rng.bounded(rng.bounded(5) == 0 ? 25 : 12));
    for (int i = 0; i < whole; ++i)
        t += QChar('0' + int(rng.bounded(10)));
    if (rng.bounded(3)) {
        t += QLatin1Char('.');
        const int decimals = int(rng.bounded(7));
        for (int i = 0; i < decimals; ++i)
            t += QChar('0' + int(rng.bounded(10)));
    }
    if (rng.bounded(6) == 0)
        t.insert(int(rng.bounded(t.size() + 1)), odd[rng.bounded(odd.size())]);
    return t;
}

// What a REAL column gives back for a value the program binds.
Money stored(const QSqlDatabase &db, const QVariant &bound)
{
    Database::exec(db, "delete from probe");
    Database::exec(db, "insert into probe (v) values (?)", {bound});
    return readBack(Database::scalar(db, "select v from probe"));
}

} // namespace

class TestTypedNumbers : public QObject {
    Q_OBJECT
private slots:
    void textsNeverCrashAndAgree();
    void documentFieldShowsWhatIsStored();
    void recordFieldShowsWhatIsStored();
    void documentLineShowsWhatIsStored();
    void tooManyDigitsAreRefused();
    void roundingPastNineDigitsIsRefused_data();
    void roundingPastNineDigitsIsRefused();
    void formattedValuesParseBack();
};

void TestTypedNumbers::textsNeverCrashAndAgree()
{
    QRandomGenerator rng(Seed);
    for (int i = 0; i < Rounds; ++i) {
        const QString t = randomText(rng);
        Money m;
        const bool parsed = Money::tryParse(t, &m);
        QCOMPARE(Money::isNumber(t), parsed);
        // A number the record checks accept is one the parser reads.
        if (RecordWriter::isNumberText(t))
            QVERIFY2(parsed, qPrintable(t));
        // Parsing never turns a negative text positive or the other way (no wrap-around).
        if (parsed && !m.isZero())
            QVERIFY2(m.isNegative() == t.trimmed().startsWith('-'), qPrintable(t));
        const QString cut = RecordWriter::roundedDecimalText(t);
        if (cut != t)
            QVERIFY2(Money::isNumber(cut), qPrintable(t));
    }
}

// The document, settlement and stock dialogs: the typing rule, the cut when
// the field is left, the value bound as the program binds it.
void TestTypedNumbers::documentFieldShowsWhatIsStored()
{
    TestDatabase t;
    t.exec("create temp table probe (v REAL)");
    QRandomGenerator rng(Seed + 1);
    QLineEdit edit;
    TypingValidator::figure(&edit, true);
    int accepted = 0;
    for (int i = 0; i < Rounds / 4; ++i) {
        const QString typed = randomText(rng);
        QString probe = typed;
        int pos = 0;
        if (edit.validator()->validate(probe, pos) != QValidator::Acceptable)
            continue;
        ++accepted;
        edit.setText(typed);
        DecimalText::cut(&edit, true);
        const QString shown = edit.text();
        const Money value = Money::parse(shown);
        const Money back = stored(t.db(), StoredFigure::bind(value));
        QVERIFY2(back == value.round2(), qPrintable(typed + " -> " + shown + " -> " + back.toString2()));
        QVERIFY2(back.toString2() == value.toString2(), qPrintable(typed));
        // What the field shows is the number kept, unless it was never cut (two decimals or fewer).
        if (!shown.contains('.') || shown.size() - shown.indexOf('.') <= 3)
            QVERIFY2(back == value, qPrintable(typed + " -> " + shown + " -> " + back.toString2()));
    }
    QVERIFY(accepted > Rounds / 10);
}

// The record dialogs and the import: the typing validator, the checks, the
// "0.00" rewrite and the value written.
void TestTypedNumbers::recordFieldShowsWhatIsStored()
{
    TestDatabase t;
    t.exec("create temp table probe (v REAL)");
    QRandomGenerator rng(Seed + 2);
    TypingValidator validator(TypingValidator::Chars::Decimal, 0);
    int written = 0;
    for (int i = 0; i < Rounds / 4; ++i) {
        QString typed = randomText(rng);
        int pos = 0;
        const bool typeable = validator.validate(typed, pos) == QValidator::Acceptable;
        if (!RecordWriter::isNumberText(typed))
            continue;   // refused with "…必须是数字！"
        const QString shown = RecordWriter::roundedDecimalText(typed);
        if (!typeable)
            continue;   // only the import brings these, and its checks are the same
        const Money back = stored(t.db(), StoredFigure::bind(Money::parse(shown)));
        ++written;
        QVERIFY2(back.toString2() == Money::parse(shown).toString2(), qPrintable(typed + " -> " + back.toString2()));
        QVERIFY2(back == Money::parse(shown).round2(), qPrintable(typed));
    }
    QVERIFY(written > Rounds / 20);
}

// Quantity x price: a line is refused when its amount would not fit, and
// otherwise keeps exactly the amount shown.
void TestTypedNumbers::documentLineShowsWhatIsStored()
{
    TestDatabase t;
    t.exec("PRAGMA synchronous = OFF");   // hundreds of single-statement writes
    QRandomGenerator rng(Seed + 4);
    DocumentSession session(t.db(), DocumentKind::purchase());
    QVERIFY(session.start(QDate(2026, 3, 5)).ok());
    int added = 0, refused = 0;
    for (int i = 0; i < 400; ++i) {
        QString sl = randomText(rng), jg = randomText(rng).remove('-');
        int pos = 0;
        const TypingValidator signedOnly(TypingValidator::Chars::SignedDecimal, 0),
            unsignedOnly(TypingValidator::Chars::Decimal, 0);
        if (signedOnly.validate(sl, pos) != QValidator::Acceptable || unsignedOnly.validate(jg, pos) != QValidator::Acceptable)
            continue;
        const Quantity q = Money::parse(sl).round2();
        const Money p = Money::parse(jg).round2();
        const std::optional<CheckFailure> no = session.addLine({"X", "灯", "个", Money::parse(sl), Money::parse(jg), Money()});
        if (no) {
            const QString why = no->message;
            QVERIFY2(why == DocumentSession::ZeroQuantityMessage
                         || (why == "数量不可超过999999999.99！" && !TypedFigure::fits(q))
                         || (why == "单价不可超过999999999.99！" && TypedFigure::fits(q) && !TypedFigure::fits(p))
                         || (why == DocumentSession::AmountTooLargeMessage && TypedFigure::fits(q) && TypedFigure::fits(p)
                             && !TypedFigure::productFits(q, p)),
                     qPrintable(sl + " x " + jg + ": " + why));
            ++refused;
            continue;
        }
        ++added;
        const DocumentLine line = session.lines().last();
        QCOMPARE(line.sl, q);
        QCOMPARE(line.jg, p);
        QVERIFY2(line.je == q.times(p).value().round2(), qPrintable(sl + " x " + jg + " = " + line.je.toString2()));
        session.deleteLine(line.id);
    }
    QVERIFY(added > 50);
    QVERIFY(refused > 5);
}

void TestTypedNumbers::tooManyDigitsAreRefused()
{
    TestDatabase t;
    // Texts that bypass typing (an import, a paste the validator would refuse).
    RecordWriter employees(t.db(), PartnerLists::employees().record);
    const std::optional<RecordWriter::Refusal> salary =
        employees.insert({"张三", "男", "", "", "", "", "1234567890", "", ""}, nullptr);
    QVERIFY(salary);
    QCOMPARE(salary->text, QString("基本工资不可超过999999999.99！"));
    QVERIFY(!employees.insert({"张三", "男", "", "", "", "", "999999999.99", "", ""}, nullptr));

    ProductStore products(t.db());
    ProductStore::Texts p = ProductStore::blank();
    p[ProductStore::Lb] = "灯具";
    p[ProductStore::Ppgg] = "吊灯";
    p[ProductStore::Txm] = "DD";
    p[ProductStore::Dw] = "个";
    p[ProductStore::Kcsl] = "100000";
    p[ProductStore::Kcjg] = "100000";
    const std::optional<ProductStore::Refusal> value = products.insert(p, nullptr);
    QVERIFY(value);
    QCOMPARE(value->text, ProductStore::StockValueTooLargeMessage);
    QCOMPARE(t.count("sp"), 0);

    // Typing stops at nine digits before the point.
    TypingValidator validator(TypingValidator::Chars::Decimal, 0);
    QString nine = "123456789.125", ten = "1234567890";
    int pos = 0;
    QCOMPARE(validator.validate(nine, pos), QValidator::Acceptable);
    QCOMPARE(validator.validate(ten, pos), QValidator::Invalid);
    const TypingValidator signedDecimal(TypingValidator::Chars::SignedDecimal, 0);
    QString negativeNine = "-123456789.5", negativeTen = "-1234567890";
    QCOMPARE(signedDecimal.validate(negativeNine, pos), QValidator::Acceptable);
    QCOMPARE(signedDecimal.validate(negativeTen, pos), QValidator::Invalid);
}

// "999999999.999" has nine digits before its point, as typing allows, but is
// written 1000000000.00: every amount input rounds first, then refuses it.
void TestTypedNumbers::roundingPastNineDigitsIsRefused_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString over = "999999999.999";
    QTest::newRow("payment") << "payment" << over << "本次付款不可超过999999999.99！";
    QTest::newRow("receipt") << "receipt" << over << "本次收款不可超过999999999.99！";
    QTest::newRow("payment, negative") << "payment" << "-999999999.995" << "本次付款不可超过999999999.99！";
    QTest::newRow("other income or expense") << "income" << over << "金额不可超过999999999.99！";
    QTest::newRow("product price") << "product" << over << "采购单价不可超过999999999.99！";
    QTest::newRow("employee salary") << "employee" << over << "基本工资不可超过999999999.99！";
    QTest::newRow("document rounding-off") << "yhe" << over << "抹零额不可超过999999999.99！";
    QTest::newRow("purchase paid") << "sfe" << over << "实付额不可超过999999999.99！";
    QTest::newRow("line quantity") << "sl" << over << "数量不可超过999999999.99！";
    QTest::newRow("line price") << "jg" << over << "单价不可超过999999999.99！";
    // 1.59 x 628930817.61 = 999999999.9999, written 1000000000.00.
    QTest::newRow("line amount") << "je" << "628930817.61" << "金额不可超过999999999.99！";
    // The largest that rounds to nine digits still passes everywhere.
    for (const char *input : {"payment", "receipt", "income", "product", "employee", "yhe", "sfe", "sl", "jg"})
        QTest::newRow(qPrintable(QString(input) + ", 999999999.994")) << input << "999999999.994" << "";
}

void TestTypedNumbers::roundingPastNineDigitsIsRefused()
{
    QFETCH(QString, input);
    QFETCH(QString, typed);
    TestDatabase t;
    std::optional<QString> refused;
    if (input == "payment" || input == "receipt") {
        const SettlementKind &kind = input == "payment" ? SettlementKind::payment() : SettlementKind::receipt();
        SettlementEntry e;
        if (const auto r = SettlementBook::check(kind, {QDate(2026, 3, 5), "CGD20260305001", "光明", Money::parse("30"), typed, "张三", ""}, &e))
            refused = r->message;
    } else if (input == "income") {
        IncomeExpenseEntry e;
        if (const auto r = IncomeExpenseBook::check({QDate(2026, 3, 5), "收入", "房租", typed, "张三", ""}, &e))
            refused = r->message;
    } else if (input == "product") {
        ProductStore::Texts p = ProductStore::blank();
        p[ProductStore::Lb] = "灯具";
        p[ProductStore::Ppgg] = "吊灯";
        p[ProductStore::Txm] = "DD";
        p[ProductStore::Dw] = "个";
        p[ProductStore::Jj] = typed;
        if (const auto r = ProductStore(t.db()).check(p))
            refused = r->text;
    } else if (input == "employee") {
        if (const auto r = RecordWriter(t.db(), PartnerLists::employees().record)
                               .check({"张三", "男", "", "", "", "", typed, "", ""}))
            refused = r->text;
    } else if (input == "yhe" || input == "sfe") {
        // A document of two billion: only the nine-digit rule stands in the way.
        DocumentHeader h{QDate(2026, 3, 5), "张三", "光明", "", Money::parse("2"), Money::parse("2000000000"),
                         {}, {}, {}};
        (input == "yhe" ? h.yhe : h.paid) = Money::parse(typed);
        h.payable = h.hjje.minus(h.yhe).value();
        if (const auto r = DocumentChecks::check(DocumentKind::purchase(), h, 1, DocumentChecks::Purpose::Close))
            refused = r->message;
    } else {
        DocumentSession session(t.db(), DocumentKind::purchase());
        QVERIFY(session.start(QDate(2026, 3, 5)).ok());
        const Money one = input == "je" ? Money::parse("1.59") : Money::fromInt(1);
        const Money value = Money::parse(typed);
        if (const auto r = session.addLine({"X", "灯", "个", input == "sl" ? value : one, input == "sl" ? one : value, {}}))
            refused = r->message;
    }
    QTEST(refused.value_or(QString()), "message");
}

void TestTypedNumbers::formattedValuesParseBack()
{
    QRandomGenerator rng(Seed + 3);
    for (int i = 0; i < Rounds; ++i) {
        const qint64 raw = qint64(rng.bounded(Q_INT64_C(20000000000000))) - Q_INT64_C(10000000000000);
        const Money m = Money::fromRaw(raw);
        QCOMPARE(Money::parse(m.toShortString()), m);
        QCOMPARE(Money::parse(m.toString2()), m.round2());
        QCOMPARE(Money::parse(m.toString2()).toString2(), m.toString2());
    }
}

QTEST_MAIN(TestTypedNumbers)
#include "tst_typed_numbers.moc"
