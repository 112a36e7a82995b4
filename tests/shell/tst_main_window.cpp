/*
 * Tests the main window's caption, its menu and toolbar layout, permission greying, the MDI window
 * host, the clock text and the exit path with its confirm and backup questions. Most tests use a
 * bare MainWindow with ScriptedDialogs answering its questions. The data tests use WiredMainWindow
 * over a TestDatabase. The last test runs real modal boxes instead: a Clerk polls every 10 ms for
 * the active modal widget and answers it. While a window's own box is up, the Clerk presses the
 * menu bar's exit through the accessibility interface, which shows that the exit does nothing
 * until that box is answered.
 */
#include "common/permission_keys.h"
#include "common/session.h"
#include "common/widgets/window_host.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "test_database.h"
#include "wired_main_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// What assistive technology does with 退出软件 on the menu bar: presses it.
void pressExitAccessibly(QMenuBar *bar)
{
    // Walks the menu bar's accessible children and compares each one's Name text. If the bar has
    // no accessible interface, the loop stops at once and the function ends in QFAIL.
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QAccessibleInterface *item = root->child(i);
        if (item->text(QAccessible::Name) == QStringLiteral("退出软件")) {
            // Returns right after pressing, so the QFAIL below runs only when no child matched.
            item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return;
        }
    }
    QFAIL("no 退出软件 on the menu bar");
}

// Answers the real modal windows as they come up, the way a clerk would: a
// message box by its text, another dialog by its objectName. When `pending`
// shows, the exit is pressed first, inside that window's own loop; the
// window is answered (OK, or closed) only after that.
class Clerk : public QObject {
public:
    // Polling starts at construction. The timer is a member, so it stops when the Clerk leaves
    // scope at the end of the test.
    Clerk(QMenuBar *bar, const QString &pending) : m_bar(bar), m_pending(pending)
    {
        connect(&m_look, &QTimer::timeout, this, &Clerk::look);
        m_look.start(10);
    }

    // The timer sees the same window on many ticks, so a name is appended only when it differs
    // from the last entry.
    QStringList seen;   // the boxes (and `pending`) as they first showed
    bool pendingAnswered = false;

private:
    // Message boxes are named by their text and other dialogs by objectName, matching how
    // `pending` is given in the data rows.
    static QString nameOf(QWidget *w)
    {
        auto *box = qobject_cast<QMessageBox *>(w);
        return box ? box->text() : w->objectName();
    }

    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QString name = nameOf(modal);
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Only message boxes and the pending window are logged. For example, with pending "Fyg2",
        // the picker followed by the two exit boxes gives seen = {Fyg2, 确定要退出本系统吗？, 退出时需要备份数据吗？}.
        if ((box || name == m_pending) && (seen.isEmpty() || seen.last() != name))
            seen << name;
        // The first tick that sees `pending` only schedules the exit press. If the exit raised a
        // box, that box would become the active modal and be logged, making `seen` longer. Since
        // it does nothing, a later tick still finds `pending` and answers it: OK on a message box,
        // reject() on any other dialog.
        if (name == m_pending) {
            if (!m_exitPressed) {
                // Posted, so it runs in the window's loop and this timer
                // goes on answering whatever the exit asks.
                m_exitPressed = true;
                // m_bar is the singleShot context, so Qt drops the posted press if the menu bar is
                // destroyed first.
                QTimer::singleShot(0, m_bar, [bar = m_bar] { pressExitAccessibly(bar); });
            } else if (box) {
                pendingAnswered = true;
                box->button(QMessageBox::Ok)->click();
            } else {
                pendingAnswered = true;
                static_cast<QDialog *>(modal)->reject();
            }
        } else if (box && box->button(QMessageBox::Ok)) {
            // The exit's confirmation has an OK button and is accepted.
            box->button(QMessageBox::Ok)->click();        // 确定要退出本系统吗？
        } else if (box && box->button(QMessageBox::No)) {
            // The backup question is declined, so no backup runs and the exit goes on to close the
            // window.
            box->button(QMessageBox::No)->click();        // 退出时需要备份数据吗？
        }
    }

    QPointer<QMenuBar> m_bar;
    QString m_pending;
    bool m_exitPressed = false;
    QTimer m_look;
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void captionAndMenus();
    void gating_data();
    void gating();
    void toolbarFollowsItsMenuItem();
    void windowHostKeepsOneInstance();
    void closingAWindowReturnsToTheOneUsedBefore();
    void clockText();
    void cancelledExitKeepsWindow();
    void confirmedExitAsksForBackup();
    void exitBehindAWindowsBoxDoesNothing_data();
    void exitBehindAWindowsBoxDoesNothing();
};

void TestMainWindow::captionAndMenus()
{
    MainWindow w("光明灯饰");
    // The shop name sits in full-width brackets after an ideographic space (U+3000).
    QCOMPARE(w.windowTitle(), QString("进销存软件ravedV2014\u3000［使用单位：光明灯饰］"));
    const QMap<QString, QString> some = {
        {"N1", "系统"}, {"N101", "店铺信息"}, {"N110", "更改我的密码"}, {"N301", "采购"},
        {"N415", "商品进销存统计表"}, {"N606", "其他收支明细表"}, {"N811", "找零钱工具"},
        {"N7", "联系本软件"}, {"N9", "退出软件"}};
    for (auto it = some.begin(); it != some.end(); ++it) {
        QAction *a = w.action(it.key());
        QVERIFY2(a, qPrintable(it.key()));
        QCOMPARE(a->text(), it.value());
    }
    // Separators are QActions too, and are looked up by name like the menu items.
    for (const char *sep : {"N103", "N108", "N404", "N409", "N413", "N605", "N803", "N806"})
        QVERIFY(w.action(sep)->isSeparator());
    auto *b = w.findChild<QToolButton *>("SpeedButton7");
    QVERIFY(b);
    QCOMPARE(b->text(), QString("库存"));
    QCOMPARE(b->toolTip(), QString("商品库存"));
}

void TestMainWindow::gating_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    // Items that stay enabled for an operator who holds no permission key.
    const QStringList always = {"N105", "N106", "N107", "N109", "N110", "N111", "N414", "N415",
                                "N801", "N802", "N804", "N805", "N807", "N808", "N809", "N810", "N811"};
    // With no keys, every gated item is greyed out. With a single key, only that key's items light
    // up: WholesaleEntry enables N303 and N405 but leaves N302, N301 and N406 greyed. N405 is
    // enabled by either entry key.
    QTest::newRow("no rows") << QStringList()
        << always
        << QStringList{"N101", "N102", "N104", "N201", "N202", "N203", "N204", "N301", "N302", "N303",
                       "N304", "N401", "N402", "N403", "N405", "N406", "N407", "N408", "N410", "N411",
                       "N412", "N601", "N602", "N603", "N604", "N606"};
    QTest::newRow("wholesale only") << QStringList{PermissionKeys::WholesaleEntry}
        << QStringList{"N303", "N405"} << QStringList{"N302", "N301", "N406"};
    QTest::newRow("retail only") << QStringList{PermissionKeys::RetailEntry}
        << QStringList{"N302", "N405"} << QStringList{"N303"};
    QTest::newRow("all") << PermissionKeys::all()
        << QStringList{"N101", "N204", "N304", "N410", "N412", "N606", "N405"} << QStringList();
}

void TestMainWindow::gating()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    MainWindow w("店");
    // The permission list becomes a QSet. applySession both gates the actions and writes the
    // operator's name into status panel 0.
    w.applySession(Session("张三", QSet<QString>(keys.begin(), keys.end())));
    for (const QString &item : enabled)
        QVERIFY2(w.action(item)->isEnabled(), qPrintable(item));
    for (const QString &item : disabled)
        QVERIFY2(!w.action(item)->isEnabled(), qPrintable(item));
    // Greyed, never hidden.
    for (const QString &item : disabled)
        QVERIFY(w.action(item)->isVisible());
    QCOMPARE(w.statusPanel(0)->text(), QString("操作员：张三"));
}

void TestMainWindow::toolbarFollowsItsMenuItem()
{
    MainWindow w("店");
    int opened = 0;
    connect(w.action("N202"), &QAction::triggered, [&] { ++opened; });
    auto *b = w.findChild<QToolButton *>("SpeedButton1");
    w.applySession(Session("甲", {PermissionKeys::MasterData}));
    // SpeedButton1 triggers N202, so the click counts once while the session holds MasterData.
    b->click();
    QCOMPARE(opened, 1);
    // After a session with no keys, the same click leaves the count at 1, because the button
    // follows its now-disabled action.
    w.applySession(Session("乙", {}));
    b->click();
    QCOMPARE(opened, 1);
}

void TestMainWindow::windowHostKeepsOneInstance()
{
    MainWindow w("店");
    w.show();
    int made = 0;
    auto factory = [&] { ++made; auto *x = new QWidget; x->setObjectName("Fghs1"); return x; };
    // A second request under the same class name returns the same widget and does not call the
    // factory again, so made stays 1.
    QWidget *first = w.host()->show("TFghs1", factory);
    QWidget *second = w.host()->show("TFghs1", factory);
    QCOMPARE(made, 1);
    QCOMPARE(first, second);
    QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow *sub = w.mdiArea()->subWindowList().first();
    sub->showMinimized();
    QVERIFY(sub->isMinimized());
    // Asking again for a minimized window restores it and makes it the active sub-window.
    w.host()->show("TFghs1", factory);
    QVERIFY(!sub->isMinimized());
    QCOMPARE(w.mdiArea()->activeSubWindow(), sub);
    // Closing frees the child; the next request makes a new one.
    QPointer<QWidget> gone = first;
    sub->close();
    // Closing deletes the child later, so QTRY waits for the QPointer to clear. The next request
    // then calls the factory again, making made 2.
    QTRY_VERIFY(gone.isNull());
    w.host()->show("TFghs1", factory);
    QCOMPARE(made, 2);
}

void TestMainWindow::closingAWindowReturnsToTheOneUsedBefore()
{
    // The chart opens first; a document form, then its product picker; closing
    // the picker must hand the keyboard back to the form, not to the chart.
    MainWindow w("店");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto make = [](const char *name) {
        return [name] { auto *x = new QWidget; x->setObjectName(name); x->resize(200, 100); return x; };
    };
    w.host()->show("TFdaohang1", make("Fdaohang1"));
    QWidget *form = w.host()->show("TFtjpfd1", make("Ftjpfd1"));
    QWidget *picker = w.host()->show("TFsp2", make("Fsp2"));
    QCOMPARE(w.mdiArea()->activeSubWindow()->widget(), picker);
    w.mdiArea()->activeSubWindow()->close();
    // The area can have no active sub-window for a moment after the close, so QTRY waits before
    // the comparison.
    QTRY_VERIFY(w.mdiArea()->activeSubWindow());
    QCOMPARE(w.mdiArea()->activeSubWindow()->widget(), form);
}

void TestMainWindow::clockText()
{
    const QDateTime t(QDate(2014, 1, 12), QTime(9, 5, 7));
    // The function is static and takes the time as an argument, so no clock is read. Month, day,
    // hour, minute and second are zero-padded, and the weekday is written in Chinese.
    QCOMPARE(MainWindow::clockText(t), QString("现在时刻：2014年01月12日 星期日 09时05分07秒"));
}

void TestMainWindow::cancelledExitKeepsWindow()
{
    TestDatabase t;
    t.exec("INSERT INTO ghs (mc) VALUES ('光明灯具厂')");
    ScriptedDialogs dialogs;
    WiredMainWindow wired(t.db());
    MainWindow &w = wired.main;
    w.show();
    // The scripted No makes the exit confirmation fail, so close() returns false and the window
    // stays shown.
    dialogs.answers << false;
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(dialogs.texts(), QStringList{"确定要退出本系统吗？"});
    QCOMPARE(dialogs.shown.first().caption, QString("提示"));
    // Still fully usable afterwards: the supplier list opens and reads the shop's row.
    w.action("N202")->trigger();
    // The supplier list opens in the host under the class name TFghs1, and its grid reads through
    // the same connection.
    QWidget *list = w.host()->find("TFghs1");
    QVERIFY(list);
    auto *grid = list->findChild<QTableView *>("DBGrid1");
    QVERIFY(grid);
    QTRY_COMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("光明灯具厂"));
    // Opening the list added no message to the one question already shown.
    QCOMPARE(dialogs.shown.size(), 1);
}

void TestMainWindow::confirmedExitAsksForBackup()
{
    ScriptedDialogs dialogs;
    MainWindow w("店");
    int backups = 0;
    w.setBackupHandler([&] { ++backups; });
    w.show();
    // The two answers confirm the exit and accept the backup. The handler then runs exactly once.
    dialogs.answers << true << true;
    QVERIFY(w.close());
    QCOMPARE(dialogs.texts(), (QStringList{"确定要退出本系统吗？", "退出时需要备份数据吗？"}));
    QCOMPARE(backups, 1);
}

void TestMainWindow::exitBehindAWindowsBoxDoesNothing_data()
{
    QTest::addColumn<QString>("item");
    // Each name is clicked in order inside the opened window.
    QTest::addColumn<QStringList>("clicks");   // in the window, the last one brings up `pending`
    QTest::addColumn<QString>("pending");
    QTest::newRow("statistics, 统计完毕") << "N407" << QStringList{"SB77", "BitBtn1"} << "统计完毕！";
    QTest::newRow("entry form, its message") << "N301" << QStringList{"BB4"} << "经办人不可为空！";
    QTest::newRow("entry form, its picker") << "N301" << QStringList{"SpeedButton1"} << "Fyg2";
}

void TestMainWindow::exitBehindAWindowsBoxDoesNothing()
{
    QFETCH(QString, item);
    QFETCH(QStringList, clicks);
    QFETCH(QString, pending);
    // The real message boxes, each in its own modal loop, as the shop has them.
    TestDatabase t;
    WiredMainWindow wired(t.db());
    MainWindow &w = wired.main;
    w.show();
    // The menu item opens its window in the MDI area, and that window becomes the active
    // sub-window.
    w.action(item)->trigger();
    QVERIFY(w.mdiArea()->activeSubWindow());
    QPointer<QWidget> window = w.mdiArea()->activeSubWindow()->widget();
    // The Clerk starts polling before the clicks run.
    Clerk clerk(w.menuBar(), pending);
    // The clicks are posted because the last one opens a modal box whose loop would block this
    // function until it is answered. The Clerk answers it from its timer inside that loop. The
    // window is the context, so the clicks are dropped if it is gone.
    QTimer::singleShot(0, window, [window, clicks] {
        for (const QString &name : clicks) {
            auto *b = window->findChild<QAbstractButton *>(name);
            QVERIFY2(b, qPrintable(name));
            b->click();
        }
    });
    // The exit pressed while the window's box was up does nothing: once the
    // box is answered the program and the window are as they were.
    QTRY_VERIFY(clerk.pendingAnswered);
    // First the pending window must be answered, then no modal widget may remain.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // `seen` still holds only `pending`: the exit pressed during it raised no question.
    QCOMPARE(clerk.seen, QStringList{pending});
    QVERIFY(w.isVisible());
    QVERIFY(window);
    // Free again, the exit asks its questions and closes everything.
    pressExitAccessibly(w.menuBar());
    // Now the same accessible press asks both exit questions. The Clerk confirms the first and
    // declines the backup, and the window closes.
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(clerk.seen, (QStringList{pending, "确定要退出本系统吗？", "退出时需要备份数据吗？"}));
    QTRY_VERIFY(window.isNull());
    // Closing the main window also deleted the document window and left the MDI area without
    // sub-windows.
    QVERIFY(w.mdiArea()->subWindowList().isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
