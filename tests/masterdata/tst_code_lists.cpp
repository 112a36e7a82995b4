/*
 * Tests the four code lists, both through CodeListEditing over a CodeListStore and through the
 * CodeListWindow and CodeEntryDialog widgets driven by clicks and keys. Each test builds its own
 * TestDatabase, so rows from one test never reach another. ScriptedDialogs records every message
 * box with its caption and icon and supplies queued answers to questions, so the tests compare
 * texts instead of waiting on a user. The data-driven tests name a list by its table, and
 * configNamed turns that name into the list's configuration.
 */
#include "common/database/database.h"
#include "common/lists/list_grid.h"
#include "masterdata/code_entry_dialog.h"
#include "masterdata/code_list_editing.h"
#include "masterdata/code_list_window.h"
#include "masterdata/code_lists.h"
#include "scripted_dialogs.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using Refusal = std::optional<CodeListStore::Refusal>;
// An empty optional: a result with no refusal means the add or rename was stored.
const Refusal Saved;
const Refusal EmptyName = CodeListStore::Refusal::EmptyName;
const Refusal Duplicate = CodeListStore::Refusal::Duplicate;

namespace {

// Any table name other than lb, dw and szxm falls through to movement reasons, so rklx reaches the
// last line, and so would a misspelt name.
const CodeListConfig &configNamed(const QString &table)
{
    if (table == "lb")
        return CodeLists::categories();
    if (table == "dw")
        return CodeLists::units();
    if (table == "szxm")
        return CodeLists::incomeExpenseItems();
    return CodeLists::movementReasons();
}

// The texts of one column of the list, by the table column it shows.
QStringList namesShown(const CodeListWindow &w, const QString &field)
{
    // columnOf finds the grid column by table column name, so the texts read do not depend on
    // column order or on hidden columns.
    return columnTexts(w.grid()->model(), w.grid()->columnOf(field));
}

// Stops the whole run with qFatal when the button is missing, rather than handing a null pointer
// to click().
QPushButton *button(const QWidget &w, const char *name)
{
    auto *b = w.findChild<QPushButton *>(name);
    if (!b)
        qFatal("no button %s", name);
    return b;
}

} // namespace

class TestCodeLists : public QObject {
    Q_OBJECT
private slots:
    void addTrimsAndRefuses_data();
    void addTrimsAndRefuses();
    void itemNameOncePerKind();
    void renameAndDelete();
    void windows_data();
    void windows();
    void emptyListWarns_data();
    void emptyListWarns();
    void addInDialogThenChoose();
    void itemDialogKeepsKind();
    void deleteAsksFirst();
    void modifyCategory();
    void keys();
    void titleSort();
    void databaseFailuresInChinese();
};

// The kind column stays empty for lists without kinds; only the item list is given one, 支出.
void TestCodeLists::addTrimsAndRefuses_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("kind");
    QTest::newRow("category") << "lb" << QString();
    QTest::newRow("unit") << "dw" << QString();
    QTest::newRow("item") << "szxm" << "支出";
    QTest::newRow("reason") << "rklx" << QString();
}

void TestCodeLists::addTrimsAndRefuses()
{
    QFETCH(QString, table);
    QFETCH(QString, kind);
    const CodeListConfig &config = configNamed(table);
    TestDatabase t;
    CodeListStore store(t.db(), config);
    const CodeListEditing lists(store);
    // Surrounding spaces are trimmed before storing, which the select below checks by reading back
    // 吸顶灯 without them.
    const CodeListEditing::Result added = lists.add(QStringLiteral("  吸顶灯 "), kind);
    QCOMPARE(added.refusal, Saved);
    QVERIFY(added.id > 0);
    QCOMPARE(t.scalar(QStringLiteral("select %1 from %2 where id=?").arg(config.nameColumn, table), {added.id}).toString(),
             QStringLiteral("吸顶灯"));
    // The duplicate check compares trimmed names, so a trailing tab still matches the stored 吸顶灯.
    QCOMPARE(lists.add(QStringLiteral("吸顶灯\t"), kind).refusal, Duplicate);
    QCOMPARE(lists.add(QStringLiteral("   "), kind).refusal, EmptyName);
    // A quote is only text.
    QCOMPARE(lists.add(QStringLiteral("x' or '1'='1"), kind).refusal, Saved);
    // Two rows in all: 吸顶灯 and the quoted text; the refused duplicates and the blank name add
    // nothing.
    QCOMPARE(lists.add(QStringLiteral("x' or '1'='1"), kind).refusal, Duplicate);
    QCOMPARE(t.count(table), 2);
}

void TestCodeLists::itemNameOncePerKind()
{
    TestDatabase t;
    CodeListStore store(t.db(), CodeLists::incomeExpenseItems());
    const CodeListEditing lists(store);
    // Item names are unique only within a kind: 房租 is saved under both 收入 and 支出, and the padded
    // second add trims to the same name.
    QCOMPARE(lists.add(QStringLiteral("房租"), QStringLiteral("收入")).refusal, Saved);
    QCOMPARE(lists.add(QStringLiteral(" 房租 "), QStringLiteral("支出")).refusal, Saved);
    QCOMPARE(lists.add(QStringLiteral("房租"), QStringLiteral("支出")).refusal, Duplicate);
    QCOMPARE(t.count("szxm"), 2);
    // Reading the rows in id order checks both the insertion order and the kind stored with each
    // name.
    QCOMPARE(t.scalar("select group_concat(lb || ':' || xm, ',') from (select lb, xm from szxm order by id)").toString(),
             QStringLiteral("收入:房租,支出:房租"));
}

void TestCodeLists::renameAndDelete()
{
    TestDatabase t;
    CodeListStore store(t.db(), CodeLists::categories());
    const CodeListEditing lists(store);
    const qint64 a = lists.add(QStringLiteral("吊灯")).id;
    const qint64 b = lists.add(QStringLiteral("台灯")).id;
    // A product row that names category 吊灯 by text, to see what deleting that category does to it.
    t.exec("insert into sp (lb, txm, ppgg, dw) values ('吊灯', 'DD', '吊灯 A', '盏')");
    // A rename is not checked: it may duplicate another name.
    QCOMPARE(lists.rename(b, QStringLiteral(" 吊灯 ")).refusal, Saved);
    QCOMPARE(lists.rename(b, QStringLiteral("")).refusal, EmptyName);
    // After b is renamed to the trimmed 吊灯, two category rows share the name.
    QCOMPARE(t.scalar("select count(*) from lb where lb='吊灯'").toInt(), 2);
    Failure failure;
    // remove reports through the Failure out-parameter and returns true when the row is gone.
    QVERIFY(lists.remove(a, &failure));
    QCOMPARE(t.count("lb"), 1);
    // Deleting the category neither refuses nor touches the product, which still holds the name as
    // text.
    QCOMPARE(t.scalar("select lb from sp").toString(), QStringLiteral("吊灯"));
}

void TestCodeLists::windows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("addCaption");
    QTest::addColumn<QString>("label");
    // Buttons are given in left-to-right screen order; the item and reason windows put 选择 first.
    QTest::newRow("category") << "lb" << "商品类别设置" << QStringList{"新增", "删除", "关闭", "选择"}
                              << QStringList{"类别"} << "新增商品类别" << "商品类别";
    QTest::newRow("unit") << "dw" << "计量单位设置" << QStringList{"新增", "删除", "关闭", "选择"}
                          << QStringList{"计量单位"} << "新增计量单位" << "计量单位";
    QTest::newRow("item") << "szxm" << "收支项目设置" << QStringList{"选择", "新增", "删除", "关闭"}
                          << QStringList{"类别", "收支项目"} << "新增收支项目" << "项目";
    QTest::newRow("reason") << "rklx" << "异动原因设置" << QStringList{"选择", "新增", "删除", "关闭"}
                            << QStringList{"异动原因"} << "新增异动原因" << "异动原因";
}

void TestCodeLists::windows()
{
    QFETCH(QString, table);
    QFETCH(QString, caption);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, titles);
    QFETCH(QString, addCaption);
    QFETCH(QString, label);
    TestDatabase t;
    ScriptedDialogs dialogs;
    CodeListWindow w(configNamed(table), t.db());
    // Window names follow F + table + 1, e.g. Flb1; the entry dialog below follows Ftj + table +
    // 1.
    QCOMPARE(w.objectName(), QStringLiteral("F%1").arg(table) + "1");
    QCOMPARE(w.windowTitle(), caption);
    w.show();
    QList<QPushButton *> found = w.findChildren<QPushButton *>();
    // findChildren gives no screen order, so buttons are sorted by x to compare what a user sees.
    std::sort(found.begin(), found.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QStringList shownButtons;
    for (QPushButton *b : found)
        shownButtons << b->text();
    QCOMPARE(shownButtons, buttons);
    QStringList shownTitles;
    // Only visible columns count, so the titles match the headings on screen.
    for (int c = 0; c < w.grid()->model()->columnCount(); ++c)
        if (!w.grid()->isColumnHidden(c))
            shownTitles << w.grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shownTitles, titles);

    button(w, "xin")->click();
    auto *entry = w.findChild<CodeEntryDialog *>(QStringLiteral("Ftj%1").arg(table) + "1");
    QVERIFY(entry);
    QCOMPARE(entry->windowTitle(), addCaption);
    auto *edit = entry->findChild<QLineEdit *>("Edit1");
    QVERIFY(edit);
    // The label is found through its buddy, the line edit it labels, not by its own object name.
    auto *buddy = [&]() -> QLabel * {
        for (QLabel *l : entry->findChildren<QLabel *>())
            if (l->buddy() == edit)
                return l;
        return nullptr;
    }();
    QVERIFY(buddy);
    QCOMPARE(buddy->text(), label);
    // Saving an empty edit shows the list's emptyName text under the caption 提示.
    entry->findChild<QPushButton *>("BitBtn1")->click();
    QCOMPARE(dialogs.lastText(), configNamed(table).emptyName);
    QCOMPARE(dialogs.shown.last().caption, QStringLiteral("提示"));
}

void TestCodeLists::emptyListWarns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("noneToChoose");
    QTest::addColumn<QString>("noneToDelete");
    QTest::newRow("category") << "lb" << "没有类别可选择！" << "没有类别可删除！";
    QTest::newRow("unit") << "dw" << "没有单位可选择！" << "没有单位可删除！";
    QTest::newRow("item") << "szxm" << "没有项目可选择！" << "没有项目可删除！";
    QTest::newRow("reason") << "rklx" << "没有原因可选择！" << "没有原因可删除！";
}

void TestCodeLists::emptyListWarns()
{
    QFETCH(QString, table);
    QFETCH(QString, noneToChoose);
    QFETCH(QString, noneToDelete);
    TestDatabase t;
    ScriptedDialogs dialogs;
    CodeListWindow w(configNamed(table), t.db());
    w.show();
    // On an empty list both buttons warn, and the window stays open with nothing chosen.
    button(w, "xuan")->click();
    button(w, "chu")->click();
    QCOMPARE(dialogs.texts(), (QStringList{noneToChoose, noneToDelete}));
    QCOMPARE(dialogs.shown.first().caption, QStringLiteral("警告"));
    QCOMPARE(dialogs.shown.first().icon, Dialogs::Icon::Warning);
    QVERIFY(w.isVisible());
    QVERIFY(!w.chosen());
}

void TestCodeLists::addInDialogThenChoose()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    CodeListWindow w(CodeLists::movementReasons(), t.db());
    w.show();
    // The focus checks below only hold once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A mouse click leaves the focus on the button it pressed.
    button(w, "xin")->setFocus();
    button(w, "xin")->click();
    auto *entry = w.findChild<CodeEntryDialog *>("Ftjrklx1");
    QVERIFY(entry);
    QVERIFY(QTest::qWaitForWindowActive(entry));
    auto *edit = entry->findChild<QLineEdit *>("Edit1");
    // Focus reaches the edit through events after the dialog shows, hence the retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    edit->insert(QStringLiteral(" 样品 "));
    // Return saves and leaves the dialog open; the edit is emptied after a save, since the next
    // insert yields just 报损.
    QTest::keyClick(edit, Qt::Key_Return);
    edit->insert(QStringLiteral("报损"));
    QTest::keyClick(edit, Qt::Key_Return);
    edit->insert(QStringLiteral("样品"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(dialogs.texts(), QStringList{"异动原因不可重复！"});
    // A refused duplicate keeps the typed text in the edit so it can be corrected.
    QCOMPARE(edit->text(), QStringLiteral("样品"));
    // Added rows show behind the dialog at once, the last one current.
    QCOMPARE(namesShown(w, "lx"), (QStringList{"样品", "报损"}));
    // The last added row, 报损, is current, which the Enter below relies on.
    QCOMPARE(w.grid()->currentIndex().row(), 1);
    QTest::keyClick(edit, Qt::Key_Escape);
    // Escape closes the entry dialog; the check retries until the child is gone.
    QTRY_VERIFY(!w.findChild<CodeEntryDialog *>("Ftjrklx1"));
    // Back in the grid: Enter chooses the row just added, rather than 新增 again.
    QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(w.grid()));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Return in the grid accepts the window with the current row's name.
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    QCOMPARE(w.chosen(), std::optional<QString>(QStringLiteral("报损")));
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestCodeLists::itemDialogKeepsKind()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    CodeListWindow w(CodeLists::incomeExpenseItems(), t.db());
    w.show();
    button(w, "xin")->click();
    auto *entry = w.findChild<CodeEntryDialog *>("Ftjszxm1");
    auto *kind = entry->findChild<QComboBox *>("ComboBox1");
    auto *edit = entry->findChild<QLineEdit *>("Edit1");
    // The kind combo starts at 收入 and offers two kinds.
    QCOMPARE(kind->currentText(), QStringLiteral("收入"));
    QCOMPARE(kind->count(), 2);
    QVERIFY(QTest::qWaitForWindowActive(entry));
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    kind->setFocus();
    // Return in the combo moves focus to the name edit rather than saving or closing.
    QTest::keyClick(kind, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit);
    auto *save = entry->findChild<QPushButton *>("BitBtn1");
    edit->setText(QStringLiteral("运费"));
    // Saved under 收入; the same name under 支出 below is saved too, and the padded third one trims to
    // a duplicate of it, giving the one warning.
    save->click();
    kind->setCurrentText(QStringLiteral("支出"));
    edit->setText(QStringLiteral("运费"));
    save->click();
    edit->setText(QStringLiteral(" 运费"));
    save->click();
    QCOMPARE(dialogs.texts(), QStringList{"项目不可重复！"});
    // The chosen kind stays after saves, so further entries keep it.
    QCOMPARE(kind->currentText(), QStringLiteral("支出"));
    QCOMPARE(namesShown(w, "lb"), (QStringList{"收入", "支出"}));
    QCOMPARE(namesShown(w, "xm"), (QStringList{"运费", "运费"}));
    // BitBtn2 closes the entry dialog.
    entry->findChild<QPushButton *>("BitBtn2")->click();
    // The picker gives the name only.
    button(w, "xuan")->click();
    QCOMPARE(w.chosen(), std::optional<QString>(QStringLiteral("运费")));
}

void TestCodeLists::deleteAsksFirst()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("insert into dw (dw) values ('个'), ('盏'), ('套')");
    CodeListWindow w(CodeLists::units(), t.db());
    w.show();
    // Row 1 is 盏, the second inserted row.
    w.grid()->setCurrentIndex(w.grid()->model()->index(1, 0));
    // Answers are used in order: the button's question is refused and nothing is deleted; the N2
    // action's question is accepted.
    dialogs.answers << false << true;
    button(w, "chu")->click();
    QCOMPARE(t.count("dw"), 3);
    w.findChild<QAction *>("N2")->trigger();
    QCOMPARE(dialogs.texts(), (QStringList{"确定要删除此单位么？", "确定要删除此单位么？"}));
    QCOMPARE(dialogs.shown.first().caption, QStringLiteral("提示"));
    QCOMPARE(dialogs.shown.first().icon, Dialogs::Icon::Question);
    QCOMPARE(namesShown(w, "dw"), (QStringList{"个", "套"}));
    // After deleting 盏 a row is still current, so further keys have a target.
    QVERIFY(w.grid()->currentIndex().isValid());
}

void TestCodeLists::modifyCategory()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    CodeListWindow w(CodeLists::categories(), t.db());
    w.show();
    // N1 opens the modify dialog, and on an empty list it warns instead.
    w.findChild<QAction *>("N1")->trigger();
    QCOMPARE(dialogs.texts(), QStringList{"没有类别可修改！"});
    t.exec("insert into lb (lb) values ('吊灯'), ('台灯')");
    // A new window is needed to show the rows inserted after the first one was built.
    CodeListWindow filled(CodeLists::categories(), t.db());
    filled.show();
    filled.grid()->setCurrentIndex(filled.grid()->model()->index(1, 0));
    filled.findChild<QAction *>("N1")->trigger();
    auto *entry = filled.findChild<CodeEntryDialog *>("Ftjlb1");
    QVERIFY(entry);
    QCOMPARE(entry->windowTitle(), QStringLiteral("修改商品类别"));
    auto *edit = entry->findChild<QLineEdit *>("Edit1");
    QCOMPARE(edit->text(), QStringLiteral("台灯"));
    edit->setText(QStringLiteral(" 落地灯 "));
    entry->findChild<QPushButton *>("BitBtn1")->click();
    QTRY_VERIFY(!filled.findChild<CodeEntryDialog *>("Ftjlb1"));
    QCOMPARE(namesShown(filled, "lb"), (QStringList{"吊灯", "落地灯"}));
    // The renamed row, trimmed to 落地灯, stays current in its place.
    QCOMPARE(filled.grid()->currentIndex().row(), 1);
}

void TestCodeLists::keys()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("insert into lb (lb) values ('吊灯'), ('台灯')");
    CodeListWindow w(CodeLists::categories(), t.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Down moves from the first row to 台灯; Return chooses it and closes the window.
    QTest::keyClick(w.grid(), Qt::Key_Down);
    QTest::keyClick(w.grid(), Qt::Key_Return);
    QCOMPARE(w.chosen(), std::optional<QString>(QStringLiteral("台灯")));
    QVERIFY(!w.isVisible());

    CodeListWindow closed(CodeLists::categories(), t.db());
    closed.show();
    QVERIFY(QTest::qWaitForWindowActive(&closed));
    // Escape rejects the window with no choice.
    QTest::keyClick(closed.grid(), Qt::Key_Escape);
    QVERIFY(!closed.isVisible());
    QCOMPARE(closed.result(), int(QDialog::Rejected));
    QVERIFY(!closed.chosen());
}

void TestCodeLists::titleSort()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("insert into lb (lb) values ('b'), ('c'), ('a')");
    t.exec("insert into dw (dw) values ('b'), ('c'), ('a')");
    CodeListWindow categories(CodeLists::categories(), t.db());
    // Emitting the header signal directly sorts the categories ascending, and a second emission
    // reverses them; the units keep insertion order b, c, a.
    categories.grid()->horizontalHeader()->sectionClicked(0);
    QCOMPARE(namesShown(categories, "lb"), (QStringList{"a", "b", "c"}));
    categories.grid()->horizontalHeader()->sectionClicked(0);
    QCOMPARE(namesShown(categories, "lb"), (QStringList{"c", "b", "a"}));
    CodeListWindow units(CodeLists::units(), t.db());
    units.grid()->horizontalHeader()->sectionClicked(0);
    QCOMPARE(namesShown(units, "dw"), (QStringList{"b", "c", "a"}));
}

// Staff read what happened and what to do, never the driver's English.
void TestCodeLists::databaseFailuresInChinese()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    // query_only makes every write fail, so the save runs its error path.
    t.exec("PRAGMA query_only = 1");
    CodeListStore store(t.db(), CodeLists::units());
    CodeEntryDialog entry(CodeLists::units(), store, CodeEntryDialog::Mode::Add, nullptr);
    entry.findChild<QLineEdit *>("Edit1")->setText("箱");
    button(entry, "BitBtn1")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().caption, QString("错误"));
    QVERIFY2(dialogs.lastText().startsWith("数据库文件是只读的"), qPrintable(dialogs.lastText()));
    t.exec("PRAGMA query_only = 0");
    // With rklx dropped, building the window fails to load the list and shows exactly one message.
    t.exec("DROP TABLE rklx");
    dialogs.clear();
    CodeListWindow list(CodeLists::movementReasons(), t.db());
    QCOMPARE(dialogs.shown.size(), 1);
    // Every character must lie above 0x7f, so no ASCII text at all, driver English included, may
    // reach the message.
    for (QChar c : dialogs.lastText())
        QVERIFY2(c.unicode() > 0x7f, qPrintable(dialogs.lastText()));
}

// QTEST_MAIN creates a full application object, which the shown widgets need.
QTEST_MAIN(TestCodeLists)
#include "tst_code_lists.moc"
