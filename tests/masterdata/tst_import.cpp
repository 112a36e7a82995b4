// Loading suppliers, customers, employees and products from Excel workbooks:
// the rules without windows, then the dialog as the lists open it.
// The workbooks under tests/masterdata/import/ come from tools/make_import_templates.py
// (xlwt, formulas without results) and (saved by LibreOffice, with formula
// results) tools/make_calc_workbooks.py.
#include "common/app_context.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "masterdata/import_dialog.h"
#include "masterdata/master_data_import.h"
#include "masterdata/partner_lists.h"
#include "masterdata/product_list.h"
#include "masterdata/xls_number_formats.h"
#include "masterdata/xls_sheet.h"
#include "scripted_dialogs.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void suppliersTwiceInsertOnce();
    void employeesArriveAsTyped();
    void progressCountsEverySheetRow();
    void productsByTheirRules();
    void productFiguresAsTheSheetHasThem_data();
    void productFiguresAsTheSheetHasThem();
    void formulasImportTheirResults();
    void formulaWithoutResultInsertsNothing();
    void loneHalfOfAPairRefusedNamingTheCell_data();
    void loneHalfOfAPairRefusedNamingTheCell();
    void numberCellsInTextColumnsAsShown();
    void sheet1ByLooseName_data();
    void sheet1ByLooseName();
    void manyStringsReadWhole();
    void refusedWorkbookInsertsNothing_data();
    void refusedWorkbookInsertsNothing();
    void failedStatementInsertsNothing();
    void shippedTemplates_data();
    void shippedTemplates();
    void numberTexts_data();
    void numberTexts();
    void storedValueNotItsFormat_data();
    void storedValueNotItsFormat();
    void columnNames();
    void dialogFromEachList_data();
    void dialogFromEachList();
    void dialogRefusals();
};

namespace {

QString fixture(const QString &name)
{
    return qEnvironmentVariable("JXC_SOURCE_DIR") + QStringLiteral("/tests/masterdata/import/") + name;
}

MasterDataImport::Result importInto(const TestDatabase &t, const ImportTarget &target, const QString &file,
                                    MasterDataImport::Counts *counts = nullptr)
{
    return MasterDataImport(t.db(), target).run(fixture(file), counts);
}

// The list as the menu opens it, with its 导入.
ListWindow *makeList(const QString &table, QSqlDatabase db, WindowHost *host)
{
    AppContext context;
    context.db = db;
    context.host = host;
    if (table == "sp")
        return ProductList::create(context);
    for (const MasterListConfig &c : {PartnerLists::suppliers(), PartnerLists::customers(), PartnerLists::employees()})
        if (c.table == table)
            return PartnerLists::create(c, context);
    return nullptr;
}

// A copy of the fixture `file` in the test's folder, its first `from` bytes made `to`.
QString patchedCopy(const TestDatabase &t, const QString &file, const QByteArray &from, const QByteArray &to)
{
    QFile source(fixture(file));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = source.readAll();
    const qsizetype at = bytes.indexOf(from);
    if (at < 0 || from.size() != to.size())
        return {};
    bytes.replace(at, from.size(), to);
    const QString path = t.dir() + "/patched.xls";
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
        return {};
    return path;
}

// A text as a workbook stores it, two bytes a character (UTF-16, low byte first).
QByteArray wide(const QString &text)
{
    QByteArray out;
    for (const QChar c : text)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}

QStringList rows(const TestDatabase &t, const QString &sql)
{
    QStringList out;
    QSqlQuery q = Database::exec(t.db(), sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

void TestImport::suppliersTwiceInsertOnce()
{
    TestDatabase t;
    t.exec("INSERT INTO ghs (mc) VALUES ('o''brien 灯具')");
    MasterDataImport::Counts counts;
    MasterDataImport::Result r = importInto(t, ImportTarget::suppliers(), "suppliers.xls", &counts);
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    // Blank names, a name already there (other case) and names repeated in the
    // sheet (blanks around) are skipped.
    QCOMPARE(counts.added, 2);
    QCOMPARE(counts.skipped, 5);
    QCOMPARE(rows(t, "SELECT mc || '|' || lxr || '|' || lxdh || '|' || yb || '|' || bz FROM ghs WHERE id > 1 ORDER BY id"),
             (QStringList{"光明灯饰|张三|13800138000|0012|", "欧普照明||0760-2233|528400|12.5"}));
    // Empty cells are empty text, never NULL.
    QCOMPARE(t.scalar("SELECT count(*) FROM ghs WHERE id > 1 AND (lxcz IS NULL OR yhmc IS NULL OR bz IS NULL)").toInt(), 0);

    r = importInto(t, ImportTarget::suppliers(), "suppliers.xls", &counts);
    QVERIFY(r.done());
    QCOMPARE(counts.added, 0);
    QCOMPARE(t.count("ghs"), 3);
}

void TestImport::progressCountsEverySheetRow()
{
    TestDatabase t;
    const std::optional<XlsSheet> sheet = XlsSheet::read(fixture("suppliers.xls"), "Sheet1", nullptr);
    QVERIFY(sheet);
    const int rowsToDo = sheet->rowCount() - 1;
    QList<QPair<int, int>> heard;
    const MasterDataImport::Result r = MasterDataImport(t.db(), ImportTarget::suppliers())
        .run(fixture("suppliers.xls"), nullptr, [&heard](int done, int total) { heard << qMakePair(done, total); });
    QVERIFY(r.done());
    // Rows done of rows to do, from none to all, a row at a time.
    QCOMPARE(heard.size(), rowsToDo + 1);
    for (int i = 0; i < heard.size(); ++i)
        QCOMPARE(heard.at(i), qMakePair(i, rowsToDo));
}

void TestImport::employeesArriveAsTyped()
{
    TestDatabase t;
    QVERIFY(importInto(t, ImportTarget::employees(), "employees.xls").done());
    QCOMPARE(rows(t, "SELECT xm || '|' || xb || '|' || dh || '|' || sfz || '|' || jbgz FROM yg ORDER BY id"),
             (QStringList{"李四|男|0012|11010519491231002X|3000.0", "王五|女||440101199001011234|1234.57",
                          "赵六|男|||0.0"}));
}

void TestImport::productsByTheirRules()
{
    TestDatabase t;
    const int before = t.count("sp");
    QVERIFY(importInto(t, ImportTarget::products(), "products.xls").done());
    // The second 水晶吊灯 in 盏 (other case, blanks) and the row without a name
    // are skipped; a missing code is made from the name; the figures are the
    // sheet's, an empty one 0.
    QCOMPARE(rows(t, QString("SELECT lb || '|' || txm || '|' || ppgg || '|' || dw || '|' || jj || '|' || kcsl || '|' "
                             "|| kcjg || '|' || kcje || '|' || jet || '|' || ms || '|' || bz FROM sp WHERE id > %1 "
                             "ORDER BY id").arg(before)),
             (QStringList{"吊灯|DD01|水晶吊灯|盏|100.0|2.0|100.0|999.0|0.05|K9水晶|",
                          "吊灯|SJDD|水晶吊灯|套|120.0|0.0|0.0|0.0|0.0||",
                          "吸顶灯|0012|圆形吸顶灯|个|35.555|10.0|35.5|0.0|0.0||新款"}));
    QVERIFY(importInto(t, ImportTarget::products(), "products.xls").done());
    QCOMPARE(t.count("sp"), before + 3);
}

void TestImport::productFiguresAsTheSheetHasThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("figures");  // code|jj|xjpf|xjls|kcsl|kcjg|kcje|slt|jet
    QTest::newRow("stock values and four decimals") << "products_stock_figures.xls"
        << QStringList{"BB|12.3456|15.0001|18.0|10.0|12.35|100.0|0.125|0.0525", "CC|20.0|30.0|40.0|3.0|33.33|100.0|0.0|0.0",
                       "SM|0.0049|0.0051|0.01|100.0|0.0049|0.49|0.0|0.0"};
    QTest::newRow("largest figures kept") << "products_largest_figures.xls"
        << QStringList{"BB|99999999999.99|0.0|0.0|-99999999999.99|1.0|99999999999.99|0.0|0.0"};
}

// The stock value is the sheet's, not the quantity times the unit cost, and
// no figure is cut to two decimals (0.0049 stays; a fifth decimal is rounded)
// nor held to the product form's typing limit.
void TestImport::productFiguresAsTheSheetHasThem()
{
    QFETCH(QString, file);
    QFETCH(QStringList, figures);
    TestDatabase t;
    const int before = t.count("sp");
    const MasterDataImport::Result r = importInto(t, ImportTarget::products(), file);
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    QCOMPARE(rows(t, QString("SELECT txm || '|' || jj || '|' || xjpf || '|' || xjls || '|' || kcsl || '|' || kcjg "
                             "|| '|' || kcje || '|' || slt || '|' || jet FROM sp WHERE id > %1 ORDER BY id").arg(before)),
             figures);
}

void TestImport::formulasImportTheirResults()
{
    // Prices, a code and a name worked out by formulas come in as the results the
    // workbook stores; its stock values are empty: 0.
    TestDatabase t;
    const int before = t.count("sp");
    MasterDataImport::Result r = importInto(t, ImportTarget::products(), "products_formulas.xls");
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    QCOMPARE(rows(t, QString("SELECT lb || '|' || txm || '|' || ppgg || '|' || dw || '|' || jj || '|' || xjpf || '|' "
                             "|| xjls || '|' || kcsl || '|' || kcjg || '|' || kcje || '|' || ms FROM sp WHERE id > %1 "
                             "ORDER BY id").arg(before)),
             (QStringList{"吊灯|DD01|水晶吊灯|盏|100.0|120.0|150.0|2.0|100.0|0.0|",
                          "吸顶灯|1023|圆形吸顶灯|个|35.5|42.6|71.0|10.0|35.0|0.0|新款"}));

    r = importInto(t, ImportTarget::employees(), "employees_formulas.xls");
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    QCOMPARE(rows(t, "SELECT xm || '|' || xb || '|' || dh || '|' || jbgz || '|' || sfz || '|' || bz FROM yg ORDER BY id"),
             (QStringList{"张三|男|0760-2233|3000.0||", "李四|女||1234.57|110101199001011234|2024-02-29"}));
}

void TestImport::formulaWithoutResultInsertsNothing()
{
    // The text result of row 2's name formula taken out of the workbook, as a
    // program that writes formulas without working them out leaves it.
    TestDatabase t;
    const QByteArray nameResult("\x07\x02\x07\x00\x02\x00\x01\x20\x5f\x09\x4e", 11);  // STRING "张三"
    QByteArray noRecord = nameResult;
    noRecord[0] = '\xff';  // a record type nobody reads
    const QString path = patchedCopy(t, "employees_formulas.xls", nameResult, noRecord);
    QVERIFY(!path.isEmpty());

    const MasterDataImport::Result r = MasterDataImport(t.db(), ImportTarget::employees()).run(path);
    QCOMPARE(r.refusal.value_or(QString()),
             QString("第2行，A列“姓名”：工作簿没有保存这个公式的计算结果，无法导入！"
                     "请用电子表格程序打开工作簿，重新计算并保存后再导入。"));
    QCOMPARE(t.count("yg"), 0);
}

void TestImport::loneHalfOfAPairRefusedNamingTheCell_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");   // its characters, one half of a pair alone among them
    QTest::addColumn<QString>("refusal");  // empty: imported as stored
    const QString broken = "：单元格的文字含有无效的字符，无法导入！请在电子表格程序中重新输入这个单元格后再导入。";
    const QString name = "第2行，A列“名称”" + broken;
    QTest::newRow("first half before a character") << "suppliers.xls" << "ghs" << "光明灯饰"
                                                   << QChar(0xD800) + QString("明灯饰") << name;
    QTest::newRow("second half alone") << "suppliers.xls" << "ghs" << "光明灯饰" << QChar(0xDC00) + QString("明灯饰") << name;
    QTest::newRow("first half last") << "suppliers.xls" << "ghs" << "光明灯饰" << QString("光明灯") + QChar(0xD800) << name;
    QTest::newRow("formula's text result") << "employees_formulas.xls" << "yg" << "张三" << QChar(0xD800) + QString("三")
                                           << "第2行，A列“姓名”" + broken;
    // Both halves, in order: the one character they make.
    QTest::newRow("a whole pair") << "suppliers.xls" << "ghs" << "光明灯饰" << QString(QChar(0xD800)) + QChar(0xDE01) + "灯饰" << "";
}

// A text holding half of a UTF-16 pair alone would be written as another
// character, the next one swallowed ("\uD800丁尾" as "𐈁尾"): the workbook is
// refused, naming the cell, and nothing is written.
void TestImport::loneHalfOfAPairRefusedNamingTheCell()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    TestDatabase t;
    const QString path = patchedCopy(t, file, wide(typed), wide(stored));
    QVERIFY(!path.isEmpty());
    const MasterDataImport::Result r = MasterDataImport(t.db(), *ImportTarget::forTable(table)).run(path);
    if (!refusal.isEmpty()) {
        QCOMPARE(r.refusal.value_or(QString()), refusal);
        QCOMPARE(t.count(table), 0);
        return;
    }
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    QCOMPARE(t.scalar("SELECT count(*) FROM ghs WHERE mc = ?", {stored}).toInt(), 1);
}

void TestImport::numberCellsInTextColumnsAsShown()
{
    // 15 digits are kept whole; the postcode keeps the zero its format 000000 shows.
    TestDatabase t;
    const MasterDataImport::Result r = importInto(t, ImportTarget::suppliers(), "suppliers_numbers_shown.xls");
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    QCOMPARE(rows(t, "SELECT mc || '|' || lxdh || '|' || yb || '|' || yhzh FROM ghs ORDER BY id"),
             (QStringList{"光明灯饰|13800138000|012345|622202123456789", "欧普照明|13800138001|528400|"}));
}

void TestImport::sheet1ByLooseName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("sheet1, after another sheet") << "suppliers_sheet1_lower.xls" << "光明灯饰";
    QTest::newRow("Sheet1 and a blank") << "suppliers_sheet1_blank.xls" << "欧普照明";
}

void TestImport::sheet1ByLooseName()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    TestDatabase t;
    const MasterDataImport::Result r = importInto(t, ImportTarget::suppliers(), file);
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    QCOMPARE(rows(t, "SELECT mc FROM ghs"), QStringList{name});
}

void TestImport::manyStringsReadWhole()
{
    // Past the 65,536th text of the workbook, texts of 6,000 characters and
    // texts shared with another sheet still come through whole.
    TestDatabase t;
    const MasterDataImport::Result r = importInto(t, ImportTarget::suppliers(), "suppliers_many_strings.xls");
    QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
    QCOMPARE(rows(t, "SELECT mc || '|' || lxr || '|' || length(bz) FROM ghs ORDER BY id"),
             (QStringList{"光明灯饰||6000", "欧普照明|n65999|0"}));
    QCOMPARE(t.scalar("SELECT bz FROM ghs WHERE mc = '光明灯饰'").toString(), QString(6000, QChar(u'长')));
}

void TestImport::refusedWorkbookInsertsNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad number in row 50") << "yg" << "employees_bad_row50.xls"
                                          << "第50行，G列“基本工资”：基本工资必须是数字！";
    QTest::newRow("blank sex") << "yg" << "employees_no_sex.xls" << "第2行，B列“性别”：性别不可为空！";
    QTest::newRow("blank unit") << "sp" << "products_no_unit.xls" << "第3行，D列“单位”：计量单位不可为空！";
    QTest::newRow("missing heading") << "ghs" << "suppliers_missing_heading.xls"
                                     << "工作表Sheet1的第一行缺少列标题“联系电话”。";
    QTest::newRow("other sheet") << "ghs" << "suppliers_wrong_sheet.xls" << "工作簿中没有名为“Sheet1”的工作表。";
    // Row 2 is fine: it is not written either.
    QTest::newRow("formula error") << "yg" << "employees_formula_error.xls"
                                   << "第3行，G列“基本工资”：单元格的值是错误值#DIV/0!，无法导入！";
    // Formulas written by a program that stores no results: a price of 0 or an
    // empty description would be wrong, and row 2 of the second is fine.
    const QString noResult = "：单元格的公式没有计算结果或结果为空，无法导入！请用电子表格程序打开工作簿，重新计算并保存后再导入；"
                             "结果本应为空的单元格，请删除其中的公式。";
    QTest::newRow("formula never worked out, number") << "sp" << "products_formula_uncalculated_number.xls"
                                                      << "第2行，F列“批发单价”" + noResult;
    QTest::newRow("formula never worked out, text") << "sp" << "products_formula_uncalculated_text.xls"
                                                    << "第3行，M列“商品描述”" + noResult;
    const QString hiddenDigits = "：数字超过15位有效数字，表格显示的不是它的全部数字，无法照原样导入！"
                                 "请将这一列设置为文本格式，重新输入后再导入。";
    QTest::newRow("18-digit identity number") << "yg" << "employees_18_digit_id.xls"
                                              << "第3行，H列“身份证编号”" + hiddenDigits;
    QTest::newRow("19-digit bank account") << "ghs" << "suppliers_19_digit_account.xls"
                                           << "第2行，H列“银行帐号”" + hiddenDigits;
    QTest::newRow("0.1+0.2 in a text column") << "ghs" << "suppliers_formula_tenths.xls"
                                              << "第2行，I列“备注”" + hiddenDigits;
    // A figure the shop cannot keep, however the sheet holds it.
    QTest::newRow("stock value past the stored range") << "sp" << "products_stock_value_out_of_range.xls"
                                                       << "第3行，J列“库存金额”：库存金额不可超过99999999999.99！";
    QTest::newRow("unit cost past any figure") << "sp" << "products_unit_cost_out_of_range.xls"
                                               << "第2行，I列“库存单价”：库存单价不可超过99999999999.99！";
    QTest::newRow("not a workbook") << "kh" << "" << "文件无法读取，请选择Excel 97-2003工作簿（*.xls）。";
    QTest::newRow("no such file") << "kh" << "none.xls" << "找不到源文件";
}

void TestImport::refusedWorkbookInsertsNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, file);
    QFETCH(QString, message);
    TestDatabase t;
    QString path = fixture(file);
    if (file.isEmpty()) {
        path = t.dir() + "/text.xls";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("名称,联系人\n光明灯饰,张三\n");
    }
    const int before = t.count(table);
    const MasterDataImport::Result r = MasterDataImport(t.db(), *ImportTarget::forTable(table)).run(path);
    QVERIFY(r.refusal);
    QVERIFY2(r.refusal->startsWith(message), qPrintable(*r.refusal));
    QVERIFY(r.failure.isEmpty());
    QCOMPARE(t.count(table), before);
}

void TestImport::failedStatementInsertsNothing()
{
    TestDatabase t;
    // The second row's insert fails in the database: the first one goes too.
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON ghs WHEN NEW.mc = '欧普照明' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const MasterDataImport::Result r = importInto(t, ImportTarget::suppliers(), "suppliers.xls");
    QVERIFY(!r.refusal);
    QVERIFY(r.failure.message.startsWith("数据库操作失败"));
    QCOMPARE(t.count("ghs"), 0);
    // The connection goes on serving.
    t.exec("DROP TRIGGER refuse");
    QVERIFY(importInto(t, ImportTarget::suppliers(), "suppliers.xls").done());
    QCOMPARE(t.count("ghs"), 3);
}

void TestImport::shippedTemplates_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("file");
    QTest::newRow("suppliers") << "ghs" << "厂商资料.xls";
    QTest::newRow("customers") << "kh" << "客户资料.xls";
    QTest::newRow("employees") << "yg" << "员工资料.xls";
    QTest::newRow("products") << "sp" << "商品资料.xls";
}

void TestImport::shippedTemplates()
{
    QFETCH(QString, table);
    QFETCH(QString, file);
    const ImportTarget target = *ImportTarget::forTable(table);
    // Beside the program, with the headings in row 1 of Sheet1.
    QCOMPARE(target.templatePath(), QCoreApplication::applicationDirPath() + "/数据导入模版/" + file);
    XlsSheet::Problem problem;
    const std::optional<XlsSheet> sheet = XlsSheet::read(target.templatePath(), "Sheet1", &problem);
    QVERIFY(sheet);
    QStringList headings;
    for (const ImportTarget::Column &c : target.columns)
        headings << c.heading;
    QCOMPARE(sheet->row(0), headings);
    QCOMPARE(sheet->rowCount(), 1);
    TestDatabase t;
    QVERIFY(MasterDataImport(t.db(), target).run(target.templatePath()).done());
}

void TestImport::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");
    QTest::newRow("phone") << 13800138000.0 << "13800138000" << true;
    QTest::newRow("rate") << 0.05 << "0.05" << true;
    QTest::newRow("negative") << -12.5 << "-12.5" << true;
    QTest::newRow("minus zero") << -0.0 << "0" << true;
    QTest::newRow("15 digits") << 999999999999999.0 << "999999999999999" << true;
    QTest::newRow("16 digits") << 1e15 << "1000000000000000" << false;
    QTest::newRow("18 digits cut to 15") << 110101199001011000.0 << "110101199001011000" << false;
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.3" << false;
    QTest::newRow("1.1 times 1.1") << 1.1 * 1.1 << "1.21" << false;
    QTest::newRow("small") << 0.000123 << "0.000123" << true;
}

void TestImport::numberTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(bool, exact);
    bool isExact = !exact;
    QCOMPARE(XlsNumberFormats::numberText(value, &isExact), text);
    QCOMPARE(isExact, exact);
}

void TestImport::storedValueNotItsFormat_data()
{
    QTest::addColumn<QString>("code");     // the cell's number format; empty: a built-in one
    QTest::addColumn<int>("builtIn");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << "" << 1 << 12.6 << "12.6";
    QTest::newRow("0.00") << "" << 2 << 12.345 << "12.345";
    QTest::newRow("#,##0") << "" << 3 << 1234567.5 << "1234567.5";
    QTest::newRow("0%") << "" << 9 << 0.5 << "0.5";
    QTest::newRow("0.0 of the workbook") << "0.0" << 0 << 3.14159 << "3.14159";
    QTest::newRow("currency of the workbook") << "\"¥\"#,##0.00" << 0 << 99.999 << "99.999";
    // Formats that say what the value is: a postcode's zeros, a date.
    QTest::newRow("000000") << "000000" << 0 << 528.0 << "000528";
    QTest::newRow("date") << "" << 14 << 45000.0 << "2023-03-15";
}

// A number cell reads as the value it stores, whatever its format shows.
void TestImport::storedValueNotItsFormat()
{
    QFETCH(QString, code);
    QFETCH(int, builtIn);
    QFETCH(double, value);
    QFETCH(QString, text);
    XlsNumberFormats formats;
    const quint16 id = code.isEmpty() ? quint16(builtIn) : quint16(164);
    if (!code.isEmpty())
        formats.addFormat(id, code);
    formats.addCellFormat(id);
    bool exact = false;
    QCOMPARE(formats.text(value, 0, &exact), text);
    QVERIFY(exact);
}

void TestImport::columnNames()
{
    QCOMPARE(XlsSheet::columnName(0), QString("A"));
    QCOMPARE(XlsSheet::columnName(25), QString("Z"));
    QCOMPARE(XlsSheet::columnName(26), QString("AA"));
    QCOMPARE(XlsSheet::columnName(27), QString("AB"));
}

void TestImport::dialogFromEachList_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("added");
    QTest::newRow("suppliers") << "ghs" << "导入厂商资料" << "厂商资料.xls" << "suppliers.xls" << 3;
    QTest::newRow("customers") << "kh" << "导入客户资料" << "客户资料.xls" << "customers_reordered.xls" << 1;
    QTest::newRow("employees") << "yg" << "导入员工资料" << "员工资料.xls" << "employees.xls" << 3;
    QTest::newRow("products") << "sp" << "导入商品资料" << "商品资料.xls" << "products.xls" << 3;
}

void TestImport::dialogFromEachList()
{
    QFETCH(QString, table);
    QFETCH(QString, caption);
    QFETCH(QString, templateFile);
    QFETCH(QString, file);
    QFETCH(int, added);
    TestDatabase t;
    ScriptedDialogs dialogs;
    QMdiArea area;
    WindowHost host(&area);
    QSignalSpy changed(&host, &WindowHost::dataChanged);
    const std::unique_ptr<ListWindow> list(makeList(table, t.db(), &host));
    list->show();
    const int before = list->grid()->rowCount();

    child<QToolButton>(list.get(), "SB33")->click();
    auto *dialog = list->findChild<ImportDialog *>("Fdr1");
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isActiveWindow());
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->templateEdit()->text(), QDir::toNativeSeparators(
                 QCoreApplication::applicationDirPath() + "/数据导入模版/" + templateFile));
    QVERIFY(dialog->templateEdit()->isReadOnly());
    QLineEdit *source = dialog->sourceEdit();
    QCOMPARE(QApplication::focusWidget(), source);

    // 打开模版 hands the template to the desktop.
    child<QToolButton>(dialog, "SpeedButton1")->click();
    QCOMPARE(dialogs.openedUrls, (QList<QUrl>{QUrl::fromLocalFile(dialog->target().templatePath())}));
    // Enter with no file chosen asks for one; Enter with one imports it.
    dialogs.fileNames.enqueue(fixture(file));
    QTest::keyClick(source, Qt::Key_Return);
    QCOMPARE(source->text(), QDir::toNativeSeparators(fixture(file)));
    QVERIFY(dialogs.shown.isEmpty());
    QTest::keyClick(source, Qt::Key_Return);
    QCOMPARE(dialogs.texts(), QStringList{"批量导入成功!"});
    QCOMPARE(dialogs.shown[0].caption, QString("提示"));
    QTRY_VERIFY(!list->findChild<ImportDialog *>("Fdr1"));
    // The list shows the new rows and their count; open windows hear of the table.
    QCOMPARE(list->grid()->rowCount(), before + added);
    QCOMPARE(child<QLabel>(list.get(), "HJ")->text(), QString("记录数：%1").arg(before + added));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toStringList(), QStringList{table});
}

void TestImport::dialogRefusals()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    const std::unique_ptr<ListWindow> owner(makeList("ghs", t.db(), nullptr));
    ListWindow *list = owner.get();
    list->show();
    child<QToolButton>(list, "SB33")->click();
    auto *dialog = list->findChild<ImportDialog *>("Fdr1");
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isActiveWindow());
    QLineEdit *source = dialog->sourceEdit();
    auto *importButton = child<QPushButton>(dialog, "BitBtn1");
    QCOMPARE(importButton->text(), QString("导入"));
    QCOMPARE(child<QPushButton>(dialog, "BitBtn2")->text(), QString("取消"));
    QCOMPARE(child<QPushButton>(dialog, "BitBtn2")->accessibleName(), QString("取消"));

    source->setText("   ");
    importButton->click();
    QCOMPARE(dialogs.lastText(), QString("导入源文件不可为空！"));
    QCOMPARE(dialogs.shown.last().icon, Dialogs::Icon::Information);
    // A cancelled file dialog leaves the field as it was.
    child<QToolButton>(dialog, "SpeedButton2")->click();
    QCOMPARE(source->text(), QString("   "));

    source->setText(fixture("suppliers_wrong_sheet.xls"));
    QTest::keyClick(source, Qt::Key_Return);
    QCOMPARE(dialogs.shown.last().caption, QString("警告"));
    QCOMPARE(dialogs.shown.last().icon, Dialogs::Icon::Warning);
    QCOMPARE(dialogs.lastText(), QString("批量导入失败!\n工作簿中没有名为“Sheet1”的工作表。"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(t.count("ghs"), 0);
    // A template the desktop cannot open says so.
    dialogs.urlsOpen = false;
    child<QToolButton>(dialog, "SpeedButton1")->click();
    QCOMPARE(dialogs.shown.last().caption, QString("警告"));
    // Esc is 取消.
    QTest::keyClick(source, Qt::Key_Escape);
    QTRY_VERIFY(!list->findChild<ImportDialog *>("Fdr1"));
    QCOMPARE(dialogs.shown.size(), 3);
}

QTEST_MAIN(TestImport)
#include "tst_import.moc"
