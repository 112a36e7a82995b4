/*
 * Static helpers that turn a report into its paper size, band lookups, a whole list of pages and
 * the text each item prints; pages() runs a ReportPages over every in-memory row at once and
 * copies out the placed bands of each started page, while itemText() supplies field values and
 * page numbers to the painter.
 */
#include "report_layout.h"

#include "report_pages.h"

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
    // PageFooter breaks out of the switch, so it and any unmatched value both return the footer
    // band below.
    case PlacedBand::Kind::PageFooter: break;
    }
    return report.pageFooter;
}

QList<ReportPage> ReportLayout::pages(const Report &report, QSizeF paperMm)
{
    ReportPages placed(report, paperMm);
    placed.add(report.rows.size());
    placed.finish();
    QList<ReportPage> pages;
    for (int i = 0; i < placed.started(); ++i)
        pages << placed.page(i);
    return pages;
}

QString ReportLayout::itemText(const ReportItem &item, const QVariantMap &row, int page, int pageCount)
{
    switch (item.kind) {
    case ReportItem::Kind::Label: return item.text;
    case ReportItem::Kind::Field: return row.value(item.field).toString().trimmed();
    case ReportItem::Kind::PageNumber:
        if (item.text.isEmpty())
            return QString::number(page);
        // Example: text "%1/%2" on page 3 of 12 prints "3/12"; with empty text only the page
        // number is printed.
        return QString(item.text).replace(QLatin1String("%1"), QString::number(page))
            .replace(QLatin1String("%2"), QString::number(pageCount));
    }
    return {};
}
