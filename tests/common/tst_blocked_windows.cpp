#include "assistive_press.h"
#include "common/widgets/modal_loop.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

// Behind a modal dialog, nothing of a blocked window takes a press: neither
// its menu items, its toolbar's actions, nor its buttons, shown or hidden.
// Once the dialog is gone, each has the state the program last gave it.
namespace {

struct Window {
    QMainWindow main;
    QAction *menuItem = nullptr;
    QAction *toolbarItem = nullptr;
    QAction *offItem = nullptr;   // disabled by the program before
    QPushButton *button = nullptr;
    QPushButton *hiddenButton = nullptr;
    QPushButton *offButton = nullptr;   // disabled by the program before
    int triggered = 0;
    int clicked = 0;

    Window()
    {
        QMenu *menu = main.menuBar()->addMenu(QStringLiteral("系统"));
        menuItem = menu->addAction(QStringLiteral("恢复数据库"));
        offItem = menu->addAction(QStringLiteral("压缩数据库"));
        offItem->setEnabled(false);
        toolbarItem = main.addToolBar(QStringLiteral("工具"))->addAction(QStringLiteral("采购"));
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        for (QPushButton **b : {&button, &hiddenButton, &offButton}) {
            *b = new QPushButton(QStringLiteral("删除"));
            layout->addWidget(*b);
            QObject::connect(*b, &QPushButton::clicked, &main, [this] { ++clicked; });
        }
        hiddenButton->hide();
        offButton->setEnabled(false);
        main.setCentralWidget(central);
        for (QAction *a : {menuItem, toolbarItem, offItem})
            QObject::connect(a, &QAction::triggered, &main, [this] { ++triggered; });
        main.show();
    }

    QList<QAction *> actions() const { return {menuItem, toolbarItem, offItem}; }
    QList<QPushButton *> buttons() const { return {button, hiddenButton, offButton}; }
    // Each action's and button's enabled state, in order.
    QList<bool> states() const
    {
        QList<bool> s;
        for (QAction *a : actions())
            s << a->isEnabled();
        for (QPushButton *b : buttons())
            s << b->isEnabled();
        return s;
    }

    // Everything pressed as an assistive tool presses it, the menu item
    // through its menu's accessible too.
    void pressEverything() const
    {
        for (QAction *a : actions())
            a->trigger();
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(menuItem->parent());
        for (int i = 0; menu && i < menu->childCount(); ++i) {
            if (QAccessibleActionInterface *item = menu->child(i)->actionInterface())
                item->doAction(QAccessibleActionInterface::pressAction());
        }
        for (QPushButton *b : buttons())
            pressAccessibly(b);
    }
};

// Runs `inLoop` inside the loop of a modal dialog of `modality` over the
// window, then closes the dialog.
void whileModal(Window &w, const QString &modality, const std::function<void()> &inLoop)
{
    auto *dialog = new QDialog(modality == "none" ? nullptr : &w.main);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(0, dialog, [dialog, inLoop] {
        inLoop();
        dialog->accept();
    });
    if (modality == "window") {
        dialog->setWindowModality(Qt::WindowModal);
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        dialog->show();
        loop.exec();
    } else {
        ModalLoop::exec(*dialog);
    }
}

} // namespace

class TestBlockedWindows : public QObject {
    Q_OBJECT
private slots:
    void nothingBehindAModalDialogTakesAPress_data();
    void nothingBehindAModalDialogTakesAPress();
    void whatTheProgramSetsMeanwhileStands();
    void theModalDialogItselfTakesPresses();
};

void TestBlockedWindows::nothingBehindAModalDialogTakesAPress_data()
{
    QTest::addColumn<QString>("modality");
    QTest::newRow("a dialog of the window, its own loop") << "application";
    QTest::newRow("a window-modal dialog of the window") << "window";
    QTest::newRow("an application-modal dialog of no window") << "none";
}

void TestBlockedWindows::nothingBehindAModalDialogTakesAPress()
{
    QFETCH(QString, modality);
    Window w;
    const QList<bool> before = w.states();
    QList<bool> meanwhile;
    whileModal(w, modality, [&] {
        w.pressEverything();
        meanwhile = w.states();
    });
    QCOMPARE(w.triggered, 0);
    QCOMPARE(w.clicked, 0);
    QCOMPARE(meanwhile, QList<bool>(before.size(), false));
    QCOMPARE(w.states(), before);

    // Free again: what was enabled takes its press.
    w.menuItem->trigger();
    QVERIFY(pressAccessibly(w.button));
    QCOMPARE(w.triggered, 1);
    QCOMPARE(w.clicked, 1);
}

// A permission taken away or given while a dialog is up (a new login) is
// what the window has once the dialog is gone.
void TestBlockedWindows::whatTheProgramSetsMeanwhileStands()
{
    Window w;
    whileModal(w, "application", [&] {
        w.menuItem->setEnabled(false);
        w.offItem->setEnabled(true);
        w.button->setEnabled(false);
        w.offButton->setEnabled(true);
        w.pressEverything();
    });
    QCOMPARE(w.triggered, 0);
    QCOMPARE(w.clicked, 0);
    QVERIFY(!w.menuItem->isEnabled());
    QVERIFY(w.offItem->isEnabled());
    QVERIFY(!w.button->isEnabled());
    QVERIFY(w.offButton->isEnabled());
    QVERIFY(w.toolbarItem->isEnabled());
}

// The dialog lies in the window's tree, but is not blocked by itself.
void TestBlockedWindows::theModalDialogItselfTakesPresses()
{
    Window w;
    QPointer<QDialog> dialog = new QDialog(&w.main);
    auto *ok = new QPushButton(QStringLiteral("确定"), dialog);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    bool pressed = false;
    QTimer::singleShot(0, dialog, [&] { pressed = pressAccessibly(ok); });
    QCOMPARE(ModalLoop::exec(*dialog), int(QDialog::Accepted));
    QVERIFY(pressed);
    delete dialog;
}

QTEST_MAIN(TestBlockedWindows)
#include "tst_blocked_windows.moc"
