/*
 * Tests the change calculator window with Qt Test. It checks that the help-menu action opens one
 * instance with three zeroed fields, and that the read-only change field follows due and tendered
 * in either typing order. It also covers how the two input fields filter keys, and how Enter,
 * Escape and an emptied field behave. Most input goes through retype, so the fields' key filters
 * apply, while changeMoneyCannotHold uses setText to get past them.
 */
#include "common/app_context.h"
#include "common/widgets/window_host.h"
#include "scripted_dialogs.h"
#include "shell/change_calculator_window.h"
#include "shell/help_menus.h"
#include "shell/main_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QtTest>

class TestChangeCalculator : public QObject {
    Q_OBJECT
private slots:
    void opensOnceFromTheMenu();
    void change_data();
    void change();
    void clearingTheTenderedAmount();
    void changeMoneyCannotHold();
    void typing_data();
    void typing();
    void keys();
};

namespace {

// Replaces the field's text as a user would: select all, then type.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // Backspace on the full selection empties the field before the new text is typed.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

void TestChangeCalculator::opensOnceFromTheMenu()
{
    ScriptedDialogs dialogs;
    MainWindow main("店");
    AppContext context;
    context.host = main.host();
    context.mainWindow = &main;
    // wireHelpMenus is the only wiring done here, so the N811 trigger below depends on it.
    wireHelpMenus(main, context);
    main.resize(1280, 800);
    main.show();
    main.action("N811")->trigger();
    // A second trigger must reuse the open window, keeping one sub-window.
    main.action("N811")->trigger();
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    auto *w = qobject_cast<ChangeCalculatorWindow *>(main.host()->find("Fzhaoling1"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("计算零钱"));
    // All three fields start at 0, the change included.
    for (QLineEdit *e : {w->dueEdit(), w->tenderedEdit(), w->changeEdit()})
        QCOMPARE(e->text(), QString("0"));
    QVERIFY(w->changeEdit()->isReadOnly());
    QCOMPARE(w->dueEdit()->accessibleName(), QString("应付/应收"));
    QCOMPARE(w->tenderedEdit()->accessibleName(), QString("实付/实收"));
    QCOMPARE(w->changeEdit()->accessibleName(), QString("找零金额"));
    QCOMPARE(w->findChild<QPushButton *>("BitBtn1")->text(), QString("关闭"));
    QTRY_COMPARE(QApplication::focusWidget(), w->dueEdit());
    // Screenshots are taken only when JXC_GRAB_DIR is set, with a sample sale typed in first.
    if (qEnvironmentVariableIsSet("JXC_GRAB_DIR")) {
        retype(w->dueEdit(), "85.5");
        retype(w->tenderedEdit(), "100");
        w->grab().save(qEnvironmentVariable("JXC_GRAB_DIR") + "/change.png");
        main.grab().save(qEnvironmentVariable("JXC_GRAB_DIR") + "/main_with_change.png");
    }
    QVERIFY(dialogs.shown.isEmpty());
}

void TestChangeCalculator::change_data()
{
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("tendered");
    QTest::addColumn<QString>("change");
    // Change is tendered minus due, shown with two decimals: 100 - 85.5 = 14.50.
    QTest::newRow("change given") << "85.5" << "100" << "14.50";
    QTest::newRow("not paid enough") << "100" << "85.5" << "-14.50";
    QTest::newRow("exact") << "12.30" << "12.3" << "0.00";
    QTest::newRow("refund") << "-20" << "0" << "20.00";
    // 0.3 - 0.1 must show exactly 0.20, with no binary floating-point remainder.
    QTest::newRow("cents add up") << "0.1" << "0.3" << "0.20";
    // 1 - 0.004 shows as 1.00 at two decimals.
    QTest::newRow("rounded to cents") << "0.004" << "1" << "1.00";
    // A lone minus counts as zero, so 100 - 0 = 100.00.
    QTest::newRow("lone minus as due") << "-" << "100" << "100.00";
    QTest::newRow("lone minus tendered") << "85.5" << "-" << "-85.50";
    // A lone point counts as zero and "7." as 7.
    QTest::newRow("lone point") << "." << "7." << "7.00";
    QTest::newRow("minus point") << "-." << "-.5" << "-0.50";
    // Inputs are capped at thirteen integer digits, but the change may need fourteen:
    // 9999999999999.99 - (-9999999999999.99) = 19999999999999.98.
    QTest::newRow("thirteen digits") << "-9999999999999.99" << "9999999999999.99" << "19999999999999.98";
}

void TestChangeCalculator::change()
{
    QFETCH(QString, due);
    QFETCH(QString, tendered);
    QFETCH(QString, change);
    ChangeCalculatorWindow w;
    w.show();
    retype(w.dueEdit(), due);
    retype(w.tenderedEdit(), tendered);
    // The filter must leave valid text exactly as typed, trailing point or lone minus included.
    QCOMPARE(w.dueEdit()->text(), due);
    QCOMPARE(w.tenderedEdit()->text(), tendered);
    QCOMPARE(w.changeEdit()->text(), change);
    // The change follows either field, in whichever order they are typed.
    ChangeCalculatorWindow other;
    other.show();
    retype(other.tenderedEdit(), tendered);
    retype(other.dueEdit(), due);
    QCOMPARE(other.changeEdit()->text(), change);
}

void TestChangeCalculator::clearingTheTenderedAmount()
{
    ChangeCalculatorWindow w;
    w.show();
    retype(w.dueEdit(), "85.5");
    retype(w.tenderedEdit(), "100");
    QCOMPARE(w.changeEdit()->text(), QString("14.50"));
    // The normal text colour is kept to check that it comes back once the change is no longer
    // negative.
    const QColor plain = w.changeEdit()->palette().color(QPalette::Text);
    w.tenderedEdit()->selectAll();
    // Deleting all the text puts back 0 rather than leaving the field empty, so the change becomes
    // 0 - 85.5 = -85.50.
    QTest::keyClick(w.tenderedEdit(), Qt::Key_Delete);
    QCOMPARE(w.tenderedEdit()->text(), QString("0"));
    QCOMPARE(w.changeEdit()->text(), QString("-85.50"));
    // Short of money shows in red; the 0 is selected, so the next figure replaces it.
    QCOMPARE(w.changeEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(w.tenderedEdit()->selectedText(), QString("0"));
    // The typed 90 replaces the selected 0: 90 - 85.5 = 4.50, back in the plain colour.
    QTest::keyClicks(w.tenderedEdit(), "90");
    QCOMPARE(w.changeEdit()->text(), QString("4.50"));
    QCOMPARE(w.changeEdit()->palette().color(QPalette::Text), plain);
    // The due amount emptied the same way.
    w.dueEdit()->setFocus();
    w.dueEdit()->selectAll();
    // An emptied due also becomes 0, giving 90 - 0 = 90.00.
    QTest::keyClick(w.dueEdit(), Qt::Key_Backspace);
    QCOMPARE(w.dueEdit()->text(), QString("0"));
    QCOMPARE(w.changeEdit()->text(), QString("90.00"));
}

// Text put past the fields' filter (an assistive tool sets it whole): a
// change Money cannot hold shows as no number, never as a wrapped one.
void TestChangeCalculator::changeMoneyCannotHold()
{
    ChangeCalculatorWindow w;
    w.show();
    // The difference here, 922337203685477 - (-922337203685477), is shown as empty text in the
    // plain colour rather than red.
    w.dueEdit()->setText("-922337203685477");
    w.tenderedEdit()->setText("922337203685477");
    QCOMPARE(w.changeEdit()->text(), QString());
    QCOMPARE(w.changeEdit()->palette().color(QPalette::Text), w.palette().color(QPalette::Text));
    // Equal amounts give 0.00 again, so the fields themselves accepted these figures.
    w.tenderedEdit()->setText("-922337203685477");
    QCOMPARE(w.changeEdit()->text(), QString("0.00"));
}

void TestChangeCalculator::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters") << "1a2b" << "12";
    QTest::newRow("second point") << "1.2.3" << "1.23";
    // A minus typed anywhere counts: it goes to the front.
    QTest::newRow("minus after a digit") << "5-6" << "-56";
    // The row's 0 is the one a cleared field shows; a minus typed after it still yields just -5.
    QTest::newRow("minus after a shown 0") << "0-5" << "-5";
    QTest::newRow("second minus") << "--7" << "-7";
    QTest::newRow("blank and comma") << "1 2,3" << "123";
    // Fifteen digits are typed, and only the first thirteen are kept.
    QTest::newRow("fourteen integer digits") << "123456789012345" << "1234567890123";
}

void TestChangeCalculator::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    ChangeCalculatorWindow w;
    w.show();
    // Both input fields share the same filter, so each must show the same result.
    for (QLineEdit *e : {w.dueEdit(), w.tenderedEdit()}) {
        retype(e, keys);
        QCOMPARE(e->text(), shown);
    }
}

void TestChangeCalculator::keys()
{
    QPointer<ChangeCalculatorWindow> w = new ChangeCalculatorWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->dueEdit());
    // The 0 starts selected, so the first key replaces it.
    QCOMPARE(w->dueEdit()->selectedText(), QString("0"));
    QTest::keyClicks(w->dueEdit(), "85.5");
    // Return in the due field moves on to tendered, again with its 0 selected.
    QTest::keyClick(w->dueEdit(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->tenderedEdit());
    QCOMPARE(w->tenderedEdit()->selectedText(), QString("0"));
    QTest::keyClicks(w->tenderedEdit(), "100");
    QCOMPARE(w->changeEdit()->text(), QString("14.50"));
    // Enter after the tendered amount goes back to the due for the next sale.
    QTest::keyClick(w->tenderedEdit(), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w->dueEdit());
    // Due keeps the last sale's figure, selected so that typing replaces it.
    QCOMPARE(w->dueEdit()->selectedText(), QString("85.5"));
    // Escape closes the window, and WA_DeleteOnClose then deletes it.
    QTest::keyClick(w->dueEdit(), Qt::Key_Escape);
    QTRY_VERIFY(w.isNull());
}

QTEST_MAIN(TestChangeCalculator)
#include "tst_change_calculator.moc"
