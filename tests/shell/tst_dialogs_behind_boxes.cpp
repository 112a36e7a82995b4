#include "assistive_press.h"
#include "documents/line_editor_dialog.h"
#include "scripted_dialogs.h"
#include "test_database.h"
#include "wired_main_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// Answers the real boxes as they come up. At the first one it presses the
// dialog's close button through accessibility, inside the box's own loop;
// that box and every later one is answered (OK, Yes) after it, and a file
// dialog is cancelled.
class Clerk : public QObject {
public:
    Clerk(QDialog *dialog, QAbstractButton *close) : m_dialog(dialog), m_close(close)
    {
        connect(&m_look, &QTimer::timeout, this, &Clerk::look);
        m_look.start(10);
    }

    QStringList seen;                // box texts and file dialog captions, as they showed
    bool pressTaken = false;         // the close button behind the box took the press
    bool keptWhileAnswering = true;  // the dialog still existed, shown, when its boxes were answered

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        auto *files = qobject_cast<QFileDialog *>(modal);
        if (!box && !files)
            return;
        const QString name = box ? box->text() : files->windowTitle();
        if (seen.isEmpty() || seen.last() != name)
            seen << name;
        if (!m_pressed) {
            m_pressed = true;
            pressTaken = pressAccessibly(m_close);
            return;
        }
        if (!m_dialog || !m_dialog->isVisible())
            keptWhileAnswering = false;
        if (files)
            files->reject();
        else if (QAbstractButton *yes = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)
                                                                      : box->button(QMessageBox::Yes))
            yes->click();
    }

    QPointer<QDialog> m_dialog;
    QPointer<QAbstractButton> m_close;
    bool m_pressed = false;
    QTimer m_look;
};

} // namespace

class TestDialogsBehindBoxes : public QObject {
    Q_OBJECT
private slots:
    void closePressedBehindItsBox_data();
    void closePressedBehindItsBox();
    void nothingActsBehindALineEditor();
};

void TestDialogsBehindBoxes::closePressedBehindItsBox_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("opener");     // in the window the item opens, the button that opens the dialog
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<int>("gridRow");         // the row chosen in its grid first; -1 none
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QStringList>("boxes");   // what showed, the first with the press under it
    QTest::newRow("操作员设置, 删除") << "N102" << "" << "Fyhsz1" << 1 << "BitBtn2" << "BitBtn5"
        << QStringList{"确实要删除此操作员吗？"};
    QTest::newRow("清空数据库, 清除") << "N104" << "" << "Fqingkong1" << -1 << "BitBtn1" << "BitBtn2"
        << QStringList{"数据清除完毕！"};
    QTest::newRow("更改我的密码, 保存") << "N110" << "" << "Ftjyh1" << -1 << "BitBtn1" << "BitBtn2"
        << QStringList{"原密码录入错误！"};
    QTest::newRow("恢复数据库, 恢复 with no file") << "N106" << "" << "Fhuifu1" << -1 << "BitBtn1" << "BitBtn2"
        << QStringList{"数据库备份文件不可为空！", "打开数据备份文件"};
    QTest::newRow("压缩数据库, 压缩") << "N107" << "" << "Fyasuo1" << -1 << "BitBtn1" << "BitBtn2"
        << QStringList{"确定要压缩当前数据库吗？", "数据库压缩成功！"};
    QTest::newRow("采购付款明细表, 新增, 保存") << "N603" << "SB44" << "Ftjfkfx1" << -1 << "BitBtn1" << "BitBtn2"
        << QStringList{"帐单不可为空！"};
}

void TestDialogsBehindBoxes::closePressedBehindItsBox()
{
    QFETCH(QString, item);
    QFETCH(QString, opener);
    QFETCH(QString, dialogName);
    QFETCH(int, gridRow);
    QFETCH(QString, run);
    QFETCH(QString, close);
    QFETCH(QStringList, boxes);
    // The real boxes, each in its own loop, as the shop has them.
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', '1')");
    WiredMainWindow wired(t.db());
    MainWindow &w = wired.main;
    w.show();
    w.action(item)->trigger();
    if (!opener.isEmpty()) {
        QVERIFY(w.mdiArea()->activeSubWindow());
        auto *open = w.mdiArea()->activeSubWindow()->widget()->findChild<QAbstractButton *>(opener);
        QVERIFY(open);
        open->click();
    }
    QPointer<QDialog> dialog = w.findChild<QDialog *>(dialogName);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    if (gridRow >= 0)
        dialog->findChild<QTableView *>("DBGrid1")->selectRow(gridRow);
    auto *runButton = dialog->findChild<QAbstractButton *>(run);
    auto *closeButton = dialog->findChild<QAbstractButton *>(close);
    QVERIFY(runButton && closeButton);

    Clerk clerk(dialog, closeButton);
    runButton->click();
    QCOMPARE(clerk.seen, boxes);
    // Behind its box the dialog took no press, and was there to the end.
    QVERIFY(!clerk.pressTaken);
    QVERIFY(clerk.keptWhileAnswering);
    QVERIFY(w.isVisible());
    // A dialog its work left open closes as ever, once its boxes are gone.
    if (dialog && dialog->isVisible())
        QVERIFY(pressAccessibly(closeButton));
    QTRY_VERIFY(dialog.isNull());
}

// Behind the purchase form's line editor, 恢复数据库 pressed through its menu
// as a screen reader presses it, and every other action and button of the
// main window and its forms, shown or hidden, does nothing; once the editor
// is gone each is as it was, and the form keeps its lines.
void TestDialogsBehindBoxes::nothingActsBehindALineEditor()
{
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) "
           "values ('XDD', '吸顶灯 18W', '个', 20, 20, 20, 100, 10, 1000)");
    ScriptedDialogs dialogs;
    WiredMainWindow wired(t.db());
    MainWindow &w = wired.main;
    w.show();
    w.action("N301")->trigger();
    QVERIFY(w.mdiArea()->activeSubWindow());
    QPointer<QWidget> form = w.mdiArea()->activeSubWindow()->widget();
    auto *code = form->findChild<QLineEdit *>("txm");
    auto *quantity = form->findChild<QLineEdit *>("sl");
    auto *grid = form->findChild<QTableView *>("DBGrid1");
    QVERIFY(code && quantity && grid);
    for (int i = 0; i < 2; ++i) {
        code->setFocus();
        QTest::keyClicks(code, "XDD");
        quantity->setFocus();
        quantity->selectAll();
        QTest::keyClicks(quantity, "2");
        QTest::keyClick(quantity, Qt::Key_Return);
    }
    QCOMPARE(grid->model()->rowCount(), 2);
    const QVariant linesBefore = t.scalar("select count(*) from cgglc");

    QHash<QAction *, bool> actionsBefore;
    for (QAction *a : w.findChildren<QAction *>())
        actionsBefore.insert(a, a->isEnabled());
    QHash<QAbstractButton *, bool> buttonsBefore;
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
        buttonsBefore.insert(b, b->isEnabled());

    QStringList took;
    bool editorUp = false;
    QTimer::singleShot(0, &w, [&] {
        auto *editor = qobject_cast<LineEditorDialog *>(QApplication::activeModalWidget());
        editorUp = editor != nullptr;
        if (!editorUp)
            return;
        QAction *restore = w.action("N106");
        for (QObject *menu : restore->associatedObjects()) {
            QAccessibleInterface *m = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; m && i < m->childCount(); ++i) {
                QAccessibleInterface *item = m->child(i);
                if (item->text(QAccessible::Name).contains(restore->text()) && item->actionInterface())
                    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
        }
        for (QAction *a : actionsBefore.keys()) {
            QSignalSpy triggered(a, &QAction::triggered);
            a->trigger();
            if (!triggered.isEmpty())
                took << a->objectName() + a->text();
        }
        for (QAbstractButton *b : buttonsBefore.keys()) {
            if (pressAccessibly(b))
                took << b->objectName() + b->text();
        }
        editor->reject();
    });
    form->findChild<QAbstractButton *>("SB3")->click();   // 修改明细, F12
    QVERIFY(editorUp);
    QCOMPARE(took, QStringList());
    QCOMPARE(dialogs.texts(), QStringList());
    QVERIFY(!w.findChild<QDialog *>("Fhuifu1"));
    QVERIFY(form);
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(t.scalar("select count(*) from cgglc"), linesBefore);
    for (auto it = actionsBefore.cbegin(); it != actionsBefore.cend(); ++it)
        QCOMPARE(it.key()->isEnabled(), it.value());
    for (auto it = buttonsBefore.cbegin(); it != buttonsBefore.cend(); ++it)
        QCOMPARE(it.key()->isEnabled(), it.value());
}

QTEST_MAIN(TestDialogsBehindBoxes)
#include "tst_dialogs_behind_boxes.moc"
