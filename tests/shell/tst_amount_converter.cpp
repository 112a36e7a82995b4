/*
 * Tests the amount-to-words converter window with Qt Test. It checks that its menu action opens a
 * single instance, how the amount field filters keys and rewrites its text when focus leaves, and
 * what clicking BitBtn1 writes or reports for each convert_data row. It also checks that Escape
 * closes the window. ScriptedDialogs catches message boxes, so each test can count them and read
 * their caption and text.
 */
#include "common/app_context.h"
#include "common/widgets/window_host.h"
#include "scripted_dialogs.h"
#include "wired_main_window.h"
#include "shell/amount_converter_window.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

class TestAmountConverter : public QObject {
    Q_OBJECT
private slots:
    void opensOnceFromTheMenu();
    void keysAndLeavingTheField();
    void convert_data();
    void convert();
    void escCloses();
};

void TestAmountConverter::opensOnceFromTheMenu()
{
    WiredMainWindow wired;
    MainWindow &main = wired.main;
    main.show();
    main.action("N802")->trigger();
    // The second trigger must bring back the open window, not add a second sub-window.
    main.action("N802")->trigger();
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    auto *w = qobject_cast<AmountConverterWindow *>(main.host()->find("Fntoc1"));
    QVERIFY(w);
    QCOMPARE(w->objectName(), QString("Fntoc1"));
    QCOMPARE(w->windowTitle(), QString("人民币大小写转换"));
    QCOMPARE(w->amountEdit()->text(), QString("0.00"));
    QCOMPARE(w->wordsEdit()->text(), QString("零"));
    QVERIFY(w->wordsEdit()->isReadOnly());
    QCOMPARE(w->amountEdit()->accessibleName(), QString("金额小写"));
    QCOMPARE(w->wordsEdit()->accessibleName(), QString("金额大写"));
    // Focus can arrive only after the event loop activates the sub-window, so this polls instead
    // of comparing once.
    QTRY_COMPARE(QApplication::focusWidget(), w->amountEdit());
}

void TestAmountConverter::keysAndLeavingTheField()
{
    ScriptedDialogs dialogs;
    AmountConverterWindow w;
    w.show();
    // Key clicks reach the field only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *amount = w.amountEdit();
    amount->setFocus();
    amount->clear();
    // Letters, a second "." and a minus are dropped.
    QTest::keyClicks(amount, "1a2.3.-4x5");
    QCOMPARE(amount->text(), QString("12.345"));
    // Backspace drops the trailing 5 left by the filter, leaving a normal two-decimal amount.
    QTest::keyClick(amount, Qt::Key_Backspace);
    QCOMPARE(amount->text(), QString("12.34"));
    // Return converts in place: 12.34 becomes 壹拾贰圆叁角肆分, and focus stays in the amount field for
    // the next figure.
    QTest::keyClick(amount, Qt::Key_Return);
    QCOMPARE(w.wordsEdit()->text(), QString("壹拾贰圆叁角肆分"));
    QCOMPARE(QApplication::focusWidget(), amount);

    // setText bypasses the key filter; leaving the field then rounds to two decimals, so 12.345
    // becomes 12.35.
    amount->setText("12.345");
    w.wordsEdit()->setFocus();
    QCOMPARE(amount->text(), QString("12.35"));
    // Too long for any amount: left as typed for 转换 to refuse, not zeroed.
    amount->setFocus();
    amount->setText("12345678901234567890");
    w.wordsEdit()->setFocus();
    QCOMPARE(amount->text(), QString("12345678901234567890"));
    amount->setFocus();
    // Blank text left behind becomes the zero amount 0.00.
    amount->setText("  ");
    w.wordsEdit()->setFocus();
    QCOMPARE(amount->text(), QString("0.00"));
    // An input method's full-width digits arrive as digits.
    amount->setFocus();
    amount->clear();
    // The commit string goes through the input-method path, not key events, so the full-width ０-９
    // and ． must be mapped there too.
    QInputMethodEvent typedByIme;
    typedByIme.setCommitString("１２．５");
    QApplication::sendEvent(amount, &typedByIme);
    QCOMPARE(amount->text(), QString("12.5"));
    // Pasted text that is no amount stays as it is, for 转换 to refuse.
    amount->setText("1,234.56");
    w.wordsEdit()->setFocus();
    QCOMPARE(amount->text(), QString("1,234.56"));
    // None of the edits above may raise a box; only conversion reports bad input.
    QVERIFY(dialogs.shown.isEmpty());
}

void TestAmountConverter::convert_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("message");
    // No 分 part ends the words with 整, and the empty tens place of 205 reads 零.
    QTest::newRow("amount") << "205.3" << "贰佰零伍圆叁角整" << "";
    QTest::newRow("negative") << "-10.05" << "负壹拾圆零伍分" << "";
    QTest::newRow("not a number") << "1.2.3" << "(unchanged)" << "金额小写必须是数字！";
    QTest::newRow("pasted with a comma") << "1,234.56" << "(unchanged)" << "金额小写必须是数字！";
    QTest::newRow("full-width digits") << "１２３．４５" << "壹佰贰拾叁圆肆角伍分" << "";
    // 0.004 rounds to zero cents, so it converts to 零 without a message.
    QTest::newRow("rounds to nothing") << "0.004" << "零" << "";
    // Thirteen integer digits is the most accepted; the next row, with fourteen, is refused.
    QTest::newRow("largest") << "9999999999999.99"
                             << "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分" << "";
    QTest::newRow("fourteen digits") << "10000000000000" << "(unchanged)" << "金额不可超过13位整数！";
    QTest::newRow("twenty digits") << "12345678901234567890" << "(unchanged)" << "金额不可超过13位整数！";
    // A single blank counts as empty input.
    QTest::newRow("empty") << " " << "(unchanged)" << "小写金额不可为空！";
}

void TestAmountConverter::convert()
{
    QFETCH(QString, typed);
    QFETCH(QString, words);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    AmountConverterWindow w;
    // A sentinel in the words field shows whether a refused row left it untouched.
    w.wordsEdit()->setText("(unchanged)");
    w.amountEdit()->setText(typed);
    // Clicking works on the unshown window; no focus or activation is involved.
    w.findChild<QPushButton *>("BitBtn1")->click();
    QCOMPARE(w.wordsEdit()->text(), words);
    if (message.isEmpty()) {
        QVERIFY(dialogs.shown.isEmpty());
    } else {
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().caption, QString("提示"));
        QCOMPARE(dialogs.lastText(), message);
    }
}

void TestAmountConverter::escCloses()
{
    // The QPointer turns null once WA_DeleteOnClose has deleted the window.
    QPointer<AmountConverterWindow> w = new AmountConverterWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(w->findChild<QPushButton *>("BitBtn2")->text(), QString("取消"));
    QTest::keyClick(w->amountEdit(), Qt::Key_Escape);
    // Deletion after close is deferred to the event loop, hence the polling check.
    QTRY_VERIFY(w.isNull());
}

QTEST_MAIN(TestAmountConverter)
#include "tst_amount_converter.moc"
