#include "common/database/database.h"
#include "common/lists/list_filter.h"
#include "common/widgets/record_writer.h"
#include "common/text_rule.h"
#include "documents/document_checks.h"
#include "documents/document_session.h"
#include "documents/stored_document.h"
#include "masterdata/code_list_store.h"
#include "masterdata/code_lists.h"
#include "masterdata/master_data_import.h"
#include "masterdata/partner_lists.h"
#include "masterdata/product_store.h"
#include "test_database.h"

#include <QtTest>

// Whatever staff type or import comes back exactly as typed: quotes, percent
// signs and underscores, backslashes, ten thousand characters, emoji and
// characters GBK cannot encode, in master data, documents, list conditions
// and imports. Control characters in one-line names are refused instead.
namespace {

// The same texts as tools/make_import_templates.py writes into suppliers_odd_text.xls.
QStringList oddTexts()
{
    return {
        QString::fromUtf8("O'Brien \"灯具\" ‘单’“双”"),
        QString::fromUtf8("100% 纯铜_灯"),
        QString::fromUtf8("C:\\灯具\\新 \\n"),
        QString::fromUtf8("💡灯泡😀👨‍👩‍👧"),
        QString::fromUtf8("한국어 𠮷 Œ ẞ"),
        QString::fromUtf8("灯A%'\\").repeated(2000),
    };
}

void addOddTexts()
{
    QTest::addColumn<QString>("text");
    const QStringList texts = oddTexts();
    const char *names[] = {"quotes", "percent and underscore", "backslashes", "emoji", "not in GBK", "10000 characters"};
    for (int i = 0; i < texts.size(); ++i)
        QTest::newRow(names[i]) << texts[i];
}

QString at(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    return Database::scalar(db, sql, values).toString();
}

} // namespace

class TestTextRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void textsAreWhatTheyClaim();
    void masterData_data() { addOddTexts(); }
    void masterData();
    void document_data() { addOddTexts(); }
    void document();
    void listCondition_data() { addOddTexts(); }
    void listCondition();
    void import();
    void controlCharactersInNamesAreRefused_data();
    void controlCharactersInNamesAreRefused();
};

void TestTextRoundTrip::textsAreWhatTheyClaim()
{
    const QStringList texts = oddTexts();
    QCOMPARE(texts.last().size(), 10000);
    // Hangul syllables and U+1E9E are in no GBK table; U+20BB7 lies outside the BMP.
    QVERIFY(texts[4].contains(QChar(0xD55C)) && texts[4].contains(QChar(0x1E9E)));
    for (const QString &t : texts)
        QVERIFY(!TextRule::hasControlCharacter(t));
}

void TestTextRoundTrip::masterData()
{
    QFETCH(QString, text);
    TestDatabase t;
    // A supplier: every text field.
    RecordWriter suppliers(t.db(), PartnerLists::suppliers().record);
    qint64 id = 0;
    QVERIFY(!suppliers.insert({text, text, text, text, text, "", text, text, text}, &id));
    const QSqlRecord r = suppliers.read(id);
    for (const char *column : {"mc", "lxr", "lxdh", "lxdz", "lxcz", "yhmc", "yhzh", "bz"})
        QVERIFY2(r.value(column).toString() == text, column);
    // The name is found again as the uniqueness test looks for it.
    QVERIFY(suppliers.isTaken({text}));

    // A product: name, code, unit, category, description and remark.
    ProductStore products(t.db());
    ProductStore::Texts p = ProductStore::blank();
    for (const ProductStore::Field f : {ProductStore::Lb, ProductStore::Ppgg, ProductStore::Txm, ProductStore::Dw,
                                        ProductStore::Ms, ProductStore::Bz})
        p[f] = text;
    QVERIFY(!products.insert(p, &id));
    const std::optional<ProductStore::Texts> back = products.read(id);
    QVERIFY(back);
    for (const ProductStore::Field f : {ProductStore::Lb, ProductStore::Ppgg, ProductStore::Txm, ProductStore::Dw,
                                        ProductStore::Ms, ProductStore::Bz})
        QCOMPARE((*back)[f], text);

    // A category.
    QVERIFY(!CodeListStore(t.db(), CodeLists::categories()).add(text, {}, &id));
    QCOMPARE(at(t.db(), "select lb from lb where id = ?", {id}), text);
}

void TestTextRoundTrip::document()
{
    QFETCH(QString, text);
    TestDatabase t;
    t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values (?, ?, ?, ?, 10, 2, 20)", {text, text, text, text});
    // A retail sale to a customer typed freely, its line naming that product.
    DocumentSession session(t.db(), DocumentKind::retail());
    QVERIFY(session.start(QDate(2026, 3, 5)).ok());
    QVERIFY(!session.addLine({text, text, text, Quantity::fromInt(3), Money::fromInt(5), Money::fromInt(2)}));
    DocumentHeader h;
    h.rq = QDate(2026, 3, 5);
    h.jsr = text;
    h.party = text;
    h.bz = text;
    h.paid = Money::fromInt(15);
    const DocumentSession::SaveOutcome out = session.save(h, true, "系统管理员", QDate(2026, 3, 5));
    QVERIFY2(out.saved(), qPrintable(out.failure.message + out.error));

    const std::optional<StoredDocument> doc = StoredDocument::read(t.db(), DocumentKind::retail(), out.savedNumber);
    QVERIFY(doc);
    QCOMPARE(doc->header.party, text);
    QCOMPARE(doc->header.bz, text);
    QCOMPARE(doc->header.jsr, text);
    QCOMPARE(doc->lines.size(), 1);
    QCOMPARE(doc->lines[0].ppgg, text);
    QCOMPARE(at(t.db(), "select kh from xsfx where dh = ?", {out.savedNumber}), text);
    QCOMPARE(at(t.db(), "select kh from skfx where dh = ?", {out.savedNumber}), text);
    // The posting found the product by its text, not a look-alike.
    QCOMPARE(t.scalar("select kcsl from sp").toDouble(), 7.0);
    QCOMPARE(t.count("sp"), 1);
}

void TestTextRoundTrip::listCondition()
{
    QFETCH(QString, text);
    TestDatabase t;
    t.exec("insert into ghs (mc, bz) values (?, ?)", {text, text});
    t.exec("insert into ghs (mc, bz) values ('光明灯具厂', '')");
    // Typed whole or in part (whole characters: an emoji is two UTF-16 units), the text finds its row.
    const QList<uint> characters = text.toUcs4();
    const QString firstHalf = QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), characters.size() / 2);
    const QString fromSecond = QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()) + 1, characters.size() - 1);
    for (const QString &typed : {text, firstHalf, fromSecond}) {
        ListFilter f;
        f.addLike("mc", typed);
        f.addLikeAny({"bz", "mc"}, typed);
        QSqlQuery q = Database::exec(t.db(), "select mc from ghs" + f.whereClause(), f.values);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), text);
    }
}

// Each text as a supplier's name (numbered), contact and remark.
static QStringList importedTexts(const QString &workbook, const QStringList &texts)
{
    TestDatabase t;
    const QString path = qEnvironmentVariable("JXC_SOURCE_DIR") + "/tests/masterdata/import/" + workbook;
    const MasterDataImport::Result r = MasterDataImport(t.db(), ImportTarget::suppliers()).run(path);
    QStringList missing;
    if (!r.done())
        return {r.refusal.value_or(r.failure.message)};
    for (int n = 0; n < texts.size(); ++n) {
        const QString name = QString::number(n) + ' ' + texts[n];
        if (!Database::exists(t.db(), "select 1 from ghs where mc = ? and lxr = ? and bz = ?", {name, texts[n], texts[n]}))
            missing << name.left(40);
    }
    return missing;
}

void TestTextRoundTrip::import()
{
    QStringList texts = oddTexts();
    texts.last() = QString::fromUtf8("灯A%'\\").repeated(799);
    QStringList missing = importedTexts("suppliers_odd_text.xls", texts);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    // Ten thousand characters run over several of the workbook's string records.
    missing = importedTexts("suppliers_10000_characters.xls", oddTexts().mid(5));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));

    // Long texts, on Sheet1 or on another sheet, come through whole.
    TestDatabase t;
    const QString folder = qEnvironmentVariable("JXC_SOURCE_DIR") + "/tests/masterdata/import/";
    MasterDataImport::Result r = MasterDataImport(t.db(), ImportTarget::suppliers()).run(folder + "suppliers_5000_characters.xls");
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    r = MasterDataImport(t.db(), ImportTarget::suppliers()).run(folder + "suppliers_long_text_elsewhere.xls");
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    QCOMPARE(at(t.db(), "select group_concat(mc, '|') from (select mc from ghs order by id)"),
             QString(5000, QChar(u'灯')) + QString::fromUtf8("|光明灯饰"));
}

void TestTextRoundTrip::controlCharactersInNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("tab") << "吊灯\tA";
    QTest::newRow("line break") << "吊灯\nA";
    QTest::newRow("escape") << QString("吊灯") + QChar(0x1b) + "[31m";
    QTest::newRow("delete") << QString("吊灯") + QChar(0x7f);
    QTest::newRow("C1 next line") << QString("吊灯") + QChar(0x85) + "A";
    QTest::newRow("line separator") << QString("吊灯") + QChar(0x2028) + "A";
    // Invisible: each of these shows as 台灯.
    QTest::newRow("zero-width space") << QString("台") + QChar(0x200b) + "灯";
    QTest::newRow("byte order mark") << QString(QChar(0xfeff)) + "台灯";
    QTest::newRow("right-to-left override") << QString("台灯") + QChar(0x202e);
    QTest::newRow("word joiner") << QString("台") + QChar(0x2060) + "灯";
    // The joiner of an emoji family joins nothing here.
    QTest::newRow("zero-width joiner") << QString("台") + QChar(0x200d) + "灯";
}

void TestTextRoundTrip::controlCharactersInNamesAreRefused()
{
    QFETCH(QString, name);
    TestDatabase t;
    const std::optional<RecordWriter::Refusal> supplier =
        RecordWriter(t.db(), PartnerLists::suppliers().record).insert({name}, nullptr);
    QVERIFY(supplier);
    QCOMPARE(supplier->text, QString("名称不可包含控制字符！"));
    QCOMPARE(supplier->field, 0);

    ProductStore::Texts p = ProductStore::blank();
    p[ProductStore::Lb] = "灯具";
    p[ProductStore::Ppgg] = name;
    p[ProductStore::Txm] = "DD";
    p[ProductStore::Dw] = "个";
    const std::optional<ProductStore::Refusal> product = ProductStore(t.db()).insert(p, nullptr);
    QVERIFY(product);
    QCOMPARE(product->text, ProductStore::label(ProductStore::Ppgg) + "不可包含控制字符！");

    QCOMPARE(CodeListStore(t.db(), CodeLists::units()).add(name), CodeListStore::Refusal::ControlCharacter);

    DocumentHeader h;
    h.rq = QDate(2026, 3, 5);
    h.jsr = "张三";
    h.party = name;
    const std::optional<CheckFailure> party =
        DocumentChecks::check(DocumentKind::retail(), h, 1, DocumentChecks::Purpose::Close);
    QVERIFY(party);
    QCOMPARE(party->message, QString("客户不可包含控制字符！"));
    QCOMPARE(party->field, QString("kh"));

    QCOMPARE(t.count("ghs") + t.count("sp") + t.count("dw"), 0);
    // Elsewhere than in a name, the same text is kept: a remark is free text.
    QVERIFY(!RecordWriter(t.db(), PartnerLists::suppliers().record)
                 .insert({"光明灯具厂", "", "", "", "", "", "", "", name}, nullptr));
}

QTEST_MAIN(TestTextRoundTrip)
#include "tst_text_round_trip.moc"
