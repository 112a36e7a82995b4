/*
 * Lays a report's bands out on pages in millimetres and works out the text of each item. pages()
 * feeds each data row to PageFiller as a Detail band and then the Summary. PageFiller tracks the
 * current top and opens new pages as needed. Each resulting PlacedBand carries its kind, top and
 * row, which the painter reads back through band() and itemText().
 */
#include "report_layout.h"

QSizeF ReportLayout::paperSizeMm(const Report &report)
{
    // Exactly as the printer will lay it: a custom size such as a 241 x 93 mm
    // strip stays as given in portrait.
    const QPageLayout layout(QPageSize(report.pageSizeMm, QPageSize::Millimeter), report.orientation, QMarginsF(),
                             QPageLayout::Millimeter);
    return layout.fullRect(QPageLayout::Millimeter).size();
}

const ReportBand &ReportLayout::band(const Report &report, PlacedBand::Kind kind)
{
    switch (kind) {
    case PlacedBand::Kind::Title: return report.title;
    case PlacedBand::Kind::ColumnHeader: return report.columnHeader;
    case PlacedBand::Kind::Detail: return report.detail;
    case PlacedBand::Kind::Summary: return report.summary;
    // PageFooter, like any value outside the listed kinds, falls through to the page footer.
    case PlacedBand::Kind::PageFooter: break;
    }
    return report.pageFooter;
}

namespace {

// Fills pages top-down; a band that does not fit above the footer starts a
// new page. A page always takes one band of content, so an oversized band
// cannot make pages without end.
class PageFiller {
public:
    PageFiller(const Report &report, QSizeF paperMm)
        : m_report(report),
          m_footerTop(paperMm.height() - report.marginsMm.bottom() - report.pageFooter.heightMm)
    {
        // Only the first page gets the title; every page gets the column header.
        newPage(true);
    }

    void place(PlacedBand::Kind kind, int row = -1)
    {
        const double h = ReportLayout::band(m_report, kind).heightMm;
        // Bands with no height take no space and are never placed.
        if (h <= 0)
            return;
        // With paper 297 mm, a bottom margin of 10 mm and a footer of 8 mm, footerTop is 279. A 10
        // mm detail band at a top of 270 would end at 280, so a new page starts. The 1e-6 absorbs
        // floating-point error at an exact fit.
        if (m_hasContent && m_y + h > m_footerTop + 1e-6) {
            closePage();
            newPage(false);
        }
        add(kind, row);
        m_hasContent = true;
    }

    QList<ReportPage> finish()
    {
        closePage();
        return m_pages;
    }

private:
    void add(PlacedBand::Kind kind, int row = -1)
    {
        const double h = ReportLayout::band(m_report, kind).heightMm;
        if (h <= 0)
            return;
        m_pages.last().bands.append({kind, m_y, row});
        m_y += h;
    }

    void newPage(bool first)
    {
        m_pages.append(ReportPage());
        m_y = m_report.marginsMm.top();
        // Title and header do not count as content, so the first band after them is always placed,
        // even when it overflows.
        m_hasContent = false;
        if (first)
            add(PlacedBand::Kind::Title);
        add(PlacedBand::Kind::ColumnHeader);
    }

    void closePage()
    {
        if (m_report.pageFooter.heightMm > 0)
            m_pages.last().bands.append({PlacedBand::Kind::PageFooter, m_footerTop, -1});
    }

    const Report &m_report;
    const double m_footerTop;
    QList<ReportPage> m_pages;
    double m_y = 0;
    bool m_hasContent = false;
};

} // namespace

QList<ReportPage> ReportLayout::pages(const Report &report, QSizeF paperMm)
{
    PageFiller filler(report, paperMm);
    for (int row = 0; row < report.rows.size(); ++row)
        filler.place(PlacedBand::Kind::Detail, row);
    // The summary may itself start a new page when it does not fit under the last row.
    filler.place(PlacedBand::Kind::Summary);
    return filler.finish();
}

QString ReportLayout::itemText(const ReportItem &item, const QVariantMap &row, int page, int pageCount)
{
    switch (item.kind) {
    case ReportItem::Kind::Label: return item.text;
    case ReportItem::Kind::Field: return row.value(item.field).toString().trimmed();
    case ReportItem::Kind::PageNumber:
        if (item.text.isEmpty())
            return QString::number(page);
        // "%1" becomes the page number and "%2" the page count: "%1 / %2" on page 3 of 7 gives "3
        // / 7". Without a text, only the number is given.
        return QString(item.text).replace(QLatin1String("%1"), QString::number(page))
            .replace(QLatin1String("%2"), QString::number(pageCount));
    }
    return {};
}
