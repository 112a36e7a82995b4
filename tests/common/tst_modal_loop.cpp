#include "common/widgets/dialogs.h"
#include "common/widgets/modal_loop.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

class TestModalLoop : public QObject {
    Q_OBJECT
private slots:
    void windowsOwningALoopOutliveIt_data();
    void windowsOwningALoopOutliveIt();
};

void TestModalLoop::windowsOwningALoopOutliveIt_data()
{
    QTest::addColumn<bool>("box");        // a message box of `inner`, or `inner`'s own exec()
    QTest::addColumn<QString>("deleted"); // the window deleted while the loop runs
    QTest::addColumn<bool>("held");
    QTest::newRow("the box's window") << true << "inner" << true;
    QTest::newRow("a window the box's window lies in") << true << "outer" << true;
    QTest::newRow("the window a modal dialog lies in") << false << "outer" << true;
    QTest::newRow("a window outside the loop") << true << "other" << false;
}

void TestModalLoop::windowsOwningALoopOutliveIt()
{
    QFETCH(bool, box);
    QFETCH(QString, deleted);
    QFETCH(bool, held);
    // Windows that delete themselves later, as a closed WA_DeleteOnClose window does.
    QPointer<QWidget> outer = new QWidget;
    outer->setAttribute(Qt::WA_DeleteOnClose);
    outer->show();
    QPointer<QWidget> other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    auto *inner = new QDialog(outer);
    inner->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> target = deleted == "inner" ? inner : deleted == "outer" ? outer.data() : other.data();
    bool aliveInTheLoop = false;

    // Inside the loop: the window closes (and asks to be deleted), the loop
    // goes on long enough to run the deletions it may run, then is answered.
    QTimer::singleShot(0, this, [&] {
        QVERIFY(target && QApplication::activeModalWidget());
        target->close();
        QTimer::singleShot(50, this, [&] {
            aliveInTheLoop = !target.isNull();
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->reject();
        });
    });
    if (box) {
        inner->show();
        Dialogs::instance().info(inner, QStringLiteral("提示"));
    } else {
        ModalLoop::exec(*inner);
    }
    QCOMPARE(aliveInTheLoop, held);
    // Deleted once the loop was done.
    QTRY_VERIFY(target.isNull());
    delete outer;
    delete other;
}

QTEST_MAIN(TestModalLoop)
#include "tst_modal_loop.moc"
