/*
 * Tests the read-only document viewer and the paper slips it prints. The helpers in the anonymous
 * namespace write purchase rows into a TestDatabase, or build a StoredDocument and a ShopRecord in
 * memory. DocumentSlip::build is checked on its report labels, on text extracted from a rendered
 * PDF, and on the PDF's page size and type size. DocumentViewer is driven through a
 * NumberListNavigator, its buttons, and WindowHost data-change notices. Each test makes its own
 * database, and most also make a ScriptedDialogs whose `shown` list records every message box.
 */
#include "assistive_press.h"
#include "common/app_context.h"
#include "common/printing/report_layout.h"
#include "common/widgets/window_host.h"
#include "documents/document_entry_form.h"
#include "documents/document_slip.h"
#include "documents/document_viewer.h"
#include "documents/entry_form_hooks.h"
#include "pdf_output.h"
#include "scripted_dialogs.h"
#include "test_database.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Writes one cgglz header whose hjsl is the number of lines, not their quantity sum, then one
// cgglc row per entry. Each entry is read as {txm, sl, jg, je}, and ppgg is txm + "灯"; for example
// {"B1","-1","10","-10"} gives an sl of -1.
void addPurchase(const TestDatabase &t, const QString &dh, const QString &shbj, const QString &hjje,
                 const QList<QStringList> &lines)
{
    // hjje is bound twice, into hjje and yfe, which is why stepsThroughTheList expects yfe to
    // equal the total.
    t.exec("insert into cgglz (shbj, dh, rq, ghs, jsr, bz, hjsl, hjje, yhe, yfe, sfe, qk) "
           "values (?, ?, '2026-03-01', '光明灯具厂', '张三', '备注一', ?, ?, 0, ?, 0, 0)",
           {shbj, dh, lines.size(), hjje, hjje});
    // An empty list writes only the header, which gives a document with no grid rows.
    for (const QStringList &l : lines)
        t.exec("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values (?, 'yz', ?, ?, '个', ?, ?, ?)",
               {dh, l[0], l[0] + "灯", l[1], l[2], l[3]});
}

// Collects label text from the title, columnHeader and summary bands only, so row values such as
// je must be checked through r.rows.
QStringList labelTexts(const Report &r)
{
    QStringList out;
    for (const ReportBand *band : {&r.title, &r.columnHeader, &r.summary})
        for (const ReportItem &i : band->items)
            out << i.text;
    return out;
}

// Builds a one-line document: `total` fills hjje and the line's jg and je, and yse/sse fill
// payable and paid, both defaulting to "0".
StoredDocument document(const QString &total, const QString &yse = "0", const QString &sse = "0")
{
    StoredDocument d;
    d.dh = "XSD20260301001";
    d.rq = "2026-03-01";
    d.header.party = "星光酒店";
    d.header.jsr = "李四";
    d.header.bz = "送货上门";
    d.header.hjsl = Quantity::fromInt(1);
    d.header.hjje = Money::parse(total);
    d.header.payable = Money::parse(yse);
    d.header.paid = Money::parse(sse);
    DocumentLine line;
    line.txm = "XDD";
    line.ppgg = "吸顶灯";
    line.dw = "个";
    line.sl = Quantity::fromInt(1);
    line.jg = line.je = Money::parse(total);
    d.lines << line;
    return d;
}

// mcdy is prefixed to the slip title, as in "光明灯饰采购单". The sales slips are expected to carry bz3
// and bz4.
ShopRecord shop()
{
    ShopRecord s;
    s.mcdy = "光明灯饰";
    s.bz3 = "谢谢惠顾";
    s.bz4 = "七日内退换";
    return s;
}

} // namespace

class TestDocumentViewer : public QObject {
    Q_OBJECT
private slots:
    void purchaseSlip();
    void salesSlipArrears_data();
    void salesSlipArrears();
    void slipPrintsToPdf_data();
    void slipPrintsToPdf();
    void slipFiguresPrintWhole_data();
    void slipFiguresPrintWhole();
    void stepsThroughTheList();
    void goneDocumentClosesTheViewer();
    void leavesTheEntryFormAlone();
    void oneViewerPerKind();
    void followsChangesMadeElsewhere();
};

void TestDocumentViewer::purchaseSlip()
{
    // A negative total shows the figure with its minus sign and adds "(退)" to the capitals text.
    StoredDocument d = document("-120.50");
    d.dh = "CGD20260301001";
    const Report r = DocumentSlip::build(DocumentKind::purchase(), d, shop(), "王明");
    QCOMPARE(r.pageSizeMm, QSizeF(241, 93));
    QCOMPARE(r.marginsMm, QMarginsF(40, 10, 0, 10));
    // ReportLayout::paperSizeMm must agree with pageSizeMm, so the margins do not change the paper
    // size.
    QCOMPARE(ReportLayout::paperSizeMm(r).toSize(), QSize(241, 93));
    const QStringList texts = labelTexts(r);
    for (const QString &expected : QStringList{"光明灯饰采购单", "CGD20260301001", "2026-03-01", "厂商:", "星光酒店", "送货上门",
                                    "(大写)壹佰贰拾圆伍角整(退)", "￥-120.50", "制单:", "王明", "经办:", "李四"})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // Purchase slips carry "制单:" and the name passed to build, but no "应收:" line.
    QVERIFY(!texts.contains("应收:"));
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows.first().value("je").toString(), QString("-120.50"));
    // A whole amount has no 角 part and no suffix: 100 becomes "(大写)壹佰圆整".
    QCOMPARE(DocumentSlip::capitals(Money::parse("100")), QString("(大写)壹佰圆整"));
}

void TestDocumentViewer::salesSlipArrears_data()
{
    QTest::addColumn<QString>("sse");
    QTest::addColumn<QString>("arrears");   // "": no arrears line
    // Payable is 100 in every row. Paying 60 leaves 40 owing. Paying 120 leaves 20 over, written
    // with "(退)". Paying exactly 100 prints no "欠款:" label at all.
    QTest::newRow("settled") << "100" << "";
    QTest::newRow("owing 40") << "60" << "(大写)肆拾圆整";
    QTest::newRow("paid over") << "120" << "(大写)贰拾圆整(退)";
}

void TestDocumentViewer::salesSlipArrears()
{
    QFETCH(QString, sse);
    QFETCH(QString, arrears);
    const Report r = DocumentSlip::build(DocumentKind::wholesale(), document("100", "100", sse), shop(), "王明");
    const QStringList texts = labelTexts(r);
    // The 实收 figure is expected in Money::toString2 form, so "60" must appear as the two-decimal
    // text that method gives.
    for (const QString &expected : QStringList{"光明灯饰销售单", "客户:", "应收:", "￥100.00", "实收:", "￥" + Money::parse(sse).toString2(),
                                    "客户签收:", "谢谢惠顾", "七日内退换", "(大写)壹佰圆整"})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // Sales slips omit "制单:".
    QVERIFY(!texts.contains("制单:"));
    QCOMPARE(texts.contains("欠款:"), !arrears.isEmpty());
    if (!arrears.isEmpty())
        QVERIFY(texts.contains(arrears));
}

void TestDocumentViewer::slipPrintsToPdf_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<double>("titlePt");
    QTest::addColumn<double>("bodyPt");   // the column titles, the party, the employee
    // The expected strings are searched for in the extracted text with its spaces removed, so a
    // label and its value are written joined.
    QTest::newRow("purchase") << &DocumentKind::purchase()
        << QStringList{"光明灯饰商行采购单", "CGD20260301001", "(大写)壹佰贰拾圆伍角整(退)", "￥-120.50", "A1灯", "制单:王明"}
        << 13.5 << 9.0;
    QTest::newRow("retail") << &DocumentKind::retail()
        << QStringList{"光明灯饰商行销售单", "XSD20260301001", "客户:星光酒店", "应收:￥-120.50", "实收:￥-100.00",
                       "欠款:(大写)贰拾圆伍角整(退)", "客户签收:", "谢谢惠顾，欢迎再来！", "货物售出七日内凭单退换。"}
        << 13.5 << 9.0;
    // Movement slips use larger type, 14/10 pt against 13.5/9, and their capitals end in "(出)"
    // instead of "(退)".
    QTest::newRow("movement") << &DocumentKind::movement()
        << QStringList{"光明灯饰商行库存异动单", "YDD20260301001", "异动:星光酒店", "(大写)壹佰贰拾圆伍角整(出)", "￥-120.50",
                       "制单:王明", "经办:张三"}
        << 14.0 << 10.0;
}

void TestDocumentViewer::slipPrintsToPdf()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QStringList, expected);
    QFETCH(double, titlePt);
    QFETCH(double, bodyPt);
    TestDatabase t;
    // The number is the kind's prefix plus a fixed suffix, so each row's expected number follows
    // from that kind's prefix.
    const QString dh = kind->prefix + "20260301001";
    // The table and the party column come from the kind. hjsl -1 and hjje -120.5 make a negative
    // document for every kind.
    t.exec(QString("insert into %1 (shbj, dh, rq, %2, jsr, hjsl, hjje) "
                   "values ('已审核', ?, '2026-03-01', '星光酒店', '张三', -1, -120.5)")
               .arg(kind->headerTable, kind->partyColumn),
           {dh});
    // Only kinds with money get payable -120.5 and paid -100. The retail row then expects 欠款 of
    // -120.5 - (-100) = -20.5, shown as 贰拾圆伍角 with "(退)".
    if (kind->hasMoney())
        t.exec(QString("update %1 set yhe = 0, %2 = -120.5, %3 = -100").arg(kind->headerTable, kind->payableColumn,
                                                                             kind->paidColumn));
    t.exec(QString("insert into %1 (dh, bj, txm, ppgg, dw, sl, jg, je) values (?, 'yz', 'A1', 'A1灯', '个', -1, 120.5, -120.5)")
               .arg(kind->lineTable),
           {dh});
    AppContext context{t.db(), Session("王明", {}), nullptr, nullptr};
    DocumentViewer viewer(*kind, context);
    Report printed;
    // The injected printer replaces real printing and copies the report it receives, so the click
    // can be checked without a printer.
    viewer.setPrinter([&](QWidget *, const Report &slip) { printed = slip; });
    viewer.setNavigator(std::make_unique<NumberListNavigator>(QStringList{dh}), 0);
    // BB5 must reach the printer: the single stored line comes back as exactly one report row.
    viewer.findChild<QPushButton *>("BB5")->click();
    QCOMPARE(printed.rows.size(), 1);

    QTemporaryDir dir;
    // Setting JXC_SLIP_DIR keeps one PDF per data tag for inspection; otherwise the file goes into
    // a temporary directory that is removed with `dir`.
    const QString path = qEnvironmentVariableIsSet("JXC_SLIP_DIR")
        ? qEnvironmentVariable("JXC_SLIP_DIR") + "/" + QTest::currentDataTag() + ".pdf" : dir.filePath("slip.pdf");
    const QString text = printedText(printed, path).remove(' ');
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + "\n" + text));
    // Exactly one form feed means the slip fits on a single page.
    QCOMPARE(text.count('\f'), 1);
    // The page is the shop's strip of paper, the long side across.
    const QString info = programOutput("pdfinfo", {path});
    // This needs pdfinfo on PATH. 241 mm is 241 / 25.4 × 72 ≈ 683.1 pt, and 93 mm is about 263.6
    // pt, so either rounding of the short side is accepted.
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+683(\\.\\d+)? x 26[34](\\.\\d+)? pts")), qPrintable(info));
    // The type on the paper: Chinese characters are one em wide.
    QMap<QString, double> points;
    // Box width divided by character count gives the per-character width, which equals the point
    // size for full-width Chinese text. A repeated word overwrites its earlier entry.
    for (const PdfWord &word : pdfWords(path))
        points.insert(word.text, word.box.width() / word.text.size());
    const QString title = "光明灯饰商行" + kind->slipTitle;
    // A missing word reads as 0 and fails the 0.05 pt tolerance.
    QVERIFY2(qAbs(points.value(title) - titlePt) < 0.05, qPrintable(title + QString::number(points.value(title))));
    for (const QString &body : QStringList{"编码", "商品名称", "单位", "数量", "单价", "金额", "星光酒店", "张三"})
        QVERIFY2(qAbs(points.value(body) - bodyPt) < 0.05, qPrintable(body + QString::number(points.value(body))));
}

void TestDocumentViewer::slipFiguresPrintWhole_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    // The same figure goes to price, amount, total, payable and paid. Paid equals payable, so no
    // arrears line adds another copy.
    QTest::addColumn<QString>("total");   // the line's price and amount, the total, and the sale's 应收 and 实收
    QTest::addColumn<int>("times");       // where the slip prints it
    // A purchase prints the figure three times: price, amount and total. The retail refund adds 应收
    // and 实收, for five.
    QTest::newRow("purchase") << &DocumentKind::purchase() << "1999999999.98" << 3;
    QTest::newRow("retail refund") << &DocumentKind::retail() << "-995000000.02" << 5;
}

// The largest figures a slip holds print whole in their narrow cells.
void TestDocumentViewer::slipFiguresPrintWhole()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, total);
    QFETCH(int, times);
    const Report r = DocumentSlip::build(*kind, document(total, total, total), shop(), "王明");
    QTemporaryDir dir;
    const QString path = qEnvironmentVariableIsSet("JXC_SLIP_DIR")
        ? qEnvironmentVariable("JXC_SLIP_DIR") + "/" + QTest::currentDataTag() + ".pdf" : dir.filePath("slip.pdf");
    const QString text = printedText(r, path).remove(' ');
    QVERIFY2(text.count(total) == times, qPrintable(text));
    QVERIFY2(text.contains("￥" + total), qPrintable(text));
    // U+2026 is the ellipsis character; its absence shows that no figure was cut short to fit its
    // cell.
    QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
}

void TestDocumentViewer::stepsThroughTheList()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    // The three documents differ on purpose. The first is approved with one line, the second is
    // unapproved and its first line is negative, and the third is approved with no lines at all.
    addPurchase(t, "CGD20260301001", "已审核", "10", {{"A1", "1", "10", "10"}});
    addPurchase(t, "CGD20260301002", "未审核", "30", {{"B1", "-1", "10", "-10"}, {"B2", "4", "10", "40"}});
    addPurchase(t, "CGD20260301003", "已审核", "7", {});
    AppContext context{t.db(), Session("王明", {}), nullptr, nullptr};
    DocumentViewer v(DocumentKind::purchase(), context);
    QCOMPARE(v.objectName(), QString("Fllcgd1"));
    QCOMPARE(v.windowTitle(), QString("浏览采购入库单"));
    QCOMPARE(v.findChild<QLabel *>("Label1")->text(), QString("采购入库单"));
    QCOMPARE(v.findChild<QLabel *>("ztbj")->text(), QString("浏览"));
    // The start index is 1, so the viewer opens on the middle document with every navigation
    // button enabled.
    v.setNavigator(std::make_unique<NumberListNavigator>(
                       QStringList{"CGD20260301001", "CGD20260301002", "CGD20260301003"}), 1);
    auto button = [&](const char *name) { return v.findChild<QPushButton *>(name); };
    auto text = [&](const char *name) { return v.findChild<QLineEdit *>(name)->text(); };
    auto *grid = v.findChild<QTableView *>("DBGrid1");
    QCOMPARE(text("dh"), QString("CGD20260301002"));
    QCOMPARE(text("rq"), QString("2026-03-01"));
    QCOMPARE(text("ghs"), QString("光明灯具厂"));
    QCOMPARE(text("yfe"), QString("30"));
    QCOMPARE(grid->model()->rowCount(), 2);
    // Row 0 has sl -1 and is painted red.
    QCOMPARE(grid->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QCOMPARE(v.findChild<QLabel *>("shbj")->text(), QString("未审核"));
    QVERIFY(v.findChild<QLabel *>("shbj")->styleSheet().contains("red"));
    QCOMPARE(v.findChild<QLabel *>("Panel0")->text(), QString("合计"));
    // Panel2 shows hjsl, which addPurchase set to the line count (2), not the quantity sum (3).
    QCOMPARE(v.findChild<QLabel *>("Panel2")->text(), QString("2"));
    QCOMPARE(v.findChild<QLabel *>("Panel4")->text(), QString("30"));
    // The two totals stand under 数量 and 金额, right edge on right edge.
    v.show();
    // Column and label geometry is only real once the window is laid out and shown. QTRY_VERIFY
    // retries while layout settles, within 2 pixels.
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto rightOf = [&](int column) {
        const int x = grid->horizontalHeader()->sectionViewportPosition(column)
                      + grid->horizontalHeader()->sectionSize(column);
        return grid->viewport()->mapTo(&v, QPoint(x, 0)).x();
    };
    auto panelRight = [&](const char *name) {
        const QLabel *l = v.findChild<QLabel *>(name);
        return l->mapTo(&v, QPoint(l->width(), 0)).x();
    };
    QTRY_VERIFY(qAbs(panelRight("Panel2") - rightOf(3)) <= 2);
    QVERIFY(qAbs(panelRight("Panel4") - rightOf(5)) <= 2);
    for (const char *name : {"BB1", "BB2", "BB3", "BB4"})
        QVERIFY(button(name)->isEnabled());

    // BB3 steps forward. On the last document both BB3 and BB4 disable.
    button("BB3")->click();
    QCOMPARE(text("dh"), QString("CGD20260301003"));
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(!button("BB3")->isEnabled() && !button("BB4")->isEnabled());
    // A disabled button must not answer an accessibility press, and calling next() directly at the
    // end keeps the same number.
    QVERIFY(!pressAccessibly(button("BB3")));   // as an assistive tool presses it
    v.next();                                  // past the end: stays
    QCOMPARE(text("dh"), QString("CGD20260301003"));
    // An approved document clears the red style left by the unapproved one.
    QVERIFY(v.findChild<QLabel *>("shbj")->styleSheet().isEmpty());

    button("BB1")->click();
    QCOMPARE(text("dh"), QString("CGD20260301001"));
    QVERIFY(!button("BB1")->isEnabled() && !button("BB2")->isEnabled());
    QVERIFY(button("BB3")->isEnabled() && button("BB4")->isEnabled());
    // BB4 jumps to the last document from the first, and BB2 then steps back one.
    button("BB4")->click();
    QCOMPARE(v.currentIndex(), 2);
    button("BB2")->click();
    QCOMPARE(text("dh"), QString("CGD20260301002"));
    QVERIFY(dialogs.shown.isEmpty());
}

void TestDocumentViewer::goneDocumentClosesTheViewer()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    AppContext context{t.db(), Session("王明", {}), nullptr, nullptr};
    // This is heap-allocated because WA_DeleteOnClose deletes the viewer. The QPointer reports the
    // deletion, which is deferred, hence QTRY_VERIFY.
    auto *v = new DocumentViewer(DocumentKind::retail(), context);
    QCOMPARE(v->objectName(), QString("Fllxsd1"));
    QCOMPARE(v->windowTitle(), QString("浏览销售出库单"));
    QCOMPARE(v->findChild<QLabel *>("Label1")->text(), QString("销售出库单"));
    QVERIFY(v->findChild<QLineEdit *>("kh"));
    QVERIFY(v->findChild<QLineEdit *>("sse"));
    v->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<DocumentViewer> alive(v);
    v->show();
    // The only number is absent from the empty database. Loading it shows a single 警告 message and
    // then closes the viewer.
    v->setNavigator(std::make_unique<NumberListNavigator>(QStringList{"XSD20260301009"}), 0);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.last().caption, QString("警告"));
    QCOMPARE(dialogs.lastText(), QString("数据未打开，关闭窗口后重新打开！"));
    QTRY_VERIFY(!alive);
}

void TestDocumentViewer::leavesTheEntryFormAlone()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    // The form edits the unapproved document, and the viewer later also lists the approved one.
    addPurchase(t, "CGD20260301001", "未审核", "10", {{"A1", "1", "10", "10"}});
    addPurchase(t, "CGD20260301002", "已审核", "30", {{"B1", "3", "10", "30"}});
    AppContext context{t.db(), Session("王明", {}), nullptr, nullptr};
    DocumentEntryForm form(DocumentKind::purchase(), context);
    QVERIFY(form.resumeDocument("CGD20260301001"));
    ProductRow product;
    product.txm = "C1";
    product.ppgg = "C1灯";
    // The chosen product is stored at once, since cgglc then holds two rows for the number.
    form.appendChosenProduct(product);
    auto *formGrid = form.findChild<QTableView *>("DBGrid1");
    QCOMPARE(formGrid->model()->rowCount(), 2);
    {
        DocumentViewer v(DocumentKind::purchase(), context);
        // The viewer is scoped so it is destroyed before the form is checked again.
        v.setNavigator(std::make_unique<NumberListNavigator>(QStringList{"CGD20260301001", "CGD20260301002"}), 0);
        // The viewer shows the stored document, staged lines and all; the form is untouched.
        QCOMPARE(v.findChild<QTableView *>("DBGrid1")->model()->rowCount(), 2);
        v.last();
        QCOMPARE(v.findChild<QTableView *>("DBGrid1")->model()->rowCount(), 1);
        v.close();
    }
    QCOMPARE(formGrid->model()->rowCount(), 2);
    // Browsing must not change the form's total; "10" is still the single held line's amount.
    QCOMPARE(form.findChild<QLineEdit *>("hjje")->text(), QString("10"));
    QCOMPARE(t.scalar("select count(*) from cgglc where dh = 'CGD20260301001'").toInt(), 2);
    // Saving the form still saves its own document.
    form.findChild<QPushButton *>("BB5")->click();
    // After saving, hjsl counts both lines, the staged one included.
    QCOMPARE(t.scalar("select hjsl from cgglz where dh = 'CGD20260301001'").toInt(), 2);
}

void TestDocumentViewer::oneViewerPerKind()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    addPurchase(t, "CGD20260301001", "已审核", "10", {});
    addPurchase(t, "CGD20260301002", "未审核", "20", {{"A1", "2", "5", "10"}, {"B2", "-1", "10", "-10"}});
    QMdiArea area;
    WindowHost host(&area);
    AppContext context{t.db(), Session("王明", {}), &host, nullptr};
    area.show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    // open receives the navigator and start index; a second open for the same kind returns the
    // existing window.
    auto *first = DocumentViewer::open(context, DocumentKind::purchase(),
                                       std::make_unique<NumberListNavigator>(QStringList{"CGD20260301001"}), 0, &area);
    QVERIFY(first);
    auto *again = DocumentViewer::open(context, DocumentKind::purchase(),
                                       std::make_unique<NumberListNavigator>(
                                           QStringList{"CGD20260301001", "CGD20260301002"}), 1, &area);
    // The second call reuses the window and applies its new list and index 1, so no extra
    // subwindow appears.
    QCOMPARE(again, first);
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(first->currentNumber(), QString("CGD20260301002"));
    // JXC_GRAB, when set, is the path where a screenshot of the area is saved.
    if (qEnvironmentVariableIsSet("JXC_GRAB")) {
        area.resize(900, 600);
        area.subWindowList().first()->resize(830, 520);
        area.grab().save(qEnvironmentVariable("JXC_GRAB"));
    }
    QTest::keyClick(first, Qt::Key_Escape);
    // Escape closes the viewer, and host.find by its object name then finds nothing.
    QTRY_VERIFY(!host.find("Fllcgd1"));
}

void TestDocumentViewer::followsChangesMadeElsewhere()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    addPurchase(t, "CGD20260301001", "已审核", "10", {{"A1", "1", "10", "10"}});
    addPurchase(t, "CGD20260301002", "已审核", "20", {{"B2", "2", "10", "20"}});
    QMdiArea area;
    WindowHost host(&area);
    AppContext context{t.db(), Session("王明", {}), &host, nullptr};
    auto *viewer = DocumentViewer::open(context, DocumentKind::purchase(),
                                        std::make_unique<NumberListNavigator>(
                                            QStringList{"CGD20260301001", "CGD20260301002"}), 0, &area);
    QVERIFY(viewer);
    // The viewer's subwindow opens at least 812 pixels wide.
    QCOMPARE(area.subWindowList().first()->width() >= 812, true);
    auto *status = viewer->findChild<QLabel *>("shbj");
    QVERIFY(status);
    QCOMPARE(status->text(), QString("已审核"));
    // Un-approved from a list: the viewer shows it pending at once.
    t.exec("update cgglz set shbj = '未审核' where dh = 'CGD20260301001'");
    // Any notice naming cgglz reloads the current header, so the status label follows the database
    // at once.
    host.notifyDataChanged({"cgglz", "cgfx", "sp"});
    QCOMPARE(status->text(), QString("未审核"));
    // Other tables leave it alone; a document deleted meanwhile stays shown,
    // and the next step moves on without a message.
    t.exec("delete from cgglz where dh = 'CGD20260301001'");
    // A notice for an unrelated table is ignored. A cgglz notice after the delete leaves the
    // vanished number shown, with no warning, unlike setNavigator in goneDocumentClosesTheViewer.
    host.notifyDataChanged({"fkfx"});
    host.notifyDataChanged({"cgglz"});
    QCOMPARE(viewer->currentNumber(), QString("CGD20260301001"));
    QVERIFY(dialogs.shown.isEmpty());
    // next() moves by list position, not through the deleted row.
    viewer->next();
    QCOMPARE(viewer->currentNumber(), QString("CGD20260301002"));
}

QTEST_MAIN(TestDocumentViewer)
#include "tst_document_viewer.moc"
