#include "test_database.h"
#include "wired_main_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// What a screen reader does with a button: its accessible press action.
void pressAccessibly(QAbstractButton *button)
{
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(button);
    QVERIFY(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Answers the real boxes as they come up. At the first one it presses the
// dialog's close button through accessibility, inside the box's own loop;
// that box and every later one is answered (OK, Yes) only once the dialog
// has taken the press, and a file dialog is cancelled.
class Clerk : public QObject {
public:
    Clerk(QDialog *dialog, QAbstractButton *close) : m_dialog(dialog), m_close(close)
    {
        connect(&m_look, &QTimer::timeout, this, &Clerk::look);
        m_look.start(10);
    }

    QStringList seen;             // box texts and file dialog captions, as they showed
    bool keptWhileAnswering = true;   // the dialog still existed when its boxes were answered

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
            pressAccessibly(m_close);
            return;
        }
        if (m_dialog && m_dialog->isVisible())
            return;   // the press is still on its way
        if (!m_dialog)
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
    void dialogClosedBehindItsBox_data();
    void dialogClosedBehindItsBox();
};

void TestDialogsBehindBoxes::dialogClosedBehindItsBox_data()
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

void TestDialogsBehindBoxes::dialogClosedBehindItsBox()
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
    // The dialog outlived the loops it owned, and went when they were done.
    QVERIFY(clerk.keptWhileAnswering);
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(w.isVisible());
}

QTEST_MAIN(TestDialogsBehindBoxes)
#include "tst_dialogs_behind_boxes.moc"
