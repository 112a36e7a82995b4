/*
 * Checks that, once the menus are wired to a fresh test database, each partner picker's 新增 opens
 * its add dialog and each list's 导入 opens its import dialog. Both tests build a WiredMain, spy on
 * the host's dataChanged signal and drive the widgets by object name. They then check three
 * things: the dialog that appeared, the row saved or the success message, and a single dataChanged
 * that names the table. The picker's add dialog is modal, so it is answered from a timer queued
 * before the click.
 */
#include "common/app_context.h"
#include "common/widgets/window_host.h"
#include "masterdata/import_dialog.h"
#include "masterdata/partner_picker.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"
#include "test_database.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QPushButton>
#include <QtTest>

// 新增 in a partner picker opens the partner's own add dialog once the menus are wired.
class TestPartnerWiring : public QObject {
    Q_OBJECT
private slots:
    void pickerAddOpensTheAddDialog_data();
    void pickerAddOpensTheAddDialog();
    void importFromEachList_data();
    void importFromEachList();
};

namespace {

// The main window with its menus wired to a fresh shop.
struct WiredMain {
    // Members are built in declaration order, so the database and the scripted dialogs exist
    // before the window and the context that use them.
    TestDatabase t;
    ScriptedDialogs dialogs;
    MainWindow main{"店"};
    // Declared after main because it takes main.host() and &main.
    AppContext context{t.db(), Session("系统管理员", {}), main.host(), &main};
    WiredMain()
    {
        // Must run before any action or picker is used: the picker's add reaches its dialog only
        // through this wiring.
        wireMenus(main, context);
        main.show();
    }
};

} // namespace

void TestPartnerWiring::pickerAddOpensTheAddDialog_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // The kind is stored as an int column and cast back to the enum in the test.
    QTest::newRow("supplier") << int(PartnerPicker::Kind::Supplier) << "Ftjghs1" << "ghs" << "mc";
    QTest::newRow("customer") << int(PartnerPicker::Kind::Customer) << "Ftjkh1" << "kh" << "mc";
    QTest::newRow("employee") << int(PartnerPicker::Kind::Employee) << "Ftjyg1" << "yg" << "xm";
}

void TestPartnerWiring::pickerAddOpensTheAddDialog()
{
    QFETCH(int, kind);
    QFETCH(QString, dialog);
    QFETCH(QString, table);
    QFETCH(QString, column);
    WiredMain w;
    const TestDatabase &t = w.t;
    MainWindow &main = w.main;
    // Created before the picker exists, so the emission from saving is caught.
    QSignalSpy changed(main.host(), &WindowHost::dataChanged);
    PartnerPicker picker(PartnerPicker::Kind(kind), t.db(), &main);
    picker.show();
    QString seen;
    // The click below blocks inside the modal dialog's own event loop, which runs this zero-delay
    // timer; if no modal is active, seen stays empty and the name check fails.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = modal->objectName();
        if (auto *name = modal->findChild<QLineEdit *>("Edit1")) {
            name->setText("新伙伴");
            modal->findChild<QPushButton *>("BitBtn1")->click();
        }
        // Closing ends the dialog's loop so that click() returns, whether or not a save happened.
        modal->close();
    });
    picker.findChild<QPushButton *>("xin")->click();
    QCOMPARE(seen, dialog);
    // For the supplier row this runs "select count(*) from ghs where mc = ?" with 新伙伴 and expects
    // exactly 1.
    QCOMPARE(t.scalar(QString("select count(*) from %1 where %2 = ?").arg(table, column), {"新伙伴"}).toInt(), 1);
    // An open list of the table re-queries.
    QCOMPARE(changed.size(), 1);
    // The first argument of the single emission is the list of changed tables.
    QCOMPARE(changed.first().first().toStringList(), QStringList{table});
}

void TestPartnerWiring::importFromEachList_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("table");
    QTest::newRow("products") << "N201" << "导入商品资料" << "sp";
    QTest::newRow("suppliers") << "N202" << "导入厂商资料" << "ghs";
    QTest::newRow("customers") << "N203" << "导入客户资料" << "kh";
    QTest::newRow("employees") << "N204" << "导入员工资料" << "yg";
}

// 导入 of a list opened from the menu opens its import dialog, which tells the
// main window's host what it imported.
void TestPartnerWiring::importFromEachList()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, table);
    WiredMain w;
    ScriptedDialogs &dialogs = w.dialogs;
    MainWindow &main = w.main;
    QSignalSpy changed(main.host(), &WindowHost::dataChanged);
    main.action(item)->trigger();
    // Triggering the item makes its list the active MDI subwindow.
    QWidget *list = main.mdiArea()->activeSubWindow()->widget();
    list->findChild<QToolButton *>("SB33")->click();
    auto *dialog = list->findChild<ImportDialog *>("Fdr1");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), caption);
    // The target's own template file is used as the source, so the import has data to succeed on.
    dialog->sourceEdit()->setText(dialog->target().templatePath());
    dialog->findChild<QPushButton *>("BitBtn1")->click();
    // Exactly one message is expected, the success text.
    QCOMPARE(dialogs.texts(), QStringList{"批量导入成功!"});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toStringList(), QStringList{table});
}

QTEST_MAIN(TestPartnerWiring)
#include "tst_partner_wiring.moc"
