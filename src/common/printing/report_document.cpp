/*
 * Turns a report's rows into pages a slice at a time. A zero-interval timer calls produceSlice,
 * which reads runs of rows from the row source for about 30 ms and adds them to ReportPages;
 * announce then emits the page, progress and finish signals. A report holding its rows in memory
 * is wrapped in a MemoryRowSource and finished at construction. The pages are rebuilt for new
 * paper from the rows already read, and pageCount estimates the final count while rows still
 * arrive. print reads every row before it draws the pages one by one onto the printer.
 */
#include "report_document.h"

#include "report_painter.h"
#include "report_row_source.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <limits>

namespace {

// A slice reads rows in runs of this many, until its time is up.
constexpr int RowsPerRun = 500;
// Long enough to read thousands of rows, short enough that the window
// answers the clerk at once.
constexpr qint64 SliceMs = 30;

} // namespace

ReportDocument::ReportDocument(const Report &report, QObject *parent)
    : QObject(parent), m_report(report),
      m_source(report.source ? report.source : std::make_shared<MemoryRowSource>(report.rows)),
      m_paperMm(ReportLayout::paperSizeMm(report)), m_pages(std::make_unique<ReportPages>(m_report, m_paperMm))
{
    // With interval 0 the timer fires on each turn of the event loop, so slices alternate with the
    // window's other events.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ReportDocument::produceSlice);
    // Rows produced before (a report shown again) are placed at once; a
    // report that holds its rows is produced whole.
    m_pages->add(m_source->produced());
    if (!report.source)
        m_pages->finish();
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::setPaper(QSizeF paperMm)
{
    // Unchanged paper keeps the current pages and emits nothing.
    if (paperMm == m_paperMm)
        return;
    const bool finished = m_pages->isFinished();
    m_paperMm = paperMm;
    // The cached estimate was made for the old paper; -1 makes pageCount compute it again.
    m_expectedPages = -1;
    m_pages = std::make_unique<ReportPages>(m_report, m_paperMm);
    m_pages->add(m_source->produced());
    // Only a layout that was already finished is finished again, so a source still being read
    // carries on adding to the new pages.
    if (finished)
        m_pages->finish();
    emit pagesAvailableChanged(pagesAvailable());
}

void ReportDocument::start()
{
    if (!m_pages->isFinished() && m_failure.isEmpty())
        m_timer.start();
}

void ReportDocument::stop()
{
    m_timer.stop();
}

qint64 ReportDocument::rowsProduced() const
{
    return m_source->produced();
}

qint64 ReportDocument::rowsExpected() const
{
    return m_source->expected();
}

int ReportDocument::pageCount() const
{
    if (m_pages->isFinished())
        return m_pages->started();
    const qint64 expected = m_source->expected();
    // Once a source has produced more rows than it expected, its estimate no longer holds, so the
    // pages started so far are counted instead.
    if (expected < m_source->produced())
        return m_pages->started();
    if (m_expectedPages < 0)
        m_expectedPages = ReportPages::pagesFor(m_report, m_paperMm, expected);
    return m_expectedPages;
}

void ReportDocument::announce(int pagesBefore)
{
    if (pagesAvailable() != pagesBefore)
        emit pagesAvailableChanged(pagesAvailable());
    emit progressed(m_source->produced(), m_source->expected());
    if (m_pages->isFinished()) {
        m_timer.stop();
        emit finished();
    }
}

bool ReportDocument::produceRows(int max)
{
    bool done = false;
    const qint64 before = m_source->produced();
    // On failure the timer stops and the failure stays in m_failure, which also keeps start() from
    // starting the timer again.
    if (!m_source->produce(max, &done, &m_failure)) {
        m_timer.stop();
        emit failed(m_failure);
        return false;
    }
    m_pages->add(m_source->produced() - before);
    if (done)
        m_pages->finish();
    return true;
}

void ReportDocument::produceSlice()
{
    const int before = pagesAvailable();
    QElapsedTimer clock;
    clock.start();
    // The clock is checked before each run, so a slice reads at least one run of 500 rows and can
    // overrun 30 ms by one run.
    while (!m_pages->isFinished() && clock.elapsed() < SliceMs)
        if (!produceRows(RowsPerRun))
            return;
    announce(before);
}

bool ReportDocument::produceThrough(int index)
{
    const int before = pagesAvailable();
    // The loop runs until the page at this index exists or the rows run out; print passes the
    // largest int to read everything.
    while (!m_pages->isFinished() && pagesAvailable() <= index)
        if (!produceRows(RowsPerRun))
            return false;
    announce(before);
    return true;
}

void ReportDocument::paintPage(QPainter &painter, int index, double dotsPerMm) const
{
    // An index outside the pages started draws nothing.
    if (index < 0 || index >= m_pages->started())
        return;
    const PageSpan &span = m_pages->span(index);
    // Only this page's rows are fetched, so drawing a long list holds one page of rows at a time.
    const QList<QVariantMap> rows = span.rows > 0 ? m_source->rows(span.firstRow, span.rows) : QList<QVariantMap>();
    ReportPainter(m_report).paintPage(painter, m_pages->page(index), index + 1, pageCount(), rows, span.firstRow,
                                      dotsPerMm);
}

bool ReportDocument::print(QPrinter &printer, const std::function<void(int, int)> &progress)
{
    printer.setFullPage(true);
    // The rows are laid out again on the printer's paper, which may differ from the preview's.
    setPaper(printer.pageLayout().fullRect(QPageLayout::Millimeter).size());
    // Every row first, so that each footer prints the true page count; the
    // pages themselves are read and drawn one at a time.
    if (!produceThrough(std::numeric_limits<int>::max()))
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double dotsPerMm = printer.resolution() / 25.4;
    const int pages = pagesAvailable();
    for (int page = 0; page < pages; ++page) {
        // begin() has already opened the first page, so newPage is called before every page but
        // the first.
        if (page > 0)
            printer.newPage();
        paintPage(painter, page, dotsPerMm);
        if (progress)
            progress(page + 1, pages);
    }
    return painter.end();
}
