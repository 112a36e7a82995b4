/*
 * Tests how report pages are laid out, printed to PDF and previewed. Reports are built with
 * Reports::table or by hand and then checked in three ways: where ReportLayout places each band,
 * what ReportDocument prints to a PDF (read back with pdftotext, or with pdfWords where positions
 * matter), and how PrintPreviewWindow and PrintService respond to buttons, menus, Esc and a
 * missing printer. A row source that delivers rows a few at a time shows that pages follow the
 * rows actually produced, not the count announced. ScriptedDialogs records the message boxes
 * shown, so warnings can be compared as text.
 */
#include "common/printing/print_preview_window.h"
#include "common/printing/print_service.h"
#include "common/printing/report_document.h"
#include "common/printing/report_layout.h"
#include "common/printing/report_page_view.h"
#include "common/printing/report_painter.h"
#include "common/printing/report_row_source.h"
#include "pdf_output.h"
#include "scripted_dialogs.h"

#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using Kind = PlacedBand::Kind;

namespace {

// Rows are numbered from 1. txm is the number zero-padded to four digits (row 7 gives "0007").
// ppgg carries the number inside the name, so a row can be found in printed text. je is ten times
// the number plus ".50" (row 3 gives "30.50").
QList<QVariantMap> sampleRows(int count)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantMap{{"txm", QString("%1").arg(i, 4, 10, QChar('0'))},
                            {"ppgg", QString("水晶吊灯%1号 三色变光").arg(i)},
                            {"dw", "套"},
                            {"je", QString("%1.50").arg(i * 10)}};
    return rows;
}

// Four columns whose widths add up to 170 mm, and a summary row that puts 总计 under the first
// column and a fixed 12345.00 under the amount, a figure the PDF tests look for.
Report sampleList(int rows)
{
    const QList<Reports::TableColumn> columns = {
        {"编码", "txm", 25, Qt::AlignLeft | Qt::AlignVCenter},
        {"商品名称", "ppgg", 90, Qt::AlignLeft | Qt::AlignVCenter},
        {"单位", "dw", 20, Qt::AlignCenter},
        {"金额", "je", 35, Qt::AlignRight | Qt::AlignVCenter}};
    return Reports::table("光明灯饰商品资料表", columns, sampleRows(rows), {"总计", "", "", "12345.00"});
}

// A small page: 100 mm high, margins 10, title 10, header 5, rows 10,
// summary 10, footer 10: five rows under the title, six on later pages.
Report smallPages(int rows)
{
    Report r;
    // Inside the margins 80 mm remain. The first page gives 80 - 10 - 5 - 10 = 55 mm to rows, room
    // for five of 10 mm, and later pages give 80 - 5 - 10 = 65 mm, room for six.
    r.pageSizeMm = QSizeF(100, 100);
    r.title.heightMm = 10;
    r.columnHeader.heightMm = 5;
    r.detail.heightMm = 10;
    r.summary.heightMm = 10;
    r.pageFooter.heightMm = 10;
    r.rows = sampleRows(rows);
    return r;
}

// Rows that come a few at a time, announcing a count that may be wrong (a
// list counted before another program wrote).
class TrickleSource : public ReportRowSource {
public:
    // Holds every row from the start but reveals them only as produce is called; expected returns
    // the announced count unchanged, so it can be too small, too large or -1.
    TrickleSource(const QList<QVariantMap> &rows, qint64 announced) : m_rows(rows), m_announced(announced) {}
    qint64 expected() const override { return m_announced; }
    bool produce(int max, bool *done, Failure *) override
    {
        // Each call adds at most seven rows, fewer if max is smaller, and clamps at the list's
        // end; with 120 rows the seventeenth call reaches 119 and the eighteenth 120, setting
        // done. No call reports a failure.
        m_produced = qMin<qint64>(m_rows.size(), m_produced + qMin(max, 7));
        *done = m_produced == m_rows.size();
        return true;
    }
    qint64 produced() const override { return m_produced; }
    QList<QVariantMap> rows(qint64 first, int count) const override
    {
        // Returns only rows already produced, so a request reaching past m_produced gets a shorter
        // list.
        return m_rows.mid(first, qMin<qint64>(count, m_produced - first));
    }

private:
    QList<QVariantMap> m_rows;
    qint64 m_announced;
    qint64 m_produced = 0;
};

int count(const ReportPage &page, Kind kind)
{
    return int(std::count_if(page.bands.begin(), page.bands.end(),
                             [kind](const PlacedBand &b) { return b.kind == kind; }));
}

QString pdfText(const QString &path)
{
    QProcess p;
    // -layout keeps each printed line's columns together, and "-" sends the text to standard
    // output.
    p.start("pdftotext", {"-layout", path, "-"});
    // An empty string if pdftotext has not finished within 30 seconds, so the content checks fail
    // rather than hang.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void listOf120RowsPages();
    void pageBreaks_data();
    void pageBreaks();
    void pageNumberText();
    void printsToPdf();
    void figuresAreNeverCut_data();
    void figuresAreNeverCut();
    void pagesFollowTheRowsNotTheirCount_data();
    void pagesFollowTheRowsNotTheirCount();
    void previewPagesAndZoom();
    void previewWithoutPrinter();
    void refusedJobIsReported();
    void previewClosesWithEsc();
    void eachPreviewTakesTheRowsShownThen();
};

void TestReport::listOf120RowsPages()
{
    const Report r = sampleList(120);
    // On A4 the first page holds 35 rows under the title, the next two 37 each, and the last the
    // remaining 11 with the summary: 35 + 37 + 37 + 11 = 120.
    const QList<ReportPage> pages = ReportLayout::pages(r);
    QCOMPARE(pages.size(), 4);
    const QList<int> rowsPerPage = {35, 37, 37, 11};
    // next follows the row index across pages, so detail bands must come in row order with none
    // skipped or repeated.
    int next = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const ReportPage &page = pages.at(p);
        QCOMPARE(count(page, Kind::Title), p == 0 ? 1 : 0);
        QCOMPARE(count(page, Kind::ColumnHeader), 1);
        QCOMPARE(count(page, Kind::PageFooter), 1);
        QCOMPARE(count(page, Kind::Summary), p == 3 ? 1 : 0);
        QCOMPARE(count(page, Kind::Detail), rowsPerPage.at(p));
        double bottom = 0;
        for (const PlacedBand &b : page.bands) {
            if (b.kind == Kind::Detail)
                QCOMPARE(b.row, next++);
            if (b.kind != Kind::PageFooter)
                bottom = qMax(bottom, b.topMm + ReportLayout::band(r, b.kind).heightMm);
        }
        // Nothing runs into the footer.
        QVERIFY(bottom <= 297 - 10 - r.pageFooter.heightMm + 1e-6);
    }
    QCOMPARE(next, 120);
}

void TestReport::pageBreaks_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("rowsPerPage");
    QTest::addColumn<int>("summaryPage");
    // With no rows there is still one page, with its column header and the summary.
    QTest::newRow("empty list prints one page") << 0 << QList<int>{0} << 0;
    QTest::newRow("summary fits") << 4 << QList<int>{4} << 0;
    // Five rows fill the first page's 55 mm, so the 10 mm summary no longer fits above the footer
    // and moves to a second page that has a column header but no rows.
    QTest::newRow("summary moves to a page of its own") << 5 << QList<int>{5, 0} << 1;
    // Twelve rows: five on the first page, six on the second, and the last shares the third page
    // with the summary.
    QTest::newRow("rows run on") << 12 << QList<int>{5, 6, 1} << 2;
}

void TestReport::pageBreaks()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, rowsPerPage);
    QFETCH(int, summaryPage);
    const QList<ReportPage> pages = ReportLayout::pages(smallPages(rows));
    QCOMPARE(pages.size(), rowsPerPage.size());
    for (int p = 0; p < pages.size(); ++p) {
        QCOMPARE(count(pages.at(p), Kind::Detail), rowsPerPage.at(p));
        QCOMPARE(count(pages.at(p), Kind::ColumnHeader), 1);
        QCOMPARE(count(pages.at(p), Kind::Summary), p == summaryPage ? 1 : 0);
    }
    // The footer sits at the bottom of the page whatever the page holds.
    QCOMPARE(pages.last().bands.last().kind, Kind::PageFooter);
    // The 100 mm page, less the 10 mm bottom margin and the 10 mm footer, puts the footer's top at
    // 80 mm.
    QCOMPARE(pages.last().bands.last().topMm, 80.0);
}

void TestReport::pageNumberText()
{
    ReportItem item;
    item.kind = ReportItem::Kind::PageNumber;
    // With no text a page number item prints the bare page number; the arguments are the item, the
    // row, the page and the page count.
    QCOMPARE(ReportLayout::itemText(item, {}, 3, 7), QString("3"));
    // %1 takes the page number and %2 the page count.
    item.text = "第 %1 页 共 %2 页";
    QCOMPARE(ReportLayout::itemText(item, {}, 3, 7), QString("第 3 页 共 7 页"));
    item.kind = ReportItem::Kind::Field;
    item.field = "ppgg";
    // A field item prints the row's value with its leading and trailing blanks removed.
    QCOMPARE(ReportLayout::itemText(item, {{"ppgg", "  吸顶灯 "}}, 1, 1), QString("吸顶灯"));
}

void TestReport::printsToPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.pdf");
    const Report r = sampleList(120);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ReportPainter::preparePrinter(printer, r);
    QList<int> progress;
    // The callback runs once per printed page, with the one-based page number and a total that is
    // already 4 at the first call.
    QVERIFY(ReportDocument(r).print(printer, [&](int page, int pages) {
        QCOMPARE(pages, 4);
        progress << page;
    }));
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4}));
    const QString text = pdfText(path);
    QVERIFY2(text.contains("光明灯饰商品资料表"), qPrintable(text.left(400)));
    QVERIFY(text.contains("商品名称"));
    QVERIFY(text.contains("水晶吊灯120号"));
    QVERIFY(text.contains("12345.00"));
    // pdftotext drops the blanks between Chinese characters.
    QVERIFY(QString(text).remove(' ').contains("第4页共4页"));
    QCOMPARE(text.count("商品名称"), 4);   // the column header on every page
    // pdftotext ends each page with a form feed, so four of them mean four pages.
    QCOMPARE(text.count('\f'), 4);
}

void TestReport::figuresAreNeverCut_data()
{
    QTest::addColumn<QString>("amount");   // the row's 金额
    QTest::addColumn<QString>("total");    // under it; "": no total
    QTest::addColumn<QString>("figure");   // the figure looked at
    QTest::newRow("amount") << "1999999999.98" << "" << "1999999999.98";
    QTest::newRow("refund") << "-995000000.02" << "" << "-995000000.02";
    QTest::newRow("total") << "1.00" << "-1999999999.98" << "-1999999999.98";
    QTest::newRow("figure that fits") << "12.50" << "" << "12.50";
}

// A figure too wide for its cell prints whole inside it, in a type no smaller
// than it must be; a text beside it is elided.
void TestReport::figuresAreNeverCut()
{
    QFETCH(QString, amount);
    QFETCH(QString, total);
    QFETCH(QString, figure);
    // Cells of 20 mm on an A4 page 190 mm wide; 备注 repeats the figure as
    // a text with room to spare, in the type the figure has when it fits.
    const QList<Reports::TableColumn> columns = {{"名称", "ppgg", 20, Qt::AlignLeft | Qt::AlignVCenter},
                                                 {"金额", "je", 20, Qt::AlignRight | Qt::AlignVCenter, true},
                                                 {"备注", "bz", 150, Qt::AlignLeft | Qt::AlignVCenter}};
    // Far longer than the 20 mm 名称 cell can show, so it has to be elided.
    const QString name = "水晶吊灯三色变光大号";
    const Report r = Reports::table("光明灯饰", columns, {{{"ppgg", name}, {"je", amount}, {"bz", figure}}},
                                    {"总计", total, ""});
    QTemporaryDir dir;
    const QString path = dir.filePath("figures.pdf");
    QVERIFY(!printedText(r, path).isEmpty());
    const QList<PdfWord> words = pdfWords(path);
    auto wordsOf = [&](const QString &text) {
        QList<QRectF> boxes;
        for (const PdfWord &w : words)
            if (w.text == text)
                boxes << w.box;
        return boxes;
    };
    const QList<QRectF> found = wordsOf(figure);
    QString all;
    for (const PdfWord &w : words)
        all += w.text + ' ';
    // The figure must appear exactly twice as a whole word, once in the 金额 cell and once as the 备注
    // text; a cut figure would not match. On failure every word is printed.
    QVERIFY2(found.size() == 2, qPrintable(all));
    // The leftmost of the two lies in the 金额 column, which comes before 备注.
    const QRectF shown = found.first().left() < found.last().left() ? found.first() : found.last();
    const QRectF asText = found.first().left() < found.last().left() ? found.last() : found.first();
    // The 金额 cell: 20 to 40 mm from the left margin, less its padding.
    const auto pt = [](double mm) { return mm * 72 / 25.4; };
    // With the 10 mm margin and 1.2 mm padding the figure must lie between 31.2 and 48.8 mm, about
    // 88.4 to 138.3 pt, a cell about 49.9 pt wide, with 0.5 pt slack.
    const double left = pt(10 + 20 + 1.2), right = pt(10 + 40 - 1.2);
    QVERIFY2(shown.left() >= left - 0.5 && shown.right() <= right + 0.5,
             qPrintable(QString("%1..%2 in %3..%4").arg(shown.left()).arg(shown.right()).arg(left).arg(right)));
    // The 备注 copy shows the figure's unshrunk type. If that copy fits the cell, the figure must
    // keep the same height; otherwise it is shrunk only as far as needed and still fills over 90 %
    // of the cell.
    if (asText.width() <= right - left)
        QCOMPARE(shown.height(), asText.height());
    else
        QVERIFY2(shown.width() > 0.9 * (right - left), qPrintable(QString::number(shown.width())));
    // Only the name is cut short.
    QVERIFY(wordsOf(name).isEmpty());
    // The elided name keeps at least its first two characters and ends with the ellipsis character
    // U+2026.
    QVERIFY2(all.contains(name.left(2)) && all.contains(QChar(0x2026)), qPrintable(all));
}

void TestReport::pagesFollowTheRowsNotTheirCount_data()
{
    // What expected() returns; whatever it says, the source always delivers 120 rows in runs of
    // seven.
    QTest::addColumn<qint64>("announced");
    QTest::newRow("counted right") << qint64(120);
    QTest::newRow("counted too few") << qint64(12);
    QTest::newRow("counted too many") << qint64(500);
    QTest::newRow("not counted") << qint64(-1);
}

// Pages come as their rows do: a page is available once it is full, and
// whatever count the source announced, the pages printed are those its rows
// make, each footer with their true number.
void TestReport::pagesFollowTheRowsNotTheirCount()
{
    QFETCH(qint64, announced);
    // The report has no rows of its own, so every detail row comes from the source.
    Report r = sampleList(0);
    r.source = std::make_shared<TrickleSource>(sampleRows(120), announced);
    ReportDocument document(r);
    QCOMPARE(document.pagesAvailable(), 0);
    // produceThrough takes a zero-based page index: page 0 makes one page available, page 2 three,
    // and 100, past the end, runs the source until it is done.
    QVERIFY(document.produceThrough(0));
    QCOMPARE(document.pagesAvailable(), 1);
    QVERIFY(!document.isFinished());
    // 35 rows fill exactly five runs, yet 42 are produced: the first page became available only
    // after a sixth run brought rows beyond its last one.
    QCOMPARE(document.rowsProduced(), 42);   // the first page holds 35: six runs of seven
    QVERIFY(document.produceThrough(2));
    QCOMPARE(document.pagesAvailable(), 3);
    QVERIFY(document.produceThrough(100));
    QVERIFY(document.isFinished());
    QCOMPARE(document.pagesAvailable(), 4);
    QCOMPARE(document.pageCount(), 4);

    QTemporaryDir dir;
    const QString path = dir.filePath("list.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ReportPainter::preparePrinter(printer, r);
    // A second document over the same report prints four pages, and the footer's page count is the
    // four that the rows make, not the announced count.
    QVERIFY(ReportDocument(r).print(printer));
    const QString text = pdfText(path);
    QCOMPARE(text.count('\f'), 4);
    QVERIFY(QString(text).remove(' ').contains("第4页共4页"));
    QVERIFY(text.contains("水晶吊灯120号"));
}

void TestReport::previewPagesAndZoom()
{
    ScriptedDialogs dialogs;
    PrintPreviewWindow w(sampleList(120));
    QCOMPARE(w.objectName(), QString("FdyPreview1"));
    QCOMPARE(w.windowTitle(), QString("打印预览"));
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    auto *panel = w.findChild<QLabel *>("Panel1");
    QVERIFY(panel);
    QCOMPARE(w.pagesAvailable(), 4);
    QCOMPARE(panel->text(), QString(" 第 1 页 共 4 页"));
    QCOMPARE(w.pageView()->zoomFactor(), 1.0);

    auto click = [&](const char *name) {
        auto *b = w.findChild<QToolButton *>(name);
        QVERIFY2(b, name);
        b->click();
    };
    // Each step pairs a button with the page it must land on. SB2 on page 1 and SB3 on page 4
    // leave the page unchanged, SB4 jumps to the last page and SB1 back to the first.
    const QList<QPair<const char *, int>> steps = {
        {"SB2", 1}, {"SB3", 2}, {"SB3", 3}, {"SB4", 4}, {"SB3", 4}, {"SB2", 3}, {"SB1", 1}};
    for (const auto &[button, page] : steps) {
        click(button);
        QCOMPARE(w.currentPage(), page);
        QCOMPARE(panel->text(), QString(" 第 %1 页 共 4 页").arg(page));
    }
    const QMap<QString, QString> captions = {{"SB1", "首页"}, {"SB2", "上页"}, {"SB3", "下页"},
                                             {"SB4", "尾页"}, {"SB5", "缩放"}, {"SB6", "设置"},
                                             {"SB7", "打印"}, {"SB8", "关闭"}};
    for (auto it = captions.begin(); it != captions.end(); ++it)
        QCOMPARE(w.findChild<QToolButton *>(it.key())->text(), it.value());

    // N4 sets a factor of 0.5, N1 and N2 fit the page into the view or to its width, and N3
    // returns to a custom zoom of 1.0.
    w.findChild<QAction *>("N4")->trigger();
    QCOMPARE(w.pageView()->zoomFactor(), 0.5);
    w.findChild<QAction *>("N1")->trigger();
    QCOMPARE(w.pageView()->zoomMode(), ReportPageView::FitInView);
    w.findChild<QAction *>("N2")->trigger();
    QCOMPARE(w.pageView()->zoomMode(), ReportPageView::FitToWidth);
    w.findChild<QAction *>("N3")->trigger();
    QCOMPARE(w.pageView()->zoomMode(), ReportPageView::CustomZoom);
    QCOMPARE(w.pageView()->zoomFactor(), 1.0);
    QCOMPARE(w.findChild<QAction *>("N3")->text(), QString("缩放—100%（实际打印效果）"));
    // A right click on the page opens the page menu.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QWidget *pageArea = w.pageView()->viewport();
    // A mouse-caused context menu event 20 pixels into the viewport, with the matching global
    // position.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 20), pageArea->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(pageArea, &menuEvent);
    auto *pageMenu = w.findChild<QMenu *>("PopupMenu2");
    // Waits for the popup to become visible instead of checking at once.
    QTRY_VERIFY(pageMenu->isVisible());
    QVERIFY(pageMenu->actions().contains(w.findChild<QAction *>("N23")));
    pageMenu->close();
    QCOMPARE(w.findChild<QAction *>("N21")->text(), QString("打印"));
    QCOMPARE(w.findChild<QAction *>("N22")->text(), QString("设置"));
    QCOMPARE(w.findChild<QAction *>("N23")->text(), QString("关闭"));
}

void TestReport::previewWithoutPrinter()
{
    // Only on a machine with no printer do the setup and print paths warn; elsewhere the test is
    // skipped.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed here");
    ScriptedDialogs dialogs;
    PrintPreviewWindow w(sampleList(3));
    for (const char *name : {"SB6", "SB7"}) {
        // Clearing before each button makes the count and text refer to that click alone.
        dialogs.clear();
        w.findChild<QToolButton *>(name)->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().caption, QString("警告"));
        QCOMPARE(dialogs.lastText(), QString("找不到打印机，请安装打印机！"));
    }
    dialogs.clear();
    w.findChild<QAction *>("N21")->trigger();
    QCOMPARE(dialogs.lastText(), QString("找不到打印机，请安装打印机！"));
    dialogs.clear();
    // With no parent window printDirect returns false and shows only the one warning.
    QVERIFY(!PrintService::printDirect(nullptr, sampleList(3)));
    QCOMPARE(dialogs.texts(), QStringList{"找不到打印机，请安装打印机！"});
}

void TestReport::refusedJobIsReported()
{
    ScriptedDialogs dialogs;
    const Report r = sampleList(3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The printer cannot write into a directory that does not exist, so the job is refused and
    // printOn reports it with the same warning as for a missing printer.
    printer.setOutputFileName("/nonexistent/jxc/list.pdf");
    ReportPainter::preparePrinter(printer, r);
    QVERIFY(!PrintService::printOn(nullptr, r, printer));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().caption, QString("警告"));
    QCOMPARE(dialogs.lastText(), QString("找不到打印机，请安装打印机！"));
}

void TestReport::previewClosesWithEsc()
{
    // QPointer clears itself when the window is deleted, which shows whether Esc closed and freed
    // it.
    QPointer<PrintPreviewWindow> w = new PrintPreviewWindow(sampleList(3));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTest::keyClick(w, Qt::Key_Escape);
    // Deletion on close happens later in the event loop, so QTRY_VERIFY keeps processing events
    // until the pointer is null.
    QTRY_VERIFY(w.isNull());
}

void TestReport::eachPreviewTakesTheRowsShownThen()
{
    QStandardItemModel model(0, 2);
    auto addRows = [&](int n) {
        for (int i = 0; i < n; ++i)
            model.appendRow({new QStandardItem(QString::number(model.rowCount() + 1)), new QStandardItem("射灯")});
    };
    const QList<Reports::TableColumn> columns = {{"编码", "txm"}, {"商品名称", "ppgg"}};
    QList<int> seen;   // the pages of each preview shown
    auto previewOnce = [&] {
        // The zero-delay timer fires inside the modal loop that preview starts on the next line.
        // It records the pages of the active preview, then presses Esc so preview returns.
        QTimer::singleShot(0, this, [&] {
            auto *w = qobject_cast<PrintPreviewWindow *>(QApplication::activeModalWidget());
            QVERIFY(w);
            seen << w->pagesAvailable();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // rowsOf reads the model at this moment, so each preview takes the rows the model has
        // then.
        PrintService::preview(nullptr, Reports::table("表", columns, Reports::rowsOf(&model, {"txm", "ppgg"})));
    };
    addRows(3);
    const QList<QVariantMap> rows = Reports::rowsOf(&model, {"txm", "ppgg"});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(2).value("ppgg").toString(), QString("射灯"));
    previewOnce();
    addRows(100);
    previewOnce();
    // Three rows fit on one page; with 100 more, 103 rows take three.
    QCOMPARE(seen, (QList<int>{1, 3}));
    // Each closed preview freed itself.
    auto previewsOpen = [] {
        const QWidgetList all = QApplication::topLevelWidgets();
        return std::count_if(all.begin(), all.end(), [](QWidget *w) { return w->objectName() == "FdyPreview1"; });
    };
    // Lets deferred deletions run before counting the top-level widgets that carry the preview's
    // object name.
    QTRY_COMPARE(previewsOpen(), 0);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
