// The supplier, customer and employee windows, driven through their objectNames and keys.
#include "common/app_context.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/lists/master_list.h"
#include "common/lists/query_dialog.h"
#include "common/widgets/record_dialog.h"
#include "common/widgets/window_host.h"
#include "grid_clicks.h"
#include "masterdata/partner_lists.h"
#include "printed_rows.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// Qt Test case whose private slots each run as one test; each slot ending in _data fills the row
// table for the slot of the same name, and every test builds its own TestDatabase, so no rows
// carry over from one test to the next.
class TestPartnerLists : public QObject {
    Q_OBJECT
private slots:
    void frameLayout_data();
    void frameLayout();
    void titleClicks();
    void addKeepsDialogOpenAndCounts();
    void addedRowStaysInView();
    void addRefusesBlankedDuplicate();
    void modifyClosesAndMayDuplicate();
    void postcodeLimit();
    void deleteLastRow();
    void closedListGuards_data();
    void closedListGuards();
    void queryWithQuote();
    void employeeDialog();
    void employeeQueryBySex();
    void printAndExport();
    void gridKeys();
    void menuOpensOneInstance();
    void pickerAddDialog();
};

namespace {

// Seeds three suppliers in entry order: the doubled quote in the second is one quote in the stored
// name and its postcode is empty, while the third holds a 7-digit postcode, one more digit than
// the dialog lets anyone type.
void addSuppliers(const TestDatabase &t)
{
    t.exec("INSERT INTO ghs (mc, lxr, lxdh, lxdz, yb) VALUES "
           "('光明灯饰', '张三', '0760-1', '古镇', '528421'),"
           "('O''Neil Lighting', 'Tom', '020-2', '广州', ''),"
           "('华艺照明', '李四', '0760-3', '小榄', '1234567')");
}

// Reads the texts of column c from the grid's model, so the list follows the rows in the order and
// filter currently shown.
QStringList column(ListWindow &list, int c)
{
    return columnTexts(list.grid()->model(), c);
}

// A master-data list as the menu opens it, without a host.
struct MasterListWindow : ListWindow {
    // The base is built from the spec derived from the config parameter, because the member below
    // is only initialised after the base.
    MasterListWindow(const MasterListConfig &config, const QSqlDatabase &db)
        : ListWindow(MasterList::spec(config), db), config(config) {}
    // Kept so tests can reach the column widths and the record layout, as postcodeLimit does to
    // build a RecordDialog without the list.
    MasterListConfig config;
};

void click(ListWindow &list, const char *button)
{
    child<QToolButton>(&list, button)->click();
}

QLineEdit *edit(QWidget *dialog, const char *name)
{
    return child<QLineEdit>(dialog, name);
}

} // namespace

// Each row gives the table, the window caption, the header titles in order and the objectName of
// the first popup-menu action; the table also picks the config and the name column in frameLayout.
void TestPartnerLists::frameLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("popup");
    QTest::newRow("suppliers") << "ghs" << "厂商资料"
        << QStringList{"名称", "联系人", "联系电话", "传真号码", "联系地址", "邮政编码", "开户银行", "银行帐号", "备注"}
        << "N2";
    QTest::newRow("customers") << "kh" << "客户资料"
        << QStringList{"名称", "联系人", "联系电话", "传真号码", "联系地址", "邮政编码", "开户银行", "银行帐号", "备注"}
        << "N1";
    QTest::newRow("employees") << "yg" << "员工资料"
        << QStringList{"姓名", "性别", "职务", "部门", "联系电话", "住址", "基本工资", "身份证编号", "备注"}
        << "N1";
}

void TestPartnerLists::frameLayout()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QStringList, titles);
    QFETCH(QString, popup);
    TestDatabase t;
    // Any kind other than ghs or kh falls through to the employee config.
    const MasterListConfig config = kind == "ghs" ? PartnerLists::suppliers()
                                  : kind == "kh"  ? PartnerLists::customers()
                                                  : PartnerLists::employees();
    // Employees keep their name in xm, the others in mc; for "kh" this runs INSERT INTO kh (mc)
    // VALUES ('甲'), ('乙').
    t.exec(QString("INSERT INTO %1 (%2) VALUES ('甲'), ('乙')").arg(kind, kind == "yg" ? "xm" : "mc"));
    MasterListWindow list(config, t.db());
    QCOMPARE(list.windowTitle(), caption);
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：2"));
    // Left to right in this order, as laid out on screen.
    list.show();
    // Button x positions only settle once the window is shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QStringList captions;
    // Starting at -1 lets the first button sit at x 0; each later button must lie strictly right
    // of the one before.
    int x = -1;
    for (const char *b : {"SB33", "SB44", "SB55", "SB66", "SB77", "SB88", "SB99", "SB100"}) {
        auto *button = child<QToolButton>(&list, b);
        captions << button->text();
        QVERIFY2(button->isVisible() && button->x() > x, b);
        x = button->x();
    }
    QCOMPARE(captions, (QStringList{"导入", "新增", "修改", "删除", "查询", "打印", "导出", "关闭"}));
    QStringList shown;
    for (int c = 0; c < list.grid()->model()->columnCount(); ++c)
        shown << list.grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shown, titles);
    // The width is checked against the config, not a fixed number.
    QCOMPARE(list.grid()->columnWidth(0), config.columns[0].width);
    // The first popup action is N2 for suppliers but N1 for customers and employees.
    QCOMPARE(list.popupMenu()->actions().first()->objectName(), popup);
    QCOMPARE(column(list, 0), (QStringList{"甲", "乙"}));
}

void TestPartnerLists::titleClicks()
{
    TestDatabase t;
    addSuppliers(t);
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    QHeaderView *header = list.grid()->horizontalHeader();
    // Before any title click the rows keep their entry order.
    const QStringList entryOrder = column(list, 1);
    QCOMPARE(entryOrder, (QStringList{"张三", "Tom", "李四"}));
    // The first click on a title sorts it ascending; each further click on the same title flips
    // the order, so three clicks end ascending again.
    emit header->sectionClicked(1);
    // Latin first, then pinyin: li before zhang.
    const QStringList ascending = column(list, 1);
    QCOMPARE(ascending, (QStringList{"Tom", "李四", "张三"}));
    emit header->sectionClicked(1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(column(list, 1), descending);
    emit header->sectionClicked(1);
    QCOMPARE(column(list, 1), ascending);
    // Only the sorted column's title is bold, here column 1 and not column 0.
    QCOMPARE(list.grid()->sortedOrder(), Qt::AscendingOrder);
    QVERIFY(list.grid()->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!list.grid()->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
}

void TestPartnerLists::addKeepsDialogOpenAndCounts()
{
    TestDatabase t;
    addSuppliers(t);
    // Collects the captions and texts of the messages the list would show, so each check below can
    // read them from dialogs.shown.
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    list.show();
    click(list, "SB44");
    // The add dialog is a child of the list, found by its objectName.
    auto *dialog = list.findChild<RecordDialog *>("Ftjghs1");
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("新增厂商资料"));
    QLineEdit *name = edit(dialog, "Edit1");
    // Focus reaches the first field only after the dialog has shown, hence the polling compare.
    QTRY_COMPARE(QApplication::focusWidget(), name);
    name->setText("  欧普照明 ");
    // Return in any field but the last moves focus to the next field.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(dialog, "Edit2"));
    edit(dialog, "Edit2")->setText("王五");
    // Enter in the last field saves.
    edit(dialog, "Edit9")->setFocus();
    QTest::keyClick(edit(dialog, "Edit9"), Qt::Key_Return);
    QVERIFY(dialogs.shown.isEmpty());
    // The newest row has the highest id; its name is stored trimmed from "  欧普照明 ".
    QCOMPARE(t.scalar("SELECT mc FROM ghs ORDER BY id DESC").toString(), QString("欧普照明"));
    QVERIFY(dialog->isVisible());
    // After a save the dialog stays open with its fields cleared and focus back on the name, ready
    // for the next record.
    QCOMPARE(name->text(), QString());
    QCOMPARE(edit(dialog, "Edit2")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), name);
    // The count goes from the three seeded rows to four.
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：4"));
    QCOMPARE(column(list, 0).last(), QString("欧普照明"));
    // Esc closes it.
    QTest::keyClick(name, Qt::Key_Escape);
    // Escape closes the dialog and it is deleted, so findChild eventually returns null.
    QTRY_VERIFY(!list.findChild<RecordDialog *>("Ftjghs1"));
}

void TestPartnerLists::addedRowStaysInView()
{
    TestDatabase t;
    addSuppliers(t);
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    ListFilter filter;
    // A LIKE condition on the name matches only 光明灯饰 of the three seeded rows.
    filter.addLike("mc", "光明");
    QVERIFY(list.runFilter(filter));
    QCOMPARE(column(list, 0), QStringList{"光明灯饰"});
    click(list, "SB44");
    auto *dialog = list.findChild<RecordDialog *>("Ftjghs1");
    QVERIFY(dialog);
    edit(dialog, "Edit1")->setText("欧普照明");
    // BitBtn1 saves the record.
    child<QPushButton>(dialog, "BitBtn1")->click();
    // The row just added shows and is current, though the filter would not list it.
    QCOMPARE(column(list, 0), (QStringList{"光明灯饰", "欧普照明"}));
    QCOMPARE(list.currentRecord()->value("mc").toString(), QString("欧普照明"));
    // The count follows the rows shown, two, not the four in the table.
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：2"));
    // A new query lists what it asks for.
    QVERIFY(list.runFilter(filter));
    QCOMPARE(column(list, 0), QStringList{"光明灯饰"});
}

void TestPartnerLists::addRefusesBlankedDuplicate()
{
    TestDatabase t;
    addSuppliers(t);
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    click(list, "SB44");
    auto *dialog = list.findChild<RecordDialog *>("Ftjghs1");
    // Trimmed, " 光明灯饰  " equals the first seeded name, so the add is refused with a warning.
    edit(dialog, "Edit1")->setText(" 光明灯饰  ");
    edit(dialog, "Edit2")->setText("赵六");
    child<QPushButton>(dialog, "BitBtn1")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QString("警告"));
    QCOMPARE(dialogs.shown[0].text, QString("厂商名称不可重复！"));
    QCOMPARE(t.count("ghs"), 3);
    // A refused add keeps what was typed in the other fields.
    QCOMPARE(edit(dialog, "Edit2")->text(), QString("赵六"));
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：3"));
    dialogs.clear();
    // A name of only blanks is refused as empty, under the caption 提示 rather than 警告.
    edit(dialog, "Edit1")->setText("   ");
    child<QPushButton>(dialog, "BitBtn1")->click();
    QCOMPARE(dialogs.lastText(), QString("名称不可为空！"));
    QCOMPARE(dialogs.shown[0].caption, QString("提示"));
}

void TestPartnerLists::modifyClosesAndMayDuplicate()
{
    TestDatabase t;
    addSuppliers(t);
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    // Row 2 is the third seeded supplier, 华艺照明; double-clicking it opens the modify dialog with
    // that row loaded.
    list.grid()->setCurrentIndex(list.grid()->model()->index(2, 0));
    doubleClickRow(list.grid(), 2);
    auto *dialog = list.findChild<RecordDialog *>("Ftjghs1");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("修改厂商资料"));
    QCOMPARE(edit(dialog, "Edit1")->text(), QString("华艺照明"));
    QCOMPARE(edit(dialog, "Edit3")->text(), QString("0760-3"));
    // Unlike an add, a modify may give a name another row already has.
    edit(dialog, "Edit1")->setText("光明灯饰 ");
    child<QPushButton>(dialog, "BitBtn1")->click();
    QVERIFY(dialogs.shown.isEmpty());
    // A successful modify closes the dialog as accepted, while an add keeps it open.
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(t.scalar("SELECT count(*) FROM ghs WHERE mc = '光明灯饰'").toInt(), 2);
    // The edited row changes in place at row 2.
    QCOMPARE(column(list, 0)[2], QString("光明灯饰"));
    // The untouched long postcode stays whole.
    QCOMPARE(t.scalar("SELECT yb FROM ghs WHERE id = 3").toString(), QString("1234567"));
}

void TestPartnerLists::postcodeLimit()
{
    TestDatabase t;
    addSuppliers(t);
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    // A standalone dialog on the supplier record layout, not opened through the list.
    RecordDialog dialog(list.config.record, t.db());
    QLineEdit *postcode = edit(&dialog, "Edit6");
    // Letters and dashes are dropped and only six digits fit: the digits 5 2 8 4 2 1 9 keep the
    // first six, so the trailing 9 is refused.
    QTest::keyClicks(postcode, "52a842-19");
    QCOMPARE(postcode->text(), QString("528421"));
    // A loaded 7-digit postcode may be shortened, not lengthened.
    QVERIFY(dialog.startModify(3));
    QCOMPARE(postcode->text(), QString("1234567"));
    postcode->setFocus();
    postcode->end(false);
    // At seven digits an appended 8 is refused.
    QTest::keyClicks(postcode, "8");
    QCOMPARE(postcode->text(), QString("1234567"));
    QTest::keyClick(postcode, Qt::Key_Backspace);
    QCOMPARE(postcode->text(), QString("123456"));
    // After one backspace leaves six digits, the 9 is still refused because six is the limit.
    QTest::keyClicks(postcode, "9");
    QCOMPARE(postcode->text(), QString("123456"));
    QTest::keyClick(postcode, Qt::Key_Backspace);
    // With five digits left the x is dropped and the 9 fits, giving 123459.
    QTest::keyClicks(postcode, "x9");
    QCOMPARE(postcode->text(), QString("123459"));
}

void TestPartnerLists::deleteLastRow()
{
    TestDatabase t;
    t.exec("INSERT INTO kh (mc) VALUES ('唯一客户')");
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::customers(), t.db());
    // Answers are used in order: the first confirmation is declined and the second accepted.
    dialogs.answers << false << true;
    // SB66 is the delete button; declining its question keeps the row.
    click(list, "SB66");
    QCOMPARE(dialogs.shown[0].caption, QString("提示"));
    QCOMPARE(dialogs.shown[0].text, QString("确定要删除此客户么？"));
    QCOMPARE(t.count("kh"), 1);
    // The first popup action deletes the current row, using the queued true answer.
    list.popupMenu()->actions().first()->trigger();
    QCOMPARE(t.count("kh"), 0);
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：0"));
    dialogs.clear();
    // With no rows left, modify and delete each warn once instead of opening anything.
    click(list, "SB55");
    click(list, "SB66");
    QCOMPARE(dialogs.texts(), (QStringList{"没有客户可修改！", "没有客户可删除！"}));
    QCOMPARE(dialogs.shown[0].caption, QString("警告"));
}

void TestPartnerLists::closedListGuards_data()
{
    // Import, modify, delete, print and export, the buttons that need an open table; add, query
    // and close are not listed.
    QTest::addColumn<QString>("button");
    for (const char *b : {"SB33", "SB55", "SB66", "SB88", "SB99"})
        QTest::newRow(b) << QString(b);
}

void TestPartnerLists::closedListGuards()
{
    QFETCH(QString, button);
    TestDatabase t;
    addSuppliers(t);
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    ListFilter broken;
    // A condition on a column that does not exist makes the query fail, which reports an error and
    // leaves the list closed.
    broken.add("no_such_column = 1");
    QVERIFY(!list.runFilter(broken));
    QCOMPARE(dialogs.shown[0].caption, QString("错误"));
    QVERIFY(!list.isOpen());
    dialogs.clear();
    // A title click on a closed list changes nothing.
    emit list.grid()->horizontalHeader()->sectionClicked(0);
    // -1 means no column title is bold.
    QCOMPARE(list.grid()->boldColumn(), -1);
    child<QToolButton>(&list, qPrintable(button))->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QString("警告"));
    // Each guarded button shows this one warning and changes no row.
    QCOMPARE(dialogs.shown[0].text, QString("数据表未打开，请先查询！"));
    QCOMPARE(t.count("ghs"), 3);
    // A query that works opens it again, as it was.
    QVERIFY(list.runFilter(ListFilter()));
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：3"));
    QCOMPARE(list.grid()->columnWidth(2), 200);
}

void TestPartnerLists::queryWithQuote()
{
    TestDatabase t;
    addSuppliers(t);
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    list.show();
    click(list, "SB77");
    auto *query = list.findChild<QueryDialog *>("Fcxghs1");
    QVERIFY(query);
    QTRY_VERIFY(query->isActiveWindow());
    QCOMPARE(query->windowTitle(), QString("按条件查询"));
    // A quote followed by a lowercase n finds O'Neil Lighting, so the quote reaches the query
    // without breaking it and the match ignores the case of n.
    QTest::keyClicks(edit(query, "Edit1"), "'n");
    QTest::keyClick(edit(query, "Edit1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(query, "Edit2"));
    // Return in Edit4 runs the query and closes the dialog.
    edit(query, "Edit4")->setFocus();
    QTest::keyClick(edit(query, "Edit4"), Qt::Key_Return);
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(column(list, 0), QStringList{"O'Neil Lighting"});
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：1"));
    QTRY_VERIFY(!list.findChild<QueryDialog *>("Fcxghs1"));
}

void TestPartnerLists::employeeDialog()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::employees(), t.db());
    click(list, "SB44");
    auto *dialog = list.findChild<RecordDialog *>("Ftjyg1");
    QVERIFY(dialog);
    auto *sex = child<QComboBox>(dialog, "ComboBox1");
    QLineEdit *salary = edit(dialog, "Edit6");
    // A new employee starts as 男 with a salary of 0.
    QCOMPARE(sex->currentText(), QString("男"));
    QCOMPARE(salary->text(), QString("0"));
    salary->clear();
    // Emptying the salary puts 0 back at once.
    QCOMPARE(salary->text(), QString("0"));
    // Typing after the emptied field reads "0" replaces the 0.
    QTest::keyClicks(salary, "1234.5.67a");
    QCOMPARE(salary->text(), QString("1234.567"));
    QTest::keyClicks(edit(dialog, "Edit7"), "44010119900101123X");
    // The trailing X is not accepted, leaving seventeen digits.
    QCOMPARE(edit(dialog, "Edit7")->text(), QString("44010119900101123"));
    edit(dialog, "Edit1")->setText("陈七");
    sex->setCurrentText("女");
    child<QPushButton>(dialog, "BitBtn1")->click();
    QVERIFY(dialogs.shown.isEmpty());
    // The salary is stored rounded to two decimals, 1234.567 becoming 1234.57, and the grid shows
    // the same text.
    QCOMPARE(t.scalar("SELECT jbgz FROM yg").toDouble(), 1234.57);
    QCOMPARE(column(list, 6), QStringList{"1234.57"});
    // Ready for the next one, keeping the sex.
    QCOMPARE(salary->text(), QString("0"));
    QCOMPARE(sex->currentText(), QString("女"));
    edit(dialog, "Edit1")->setText("周八");
    // A lone point is not a number; the window must be active for the save to move focus to the
    // salary field.
    salary->setText(".");
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    edit(dialog, "Edit1")->setFocus();
    child<QPushButton>(dialog, "BitBtn1")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QString("提示"));
    QCOMPARE(dialogs.shown[0].text, QString("基本工资必须是数字！"));
    QCOMPARE(QApplication::focusWidget(), salary);
    QCOMPARE(t.count("yg"), 1);
    // Trimmed, " 陈七" equals the employee just saved, so it is refused and nothing is written.
    edit(dialog, "Edit1")->setText(" 陈七");
    salary->setText("1");
    child<QPushButton>(dialog, "BitBtn1")->click();
    QCOMPARE(dialogs.lastText(), QString("员工姓名不可重复！"));
    QCOMPARE(t.count("yg"), 1);
}

void TestPartnerLists::employeeQueryBySex()
{
    TestDatabase t;
    // The third employee's sex 其他 is not among the choices the query offers.
    t.exec("INSERT INTO yg (xm, xb, bm) VALUES ('甲', '男', '仓库'), ('乙', '女', '门市'), ('丙', '其他', '')");
    MasterListWindow list(PartnerLists::employees(), t.db());
    click(list, "SB77");
    auto *query = list.findChild<QueryDialog *>("Fcxyg1");
    QVERIFY(query);
    auto *sex = child<QComboBox>(query, "ComboBox1");
    QTRY_VERIFY(query->isVisible());
    // The sex box starts at 全部, which adds no sex condition, and holds three choices.
    QCOMPARE(sex->currentText(), QString("全部"));
    QCOMPARE(sex->count(), 3);
    sex->setCurrentText("女");
    child<QPushButton>(query, "BitBtn1")->click();
    QCOMPARE(column(list, 0), QStringList{"乙"});
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：1"));
}

void TestPartnerLists::printAndExport()
{
    TestDatabase t;
    addSuppliers(t);
    // The unit name in danwei.mcdy becomes the prefix of every report title, giving 古镇灯饰城厂商资料表.
    t.exec("UPDATE danwei SET mcdy = '古镇灯饰城'");
    ScriptedDialogs dialogs;
    MasterListWindow list(PartnerLists::suppliers(), t.db());
    // Two clicks on the phone column sort it descending: 0760-3, 0760-1, 020-2, which is the order
    // the report rows follow.
    emit list.grid()->horizontalHeader()->sectionClicked(2);
    emit list.grid()->horizontalHeader()->sectionClicked(2);
    const Report report = list.buildReport();
    bool titled = false;
    for (const ReportItem &item : report.title.items)
        titled = titled || item.text == QString("古镇灯饰城厂商资料表");
    QVERIFY(titled);
    QCOMPARE(report.jobName, QString("打印预览"));
    QCOMPARE(printedRows(report).size(), 3);
    // The rows in the order shown: phone descending.
    QCOMPARE(printedRows(report)[0].value("lxdh").toString(), QString("0760-3"));
    QCOMPARE(printedRows(report)[0].value("mc").toString(), QString("华艺照明"));
    QCOMPARE(printedRows(report)[0].value("lxr").toString(), QString("李四"));
    QCOMPARE(printedRows(report)[0].value("lxdz").toString(), QString("小榄"));
    QCOMPARE(printedRows(report)[1].value("mc").toString(), QString("光明灯饰"));
    QCOMPARE(printedRows(report)[2].value("mc").toString(), QString("O'Neil Lighting"));
    // With the table open, print and export raise no closed-table warning.
    click(list, "SB88");
    click(list, "SB99");
    QVERIFY(dialogs.texts().filter("数据表未打开").isEmpty());

    // The employee report takes the same prefix from danwei.
    MasterListWindow employees(PartnerLists::employees(), t.db());
    bool employeeTitle = false;
    for (const ReportItem &item : employees.buildReport().title.items)
        employeeTitle = employeeTitle || item.text == QString("古镇灯饰城员工资料表");
    QVERIFY(employeeTitle);
}

void TestPartnerLists::gridKeys()
{
    TestDatabase t;
    addSuppliers(t);
    QMdiArea area;
    WindowHost host(&area);
    area.show();
    // The host puts the list in an MDI sub-window, as the program does.
    const AppContext context{t.db(), Session(), &host, &area};
    auto *list = qobject_cast<ListWindow *>(
        host.show("TFghs1", [&] { return PartnerLists::create(PartnerLists::suppliers(), context); }));
    QVERIFY(list);
    list->grid()->setFocus();
    list->grid()->setCurrentIndex(list->grid()->model()->index(0, 0));
    // Return in the grid moves the current cell one column right in the same row.
    QTest::keyClick(list->grid(), Qt::Key_Return);
    QCOMPARE(list->grid()->currentIndex().column(), 1);
    QCOMPARE(list->grid()->currentIndex().row(), 0);
    // The pointer turns null once Escape has closed and deleted the list.
    QPointer<ListWindow> guard(list);
    QTest::keyClick(list->grid(), Qt::Key_Escape);
    QTRY_VERIFY(!guard);
    // Closing the list also removes its sub-window from the area.
    QTRY_COMPARE(area.subWindowList().size(), 0);
}

void TestPartnerLists::menuOpensOneInstance()
{
    TestDatabase t;
    MainWindow main("店");
    AppContext context;
    context.db = t.db();
    context.host = main.host();
    context.mainWindow = &main;
    // Connects the menu actions to the windows they open, using the context's database and host.
    wireMenus(main, context);
    main.action("N202")->trigger();
    // A second trigger of the same action opens no second window, so four triggers leave three
    // sub-windows.
    main.action("N202")->trigger();
    main.action("N203")->trigger();
    main.action("N204")->trigger();
    QStringList names;
    for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
        names << sub->widget()->objectName();
    names.sort();
    QCOMPARE(names, (QStringList{"Fghs1", "Fkh1", "Fyg1"}));
}

void TestPartnerLists::pickerAddDialog()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    QWidget owner;
    bool seen = false;
    // A zero-delay timer runs inside the modal loop that addEmployee starts, where the add dialog
    // is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<RecordDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = dialog->objectName() == "Ftjyg1" && dialog->windowTitle() == "新增员工资料";
        edit(dialog, "Edit1")->setText("郑九");
        child<QPushButton>(dialog, "BitBtn1")->click();
        // BitBtn1 saves and BitBtn2 then closes the dialog.
        child<QPushButton>(dialog, "BitBtn2")->click();
    });
    QVERIFY(PartnerDialogs::addEmployee(&owner, t.db()));
    QVERIFY(seen);
    // Concatenates the name, the default sex 男 and the default salary stored as the real 0.0.
    QCOMPARE(t.scalar("SELECT xm || xb || jbgz FROM yg").toString(), QString("郑九男0.0"));
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<RecordDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Closing without a save makes addSupplier return false.
        child<QPushButton>(dialog, "BitBtn2")->click();
    });
    QVERIFY(!PartnerDialogs::addSupplier(&owner, t.db()));
}

QTEST_MAIN(TestPartnerLists)
#include "tst_partner_lists.moc"
