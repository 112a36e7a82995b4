/*
 * Drives the operator windows through their widgets, keys and accessibility interfaces against a
 * TestDatabase: login, lock screen, the operator add and password dialog, the operator list and
 * the permission editor. ScriptedDialogs records every message box and supplies queued answers.
 * Widgets are found by object name with child, which aborts the run when a widget is missing, or
 * by their button caption. WiredMain builds a shown main window with every menu wired for a loaded
 * session, so actions open the real windows. Several tests write into read-only fields or press
 * disabled items through accessibility, checking that a window acts on its session or mode rather
 * than on what a field displays.
 */
#include "assistive_press.h"
#include "assistive_text.h"
#include "common/app_context.h"
#include "common/permission_keys.h"
#include "scripted_dialogs.h"
#include "shell/lock_screen.h"
#include "shell/login_dialog.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"
#include "shell/operator_dialog.h"
#include "shell/operator_list_dialog.h"
#include "shell/operator_accounts.h"
#include "shell/permission_dialog.h"
#include "test_database.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenuBar>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {

// qFatal rather than a failed check, because every caller dereferences the result at once.
template <typename T = QWidget>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no widget %s in %s", name, qPrintable(w->objectName()));
    return c;
}

// Matches the visible caption exactly and returns the first such button in findChildren order.
QPushButton *button(QWidget *w, const QString &caption)
{
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->text() == caption)
            return b;
    }
    qFatal("no button %s", qPrintable(caption));
}

// Focus checks need an active window; QVERIFY here only leaves this helper, not the calling test.
void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// findText gives -1 for a name not in the list, which leaves the combo with no selection; that is
// accepted only for the empty name used by the "nobody chosen" row.
void selectName(QComboBox *combo, const QString &name)
{
    combo->setCurrentIndex(combo->findText(name));
    QVERIFY(combo->currentIndex() >= 0 || name.isEmpty());
}

// The main window with its menus wired, as the logged-in operator sees it.
struct WiredMain {
    // main is declared before context, so it is already built when the initialiser takes its host
    // and address.
    WiredMain(const TestDatabase &t, const QString &operatorName)
        : context{t.db(), Session::load(t.db(), operatorName), main.host(), &main}
    {
        wireMenus(main, context);
        main.show();
    }
    MainWindow main{"店"};
    AppContext context;
};

} // namespace

class TestOperatorWindows : public QObject {
    Q_OBJECT
private slots:
    void loginChecksThePassword_data();
    void loginChecksThePassword();
    void loginKeysAndRefusedClose();
    void lockScreen_data();
    void lockScreen();
    void lockScreenCancelEndsTheRun();
    void nothingActsBehindTheLockScreen();
    void deniedItemActsByNoRoad();
    void operatorDialogModes_data();
    void operatorDialogModes();
    void addingRefusesDuplicateAndListFollows();
    void deleteFromTheList_data();
    void deleteFromTheList();
    void permissionEditor();
    void quotedNameEndToEnd();
    void menusOpenTheWindows();
};

void TestOperatorWindows::loginChecksThePassword_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("right") << "系统管理员" << "827" << "";
    QTest::newRow("trailing blank") << "系统管理员" << "827 " << "用户密码不正确！";
    QTest::newRow("wrong case") << "张三" << "ABC" << "用户密码不正确！";
    QTest::newRow("nobody chosen") << "" << "827" << "请选择用户名称！";
    // 李四 is in the combo when it loads but is deleted before confirming, so the dialog must
    // consult the database again on confirm rather than trust its list.
    QTest::newRow("deleted meanwhile") << "李四" << "" << "该用户不存在！";
}

void TestOperatorWindows::loginChecksThePassword()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', 'abc'), ('李四', '')");
    LoginDialog login(t.db());
    QVERIFY(login.loadOperators());
    auto *names = child<QComboBox>(&login, "ComboBox1");
    // Three entries: the administrator and the two operators inserted above; nothing is chosen at
    // first.
    QCOMPARE(names->count(), 3);
    QVERIFY(!names->isEditable());
    QCOMPARE(names->currentText(), QString());
    login.show();
    t.exec("DELETE FROM yhsz WHERE yhmc = '李四'");
    selectName(names, name);
    child<QLineEdit>(&login, "Edit1")->setText(password);
    QSignalSpy accepted(&login, &QDialog::accepted);
    child<QPushButton>(&login, "BitBtn1")->click();
    if (message.isEmpty()) {
        QCOMPARE(accepted.size(), 1);
        // On success the dialog reports the chosen name and shows no message box.
        QCOMPARE(login.operatorName(), name);
        QVERIFY(dialogs.shown.isEmpty());
    } else {
        QCOMPARE(accepted.size(), 0);
        QVERIFY(login.isVisible());
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.shown.first().caption, QString("提示"));
    }
}

// The login has no close button and refuses close(). Return on the name moves focus to the
// password, Return on the password accepts, and Esc rejects without any message.
void TestOperatorWindows::loginKeysAndRefusedClose()
{
    ScriptedDialogs dialogs;
    TestDatabase t;
    LoginDialog login(t.db());
    QVERIFY(login.loadOperators());
    QCOMPARE(login.windowTitle(), QString("登录系统"));
    QVERIFY(!(login.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(login.findChild<QLabel *>("Label3")->text() == "系统管理员的默认密码827");
    showActive(&login);
    auto *names = child<QComboBox>(&login, "ComboBox1");
    auto *password = child<QLineEdit>(&login, "Edit1");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QTRY_COMPARE(QApplication::focusWidget(), names);
    // Alt+F4 and the window manager's close are swallowed.
    QVERIFY(!login.close());
    QVERIFY(login.isVisible());
    selectName(names, "系统管理员");
    // Return on the combo must move focus, not accept the dialog.
    QTest::keyClick(names, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), password);
    QTest::keyClicks(password, "827");
    QSignalSpy finished(&login, &QDialog::finished);
    QTest::keyClick(password, Qt::Key_Return);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));

    // Esc is 取消: the login gives up.
    LoginDialog again(t.db());
    QVERIFY(again.loadOperators());
    showActive(&again);
    QSignalSpy rejected(&again, &QDialog::rejected);
    QTest::keyClick(child<QComboBox>(&again, "ComboBox1"), Qt::Key_Escape);
    QCOMPARE(rejected.size(), 1);
    QVERIFY(!again.isVisible());
    QVERIFY(dialogs.shown.isEmpty());
}

void TestOperatorWindows::lockScreen_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("shown");      // what an assistive tool writes into 当前用户; "" leaves it
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("unlocks");
    QTest::newRow("right") << "系统管理员" << "" << "827" << true;
    QTest::newRow("trailing blank") << "系统管理员" << "" << "827 " << false;
    QTest::newRow("empty") << "系统管理员" << "" << "" << false;
    // 王五 has no row in yhsz, so even an empty password does not unlock.
    QTest::newRow("row missing") << "王五" << "" << "" << false;
    // The field only shows who is locked out: another name in it unlocks
    // nothing with that operator's password, and changes nothing for the
    // session's own.
    QTest::newRow("other name, its password") << "系统管理员" << "张三" << "1" << false;
    QTest::newRow("other name, own password") << "系统管理员" << "张三" << "827" << true;
}

// The lock screen checks against the session's operator only. Edit1 shows that name read-only, and
// Edit2 takes the password; Return tries to unlock, and a failure shows one message while the lock
// stays open.
void TestOperatorWindows::lockScreen()
{
    QFETCH(QString, user);
    QFETCH(QString, shown);
    QFETCH(QString, password);
    QFETCH(bool, unlocks);
    ScriptedDialogs dialogs;
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', '1')");
    LockScreen lock(t.db(), Session(user, {}));
    QCOMPARE(lock.windowTitle(), QString("本系统已被锁定，请输入用户密码，解除锁定"));
    showActive(&lock);
    auto *field = child<QLineEdit>(&lock, "Edit2");
    QTRY_COMPARE(QApplication::focusWidget(), field);
    auto *userField = child<QLineEdit>(&lock, "Edit1");
    QVERIFY(userField->isReadOnly());
    QCOMPARE(userField->text(), user);
    if (!shown.isEmpty()) {
        // setTextAccessibly writes past the read-only flag the way an assistive tool can; the rows
        // using it expect the session user, not the shown name, to decide.
        QVERIFY(setTextAccessibly(userField, shown));
    }
    // Neither a close request nor Esc gets past it.
    QVERIFY(!lock.close());
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(lock.isVisible());
    QSignalSpy accepted(&lock, &QDialog::accepted);
    QTest::keyClicks(field, password);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(accepted.size(), unlocks ? 1 : 0);
    QCOMPARE(lock.isVisible(), !unlocks);
    QCOMPARE(dialogs.texts(), unlocks ? QStringList() : QStringList{"密码错误，不可解锁！"});
}

// Cancelling the lock screen ends the run: the main window hides and the open subwindow closes
// without the scripted exit questions. WA_DeleteOnClose on both the frame and the widget lets the
// QPointer turn null.
void TestOperatorWindows::lockScreenCancelEndsTheRun()
{
    ScriptedDialogs dialogs;
    TestDatabase t;
    WiredMain wired(t, "系统管理员");
    MainWindow &main = wired.main;
    QPointer<QWidget> open = new QWidget;
    main.mdiArea()->addSubWindow(open)->setAttribute(Qt::WA_DeleteOnClose);
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->show();

    main.action("N109")->trigger();
    auto *lock = main.findChild<LockScreen *>("Flikai1");
    QVERIFY(lock);
    QVERIFY(lock->isModal());
    child<QPushButton>(lock, "BitBtn2")->click();
    QTRY_VERIFY(!main.isVisible());
    QTRY_VERIFY(open.isNull());
    // Ended without the exit questions.
    QVERIFY(dialogs.shown.isEmpty());
}

namespace {

// What assistive technology does: the accessible's own press action.
void pressAccessibly(QAccessibleInterface *item)
{
    QVERIFY(item);
    QAccessibleActionInterface *actions = item->actionInterface();
    QVERIFY(actions);
    // QVERIFY in this void helper only returns from the helper, so a missing interface ends the
    // helper without aborting the calling test.
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// The accessible of a menu-bar menu's item, as a screen reader walks to it.
QAccessibleInterface *accessibleMenuItem(QMenuBar *bar, const QString &menu, const QString &item)
{
    // Walks bar, then the top menu whose name matches, then its popup children, then the item by
    // name; returns the first match or null when the menu or item is absent.
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QAccessibleInterface *top = root->child(i);
        if (top->text(QAccessible::Name) != menu)
            continue;
        for (int j = 0; j < top->childCount(); ++j) {
            QAccessibleInterface *popup = top->child(j);
            for (int k = 0; popup && k < popup->childCount(); ++k)
                if (popup->child(k)->text(QAccessible::Name) == item)
                    return popup->child(k);
        }
    }
    return nullptr;
}

} // namespace

// Records the enabled state of several actions, locks the window, then tries every route in turn.
// Nothing may open and no question may appear. After unlocking, each recorded state must be back,
// and an accessibility press on the retail button opens one subwindow.
void TestOperatorWindows::nothingActsBehindTheLockScreen()
{
    ScriptedDialogs dialogs;
    TestDatabase t;
    WiredMain wired(t, "系统管理员");
    MainWindow &main = wired.main;
    QAccessibleInterface *retailItem = accessibleMenuItem(main.menuBar(), "日常业务", "零售");
    QVERIFY(retailItem);
    auto *retailButton = child<QToolButton>(&main, "SpeedButton6");
    QMap<QString, bool> enabled;
    for (const char *item : {"N101", "N104", "N109", "N201", "N302", "N414", "N810"})
        enabled[item] = main.action(item)->isEnabled();

    main.action("N109")->trigger();
    auto *lock = main.findChild<LockScreen *>("Flikai1");
    QVERIFY(lock && lock->isVisible());
    // A toolbar button or a menu item pressed by assistive technology, the
    // menu item itself, the chart's menu item, the way out: none acts.
    pressAccessibly(QAccessible::queryAccessibleInterface(retailButton));
    pressAccessibly(retailItem);
    main.action("N302")->trigger();
    main.action("N810")->trigger();
    retailButton->click();
    QVERIFY(!main.close());
    // Lets any queued open run before checking that none appeared.
    QCoreApplication::processEvents();
    QVERIFY(main.mdiArea()->subWindowList().isEmpty());
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(lock->isVisible() && lock->isEnabled());

    // The password gives everything back as it was.
    child<QLineEdit>(lock, "Edit2")->setText("827");
    button(lock, "解锁")->click();
    for (auto it = enabled.cbegin(); it != enabled.cend(); ++it)
        QCOMPARE(main.action(it.key())->isEnabled(), it.value());
    pressAccessibly(QAccessible::queryAccessibleInterface(retailButton));
    QTRY_COMPARE(main.mdiArea()->subWindowList().size(), 1);
}

// An item the operator has no right to is disabled: its menu item and its
// toolbar button pressed by assistive technology, or the action itself, open
// nothing.
void TestOperatorWindows::deniedItemActsByNoRoad()
{
    ScriptedDialogs dialogs;
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', '1')");
    WiredMain wired(t, "张三");
    MainWindow &main = wired.main;
    // The session is applied again after wiring, so N302 is disabled when the presses arrive.
    main.applySession(wired.context.session);   // as the start-up does
    QVERIFY(!main.action("N302")->isEnabled());
    pressAccessibly(accessibleMenuItem(main.menuBar(), "日常业务", "零售"));
    QVERIFY(pressAccessibly(child<QToolButton>(&main, "SpeedButton6")));
    main.action("N302")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(main.mdiArea()->subWindowList().isEmpty());
    QVERIFY(dialogs.shown.isEmpty());
}

void TestOperatorWindows::operatorDialogModes_data()
{
    // Per mode: window caption, the three fields' accessible names, whether the name field is
    // editable, and which field takes focus first.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("nameEditable");
    QTest::addColumn<QString>("focus");
    using Mode = OperatorDialog::Mode;
    QTest::newRow("new") << int(Mode::NewOperator) << "新增操作员"
                         << QStringList{"用户名称", "用户密码", "密码确认"} << true << "Edit1";
    QTest::newRow("modify") << int(Mode::ChangeOperatorPassword) << "修改操作员"
                            << QStringList{"用户名称", "原设密码", "新设密码"} << false << "Edit2";
    QTest::newRow("mine") << int(Mode::ChangeMyPassword) << "更改我的密码"
                          << QStringList{"用户名称", "原设密码", "新设密码"} << false << "Edit2";
}

void TestOperatorWindows::operatorDialogModes()
{
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    QFETCH(bool, nameEditable);
    QFETCH(QString, focus);
    ScriptedDialogs dialogs;
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', 'old'), ('李四', 'old')");
    OperatorDialog d(t.db(), OperatorDialog::Mode(mode), "张三");
    QCOMPARE(d.windowTitle(), caption);
    const char *fields[] = {"Edit1", "Edit2", "Edit3"};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(child<QLineEdit>(&d, fields[i])->accessibleName(), labels[i]);
    auto *name = child<QLineEdit>(&d, "Edit1");
    QCOMPARE(!name->isReadOnly(), nameEditable);
    QCOMPARE(name->text(), nameEditable ? QString() : QString("张三"));
    showActive(&d);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    // The new-operator mode stops here; the remaining steps check a password change for 张三.
    if (nameEditable)
        return;
    // The read-only name only shows whose password changes: another name
    // written into it by an assistive tool changes nothing of that operator.
    QVERIFY(setTextAccessibly(name, "李四"));
    // A wrong old password changes nothing; the right one stores the new as typed.
    auto *first = child<QLineEdit>(&d, "Edit2");
    auto *second = child<QLineEdit>(&d, "Edit3");
    first->setText("old ");
    second->setText("new ");
    // Return in the last field saves. The first try has a trailing blank in the old password and
    // is refused, and the dialog stays open.
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(dialogs.texts(), QStringList{"原密码录入错误！"});
    QVERIFY(d.isVisible());
    first->setText("old");
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(dialogs.lastText(),
             OperatorDialog::Mode(mode) == OperatorDialog::Mode::ChangeMyPassword ? "密码更改成功！" : "修改成功！");
    QVERIFY(!d.isVisible());
    // The new password is kept with its trailing blank, while 李四, written into the name field,
    // keeps "old".
    QCOMPARE(OperatorStore(t.db()).check("张三", "new "), OperatorStore::Check::Ok);
    QCOMPARE(OperatorStore(t.db()).check("李四", "old"), OperatorStore::Check::Ok);
}

void TestOperatorWindows::addingRefusesDuplicateAndListFollows()
{
    ScriptedDialogs dialogs;
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', 'old')");
    OperatorListDialog list(t.db(), "系统管理员");
    auto *grid = child<QTableView>(&list, "DBGrid1");
    // Two rows, the administrator and 张三; the second column shows the password as stored.
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QString("用户密码"));
    QCOMPARE(grid->model()->index(1, 1).data().toString(), QString("old"));
    list.show();
    button(&list, "新增")->click();
    auto *add = list.findChild<OperatorDialog *>("Ftjyh1");
    QVERIFY(add && add->isVisible());
    auto *name = child<QLineEdit>(add, "Edit1");
    // The name is trimmed, so it clashes with 张三. The warning returns focus to the name field and
    // writes nothing.
    name->setText(" 张三 ");
    child<QLineEdit>(add, "Edit2")->setText("1");
    child<QLineEdit>(add, "Edit3")->setText("1");
    button(add, "保存")->click();
    QCOMPARE(dialogs.shown.last().caption, QString("警告"));
    QCOMPARE(dialogs.lastText(), QString("用户名称不可重复！"));
    QCOMPARE(add->focusWidget(), name);
    QCOMPARE(t.count("yhsz"), 2);

    name->setText(" 李四");
    child<QLineEdit>(add, "Edit3")->setText("2");
    button(add, "保存")->click();
    QCOMPARE(dialogs.lastText(), QString("密码前后不一致！"));
    // "1 " matches "1" after trimming. The save shows no message, since the count stays at the two
    // earlier ones, empties the dialog for the next entry and refreshes the grid at once.
    child<QLineEdit>(add, "Edit3")->setText("1 ");
    button(add, "保存")->click();
    // Saved, emptied for the next one, and the list shows it at once.
    QCOMPARE(dialogs.shown.size(), 2);
    QVERIFY(add->isVisible());
    QCOMPARE(name->text(), QString());
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->model()->index(2, 0).data().toString(), QString("李四"));
    QCOMPARE(grid->model()->index(2, 1).data().toString(), QString("1"));
}

void TestOperatorWindows::deleteFromTheList_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("gone");
    // The administrator and the logged-in operator are refused with 警告 before any question;
    // otherwise one confirmation is asked under 提示, and the queued answer decides.
    QTest::newRow("administrator") << "系统管理员" << QList<bool>() << QStringList{"不可删除系统管理员！"} << false;
    QTest::newRow("logged in") << "张三" << QList<bool>() << QStringList{"不可删除当前操作员！"} << false;
    QTest::newRow("cancelled") << "李四" << QList<bool>{false} << QStringList{"确实要删除此操作员吗？"} << false;
    QTest::newRow("deleted") << "李四" << QList<bool>{true} << QStringList{"确实要删除此操作员吗？"} << true;
}

void TestOperatorWindows::deleteFromTheList()
{
    QFETCH(QString, chosen);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(bool, gone);
    ScriptedDialogs dialogs;
    dialogs.answers.append(answers);
    TestDatabase t;
    OperatorStore store(t.db());
    QVERIFY(OperatorAccounts(t.db()).add("张三", "", "").done());
    QVERIFY(OperatorAccounts(t.db()).add("李四", "", "").done());
    QVERIFY(OperatorAccounts(t.db()).grant("李四", {PermissionKeys::Finance}).done());
    OperatorListDialog list(t.db(), "张三");
    list.show();
    list.setCurrentName(chosen);
    button(&list, "删除")->click();
    QCOMPARE(dialogs.texts(), messages);
    if (!gone)
        QCOMPARE(dialogs.shown.first().caption, QString(answers.isEmpty() ? "警告" : "提示"));
    QCOMPARE(store.names().contains(chosen), !gone);
    // Deleting 李四 also removes his Finance right; a refused or cancelled delete keeps it.
    QCOMPARE(store.grantedKeys("李四").isEmpty(), gone);
    QCOMPARE(child<QTableView>(&list, "DBGrid1")->model()->rowCount(), gone ? 2 : 3);
}

// The permission editor refuses an empty operator and shows the administrator's twelve rights
// without changing them. For 张三, choosing all but CheckBox1 grants eleven. A write made to fail by
// the trigger shows a single 错误 message and keeps those eleven.
void TestOperatorWindows::permissionEditor()
{
    ScriptedDialogs dialogs;
    TestDatabase t;
    OperatorStore store(t.db());
    QVERIFY(OperatorAccounts(t.db()).add("张三", "", "").done());
    PermissionDialog editor(t.db());
    QCOMPARE(editor.windowTitle(), QString("权限设置"));
    auto *operators = child<QComboBox>(&editor, "ComboBox1");
    QVERIFY(!operators->isEditable());
    QCOMPARE(operators->count(), 2);
    editor.show();

    button(&editor, "授权")->click();
    QCOMPARE(dialogs.lastText(), QString("操作员不可为空！"));

    // The administrator's rights are shown, not changed.
    selectName(operators, "系统管理员");
    QCOMPARE(editor.checkedKeys().size(), 12);
    button(&editor, "全否")->click();
    button(&editor, "授权")->click();
    QCOMPARE(dialogs.shown.last().caption, QString("警告"));
    QCOMPARE(dialogs.lastText(), QString("不可更改系统管理员权限！"));
    QCOMPARE(t.count("quanxian"), 12);

    selectName(operators, "张三");
    QVERIFY(editor.checkedKeys().isEmpty());
    button(&editor, "全选")->click();
    child<QCheckBox>(&editor, "CheckBox1")->setChecked(false);
    QCOMPARE(child<QCheckBox>(&editor, "CheckBox1")->text(), PermissionKeys::System);
    QCOMPARE(child<QCheckBox>(&editor, "CheckBox12")->text(), PermissionKeys::StockPrices);
    button(&editor, "授权")->click();
    QCOMPARE(dialogs.lastText(), QString("权限设置成功！"));
    QVERIFY(editor.isVisible());
    QCOMPARE(store.grantedKeys("张三").size(), 11);
    QVERIFY(!store.grantedKeys("张三").contains(PermissionKeys::System));

    // A failed write says so, and the rights stay as they were.
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON quanxian BEGIN SELECT RAISE(ABORT, 'refused'); END");
    button(&editor, "全否")->click();
    child<QCheckBox>(&editor, "CheckBox2")->setChecked(true);
    // Cleared so that only the message shown by the failed write is counted.
    dialogs.clear();
    button(&editor, "授权")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().caption, QString("错误"));
    QCOMPARE(store.grantedKeys("张三").size(), 11);
}

// Takes a quoted name through the whole path: added via the list, granted the right ticked in
// CheckBox11, logged in with a quoted password, then deleted after one confirmed question.
// Afterwards only the administrator's row and its twelve rights remain.
void TestOperatorWindows::quotedNameEndToEnd()
{
    ScriptedDialogs dialogs;
    dialogs.answers << true;
    TestDatabase t;
    const QString name = "O'Brien";
    OperatorListDialog list(t.db(), "系统管理员");
    list.show();
    button(&list, "新增")->click();
    auto *add = list.findChild<OperatorDialog *>("Ftjyh1");
    child<QLineEdit>(add, "Edit1")->setText(name);
    child<QLineEdit>(add, "Edit2")->setText("p'w");
    child<QLineEdit>(add, "Edit3")->setText("p'w");
    button(add, "保存")->click();
    button(add, "关闭")->click();

    button(&list, "权限")->click();
    auto *editor = list.findChild<PermissionDialog *>("Fquanxian1");
    QVERIFY(editor);
    selectName(child<QComboBox>(editor, "ComboBox1"), name);
    child<QCheckBox>(editor, "CheckBox11")->setChecked(true);
    button(editor, "授权")->click();
    button(editor, "关闭")->click();

    LoginDialog login(t.db());
    QVERIFY(login.loadOperators());
    login.show();
    selectName(child<QComboBox>(&login, "ComboBox1"), name);
    child<QLineEdit>(&login, "Edit1")->setText("p'w");
    QSignalSpy accepted(&login, &QDialog::accepted);
    button(&login, "确定")->click();
    QCOMPARE(accepted.size(), 1);
    const Session session = Session::load(t.db(), login.operatorName());
    // The one granted right gives 归零 from zeroingRight.
    QCOMPARE(session.zeroingRight(), QString("归零"));
    QCOMPARE(session.keys().size(), 1);

    list.setCurrentName(name);
    QCOMPARE(list.currentName(), name);
    button(&list, "删除")->click();
    // Only two messages over the whole run: the grant's success and the delete question; adding
    // the operator showed none.
    QCOMPARE(dialogs.texts(), (QStringList{"权限设置成功！", "确实要删除此操作员吗？"}));
    QCOMPARE(t.count("yhsz"), 1);
    QCOMPARE(t.count("quanxian"), 12);
}

// N110, N102 and N109 each open a modal window found by its object name. Closing or unlocking each
// one must delete it, as the QPointer shows. The lock screen opens for the session's 张三 and
// unlocks with his own password.
void TestOperatorWindows::menusOpenTheWindows()
{
    ScriptedDialogs dialogs;
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', 'old')");
    WiredMain wired(t, "张三");
    MainWindow &main = wired.main;

    main.action("N110")->trigger();
    auto *mine = main.findChild<OperatorDialog *>("Ftjyh1");
    QVERIFY(mine && mine->isModal());
    QCOMPARE(mine->mode(), OperatorDialog::Mode::ChangeMyPassword);
    QCOMPARE(child<QLineEdit>(mine, "Edit1")->text(), QString("张三"));
    QPointer<QDialog> closing = mine;
    button(mine, "关闭")->click();
    QTRY_VERIFY(closing.isNull());

    main.action("N102")->trigger();
    auto *list = main.findChild<OperatorListDialog *>("Fyhsz1");
    QVERIFY(list && list->isModal());
    QCOMPARE(list->windowTitle(), QString("操作员设置"));
    closing = list;
    button(list, "关闭")->click();
    QTRY_VERIFY(closing.isNull());

    main.action("N109")->trigger();
    auto *lock = main.findChild<LockScreen *>("Flikai1");
    QVERIFY(lock);
    child<QLineEdit>(lock, "Edit2")->setText("old");
    closing = lock;
    button(lock, "解锁")->click();
    QTRY_VERIFY(closing.isNull());
    QVERIFY(main.isVisible());
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestOperatorWindows)
#include "tst_operator_windows.moc"
