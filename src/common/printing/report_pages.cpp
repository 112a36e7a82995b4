/*
 * Lays out report pages incrementally as row counts arrive, keeping one PageSpan per page. add()
 * and finish() move a running y position down the current page through makeRoom(), which starts a
 * new page when a band would cross the footer's top. page() later rebuilds a span's band positions
 * from the same band heights, and pagesFor() runs the whole process on a throwaway instance just
 * to count pages.
 */
#include "report_pages.h"

namespace {
// Lets a band that ends exactly at the footer's top, give or take rounding in the summed heights,
// stay on its page.
constexpr double Tolerance = 1e-6;
}

ReportPages::ReportPages(const Report &report, QSizeF paperMm)
    : m_report(report),
      m_top(report.marginsMm.top()),
      m_footerTop(paperMm.height() - report.marginsMm.bottom() - report.pageFooter.heightMm),
      m_detail(report.detail.heightMm)
{
    newPage(true);
}

double ReportPages::heightOf(PlacedBand::Kind kind) const
{
    return qMax(0.0, ReportLayout::band(m_report, kind).heightMm);
}

void ReportPages::newPage(bool first)
{
    PageSpan span;
    span.firstRow = m_placed;
    span.title = first && heightOf(PlacedBand::Kind::Title) > 0;
    m_spans << span;
    m_y = m_top + (span.title ? heightOf(PlacedBand::Kind::Title) : 0) + heightOf(PlacedBand::Kind::ColumnHeader);
    m_hasContent = false;
}

void ReportPages::makeRoom(double height)
{
    // Only a page that already has content is left behind, so a band taller than the room still
    // goes alone onto a fresh page instead of starting pages without end.
    if (m_hasContent && m_y + height > m_footerTop + Tolerance)
        newPage(false);
    m_y += height;
    m_hasContent = true;
}

void ReportPages::add(qint64 rows)
{
    if (m_finished || rows <= 0)
        return;
    if (m_detail <= 0) {
        // Rows without a band take no room and print nothing.
        m_placed += rows;
        return;
    }
    for (qint64 i = 0; i < rows; ++i) {
        makeRoom(m_detail);
        ++m_spans.last().rows;
        ++m_placed;
    }
}

void ReportPages::finish()
{
    if (m_finished)
        return;
    const double summary = heightOf(PlacedBand::Kind::Summary);
    if (summary > 0) {
        makeRoom(summary);
        m_spans.last().summary = true;
    }
    m_finished = true;
}

int ReportPages::complete() const
{
    // Until finish(), the last page may still take rows or the summary, so it does not count as
    // complete.
    return m_finished ? int(m_spans.size()) : int(m_spans.size()) - 1;
}

ReportPage ReportPages::page(int index) const
{
    const PageSpan &span = m_spans.at(index);
    ReportPage page;
    double y = m_top;
    auto place = [&](PlacedBand::Kind kind, int row = -1) {
        const double h = heightOf(kind);
        if (h <= 0)
            return;
        page.bands.append({kind, y, row});
        y += h;
    };
    if (span.title)
        place(PlacedBand::Kind::Title);
    place(PlacedBand::Kind::ColumnHeader);
    for (int i = 0; i < span.rows; ++i)
        place(PlacedBand::Kind::Detail, int(span.firstRow + i));
    if (span.summary)
        place(PlacedBand::Kind::Summary);
    if (heightOf(PlacedBand::Kind::PageFooter) > 0)
        page.bands.append({PlacedBand::Kind::PageFooter, m_footerTop, -1});
    return page;
}

int ReportPages::pagesFor(const Report &report, QSizeF paperMm, qint64 rows)
{
    ReportPages pages(report, paperMm);
    pages.add(rows);
    pages.finish();
    return pages.started();
}
