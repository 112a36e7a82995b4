/*
 * Builds a ruled table report from columns and rows: the paper width less the margins is split
 * into column edges, then the title, column header, detail, optional summary and page footer bands
 * are filled with labels, field items and rule lines positioned in millimetres from the left
 * margin. Every band has a fixed height, so on a given paper the page count depends only on the
 * row count.
 */
#include "report.h"
#include "report_layout.h"

namespace {

constexpr double TitleHeightMm = 14;
constexpr double HeaderHeightMm = 8;
constexpr double RowHeightMm = 7;
constexpr double FooterHeightMm = 8;
// Text keeps this far from the rules of its cell.
constexpr double CellPaddingMm = 1.2;

// Column edges from the left margin, the widths scaled to fill the width.
QList<double> columnEdges(const QList<Reports::TableColumn> &columns, double widthMm)
{
    // Each width is floored at 1 mm, so a zero or negative width still gets a share; e.g. widths
    // 20, 30 and 50 over 180 mm give edges 0, 36, 90 and 180.
    double total = 0;
    for (const auto &c : columns)
        total += qMax(1.0, c.widthMm);
    QList<double> edges{0};
    for (const auto &c : columns)
        edges << edges.last() + qMax(1.0, c.widthMm) * widthMm / total;
    return edges;
}

// A row of cells between two horizontal rules (the top one optional), with
// a vertical rule at every column edge.
void ruleRow(ReportBand &band, const QList<double> &edges, bool top)
{
    const double right = edges.last();
    if (top)
        band.lines << ReportLine{QLineF(0, 0, right, 0)};
    // Each row's bottom rule also serves as the top of the row below, so only the column header
    // asks for a top rule.
    band.lines << ReportLine{QLineF(0, band.heightMm, right, band.heightMm)};
    for (double x : edges)
        band.lines << ReportLine{QLineF(x, 0, x, band.heightMm)};
}

QRectF cell(const QList<double> &edges, int column, double heightMm)
{
    return QRectF(edges.at(column) + CellPaddingMm, 0,
                  edges.at(column + 1) - edges.at(column) - 2 * CellPaddingMm, heightMm);
}

} // namespace

Report Reports::table(const QString &title, const QList<TableColumn> &columns,
                      const QList<QVariantMap> &rows, const QStringList &summary,
                      QPageLayout::Orientation orientation)
{
    Report r;
    r.orientation = orientation;
    r.rows = rows;
    // Orientation is set first, since the paper size, and with it the table width, depends on it.
    const QSizeF paper = ReportLayout::paperSizeMm(r);
    const double width = paper.width() - r.marginsMm.left() - r.marginsMm.right();
    const QList<double> edges = columnEdges(columns, width);

    r.title.heightMm = TitleHeightMm;
    r.title.items << ReportItem::make(ReportItem::Kind::Label, title, QRectF(0, 0, width, TitleHeightMm - 3),
                              Qt::AlignCenter, 20, true);

    r.columnHeader.heightMm = HeaderHeightMm;
    ruleRow(r.columnHeader, edges, true);
    r.detail.heightMm = RowHeightMm;
    ruleRow(r.detail, edges, false);
    for (int c = 0; c < columns.size(); ++c) {
        r.columnHeader.items << ReportItem::make(ReportItem::Kind::Label, columns.at(c).title,
                                         cell(edges, c, HeaderHeightMm), Qt::AlignCenter, 12, true);
        r.detail.items << ReportItem::make(ReportItem::Kind::Field, columns.at(c).field,
                                           cell(edges, c, RowHeightMm), columns.at(c).alignment)
                              .asFigure(columns.at(c).figure);
    }

    // Summary texts pair with columns by position; texts beyond the column count are dropped, and
    // only cells after the first can be figures.
    if (!summary.isEmpty()) {
        r.summary.heightMm = RowHeightMm;
        ruleRow(r.summary, edges, false);
        // The first cell holds the caption.
        for (int c = 0; c < summary.size() && c < columns.size(); ++c)
            r.summary.items << ReportItem::make(ReportItem::Kind::Label, summary.at(c),
                                        cell(edges, c, RowHeightMm),
                                        c == 0 ? Qt::AlignCenter : columns.at(c).alignment, 12, true)
                                   .asFigure(c > 0 && columns.at(c).figure);
    }

    r.pageFooter.heightMm = FooterHeightMm;
    // The text carries %1 and %2, which itemText() replaces with the page number and the page
    // count.
    r.pageFooter.items << ReportItem::make(ReportItem::Kind::PageNumber, QStringLiteral("第 %1 页 共 %2 页"),
                                   QRectF(0, 2, width, FooterHeightMm - 2),
                                   Qt::AlignRight | Qt::AlignVCenter, 11);
    return r;
}
