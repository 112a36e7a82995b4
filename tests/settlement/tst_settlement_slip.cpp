/*
 * Checks that settlement slips print what their dialogs hold. The capitals test feeds amounts
 * straight to SettlementSlip::capitals, with and without the refund mark. The two dialog tests
 * fill a SettlementDialog or IncomeExpenseDialog against a fresh TestDatabase and press BitBtn3.
 * They expect ScriptedDialogs to catch exactly one report as a preview, print that report to a
 * PDF, and read its text back with pdftotext. Each expected fragment must appear in that text, and
 * the payment slip must fill exactly one page.
 */
#include "common/app_context.h"
#include "common/printing/report_document.h"
#include "common/printing/report_painter.h"
#include "modal_pick.h"
#include "scripted_dialogs.h"
#include "settlement/income_expense_dialog.h"
#include "settlement/settlement_dialog.h"
#include "settlement/settlement_slip.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

// Returns the program's standard output as UTF-8. A program that fails to start or runs past 30
// seconds gives an empty string, so the callers' contains checks then fail and print the empty
// text.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The slip's text as a PDF reader finds it, blanks removed.
QString printedText(const Report &slip, const QString &name)
{
    // The temporary directory lives until the function returns, so the PDF is still there when
    // pdftotext reads it. With JXC_SLIP_DIR set, the file is written there under the given name
    // and kept for a person to open.
    QTemporaryDir dir;
    const QString path = qEnvironmentVariableIsSet("JXC_SLIP_DIR")
        ? qEnvironmentVariable("JXC_SLIP_DIR") + "/" + name + ".pdf" : dir.filePath("slip.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // ReportPainter sets the printer up for this slip before ReportDocument prints onto it. A
    // failed print gives an empty string.
    ReportPainter::preparePrinter(printer, slip);
    if (!ReportDocument(slip).print(printer))
        return {};
    // -layout keeps each printed line together, and removing every blank joins a label to its
    // value. "付款金额 ￥: 150.00" thus becomes "付款金额￥:150.00", whatever spacing the layout produced.
    return run("pdftotext", {"-layout", path, "-"}).remove(' ');
}

void setText(QWidget *w, const char *name, const QString &value)
{
    child<QLineEdit>(w, name)->setText(value);
}

} // namespace

class TestSettlementSlip : public QObject {
    Q_OBJECT
private slots:
    void capitals_data();
    void capitals();
    void paymentSlipFromTheDialog_data();
    void paymentSlipFromTheDialog();
    void incomeExpenseSlipFromTheDialog();
};

void TestSettlementSlip::capitals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("markRefund");
    QTest::addColumn<QString>("expected");
    // Worked cases: 150 reads 壹佰伍拾圆整. -20.5 reads as its magnitude, 贰拾圆伍角整, followed by (退) only
    // when markRefund is true.
    QTest::newRow("payment") << "150" << true << "大写:壹佰伍拾圆整";
    QTest::newRow("refund") << "-20.5" << true << "大写:贰拾圆伍角整(退)";
    QTest::newRow("no sign handling") << "-20.5" << false << "大写:贰拾圆伍角整";
}

void TestSettlementSlip::capitals()
{
    QFETCH(QString, amount);
    QFETCH(bool, markRefund);
    QTEST(SettlementSlip::capitals(Money::parse(amount), markRefund), "expected");
}

void TestSettlementSlip::paymentSlipFromTheDialog_data()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("payment") << &SettlementKind::payment() << "150.00"
        << QStringList{"古镇灯饰城付款单", "日期:2026-03-05", "厂商名称光明灯具厂", "帐单编号CGD20260301001",
                       "付款金额￥:150.00大写:壹佰伍拾圆整", "备注说明首付", "经办:张三", "制单:王明", "审核:"};
    QTest::newRow("receipt refund") << &SettlementKind::receipt() << "-20"
        << QStringList{"古镇灯饰城收款单", "客户名称光明灯具厂", "收款金额￥:-20大写:贰拾圆整(退)"};
}

void TestSettlementSlip::paymentSlipFromTheDialog()
{
    QFETCH(const SettlementKind *, kind);
    QFETCH(QString, amount);
    QFETCH(QStringList, expected);
    TestDatabase t;
    ScriptedDialogs dialogs;
    // The expected heading begins with danwei.mcdy, here 古镇灯饰城 before 付款单 or 收款单.
    t.exec("update danwei set mcdy = '古镇灯饰城'");
    // Inserts an approved bill owing 300 under the number typed below. The table and column names
    // come from the kind, so one statement serves both payment and receipt.
    t.exec(QString("insert into %1 (shbj, dh, rq, %2, %3, %4, qk) values ('已审核', 'CGD20260301001', '2026-03-01', "
                   "'光明灯具厂', 300, 0, 300)")
               .arg(kind->billTable, kind->partyColumn, kind->dueColumn, kind->settledColumn));
    // The session user 王明 is the one the slip names after 制单.
    const AppContext context{t.db(), Session("王明", {}), nullptr, nullptr};
    SettlementDialog d(*kind, context, SettlementDialog::Mode::Add, std::nullopt, {}, nullptr);
    d.findChild<QDateEdit *>("DateTimePicker1")->setDate(QDate(2026, 3, 5));
    setText(&d, "dh", "CGD20260301001");
    setText(&d, kind->amountField.toLatin1().constData(), amount);
    t.exec("insert into yg (xm) values ('张三')");
    // Queued before pickEmployee, because that call opens its picker modally and returns only once
    // the picker closes.
    pickInNextModal("张三");
    d.pickEmployee();
    setText(&d, "bz", "首付");
    // BitBtn3 prints. The checks that follow expect one preview and no settlement row written.
    child<QPushButton>(&d, "BitBtn3")->click();
    QCOMPARE(dialogs.previews.size(), 1);
    QCOMPARE(t.count(kind->rowTable), 0);            // printing writes nothing
    const QString text = printedText(dialogs.previews.first(), QTest::currentDataTag());
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + "\n" + text));
    // pdftotext ends each page with a form feed, so a count of one means the slip fits on a single
    // page.
    QCOMPARE(text.count('\f'), 1);
}

void TestSettlementSlip::incomeExpenseSlipFromTheDialog()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("update danwei set mcdy = '古镇灯饰城'");
    const AppContext context{t.db(), Session("王明", {}), nullptr, nullptr};
    IncomeExpenseDialog d(context, std::nullopt, {}, nullptr);
    d.findChild<QDateEdit *>("DateTimePicker1")->setDate(QDate(2026, 3, 5));
    // Index 0 is the 收入 entry; the expected text reads 收支类别收入.
    child<QComboBox>(&d, "ComboBox1")->setCurrentIndex(0);
    t.exec("insert into szxm (lb, xm) values ('收入', '房租')");
    t.exec("insert into yg (xm) values ('李四')");
    pickInNextModal("房租");
    d.pickItem();
    // 1250.5 is expected to read 壹仟贰佰伍拾圆伍角整 in capitals and ￥:1250.5 in figures.
    setText(&d, "je", "1250.5");
    pickInNextModal("李四");
    d.pickEmployee();
    setText(&d, "bz", "三月");
    child<QPushButton>(&d, "BitBtn3")->click();
    QCOMPARE(dialogs.previews.size(), 1);
    const QString text = printedText(dialogs.previews.first(), "income_expense");
    for (const QString &e : QStringList{"古镇灯饰城其他收支单", "日期:2026-03-05", "收支项目房租", "收支类别收入",
                                        "收支金额￥:1250.5大写:壹仟贰佰伍拾圆伍角整", "备注说明三月", "经办:李四", "制单:王明"})
        QVERIFY2(text.contains(e), qPrintable(e + "\n" + text));
}

QTEST_MAIN(TestSettlementSlip)
#include "tst_settlement_slip.moc"
