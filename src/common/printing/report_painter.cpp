/*
 * Draws placed bands onto any QPainter in device units: each band's lines and items are positioned
 * in millimetres from the left margin and the band's top, then scaled by dotsPerMm. paintPage()
 * picks each detail band's row out of the page's slice of rows, and paintBand() draws the rules
 * first, then each item's text clipped to its cell, shrinking figures and eliding other text.
 */
#include "report_painter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

// Item sizes are given as screen pixels at 96 dots per inch.
constexpr double ScreenDpi = 96.0;
// Hairline rules, as wide on paper as on screen.
constexpr double RuleMm = 0.2;

QFont itemFont(const ReportItem &item, double dotsPerMm)
{
    QFont font = QApplication::font();
    // Example: 10 px at 300 dpi (about 11.81 dots per mm) becomes 10 * 300 / 96 = 31.25, rounded
    // to 31 device pixels.
    font.setPixelSize(qMax(1, qRound(item.pixelSize * dotsPerMm * 25.4 / ScreenDpi)));
    font.setBold(item.bold);
    return font;
}

// The item's type, or for a figure wider than its cell the largest smaller
// type that holds it whole.
QFont fittedFont(QFont font, const QString &text, double width, QPaintDevice *device)
{
    for (;;) {
        const double advance = QFontMetricsF(font, device).horizontalAdvance(text);
        if (advance <= width || font.pixelSize() <= 1)
            return font;
        // Shrinks in proportion to the overflow and by at least one pixel each pass, so the loop
        // stops at one pixel at worst.
        font.setPixelSize(qMax(1, qMin(font.pixelSize() - 1, int(font.pixelSize() * width / advance))));
    }
}

} // namespace

void ReportPainter::preparePrinter(QPrinter &printer, const Report &report)
{
    // A full page puts the origin at the paper's edge, matching the millimetre layout that applies
    // the report's own margins.
    printer.setFullPage(true);
    const QPageSize size(report.pageSizeMm, QPageSize::Millimeter);
    printer.setPageLayout(QPageLayout(size, report.orientation, QMarginsF(), QPageLayout::Millimeter));
    printer.setDocName(report.jobName);
}

void ReportPainter::paintPage(QPainter &painter, const ReportPage &page, int pageNumber, int pageCount,
                              const QList<QVariantMap> &rows, qint64 firstRow, double dotsPerMm) const
{
    static const QVariantMap noRow;
    for (const PlacedBand &placed : page.bands) {
        const qint64 at = placed.row - firstRow;
        // The row is found relative to firstRow; bands without a row (-1) or rows outside the
        // slice get an empty map, so their fields print nothing.
        const QVariantMap &row = placed.row >= 0 && at >= 0 && at < rows.size() ? rows.at(at) : noRow;
        paintBand(painter, placed, row, pageNumber, pageCount, dotsPerMm);
    }
}

void ReportPainter::paintBand(QPainter &painter, const PlacedBand &placed, const QVariantMap &row, int page,
                              int pageCount, double dotsPerMm) const
{
    const ReportBand &band = ReportLayout::band(m_report, placed.kind);
    const QPointF origin(m_report.marginsMm.left(), placed.topMm);
    auto toDevice = [&](const QPointF &mm) { return (origin + mm) * dotsPerMm; };

    QPen pen(Qt::black);
    pen.setWidthF(RuleMm * dotsPerMm);
    painter.setPen(pen);
    for (const ReportLine &line : band.lines)
        painter.drawLine(QLineF(toDevice(line.mm.p1()), toDevice(line.mm.p2())));

    for (const ReportItem &item : band.items) {
        const QString text = ReportLayout::itemText(item, row, page, pageCount);
        if (text.isEmpty())
            continue;
        const QRectF rect(toDevice(item.rectMm.topLeft()), item.rectMm.size() * dotsPerMm);
        // Everything stays inside its cell: a figure whole in a smaller type,
        // a long text elided.
        const QFont font = item.figure ? fittedFont(itemFont(item, dotsPerMm), text, rect.width(), painter.device())
                                       : itemFont(item, dotsPerMm);
        const QString shown = item.figure ? text
                                          : QFontMetricsF(font, painter.device())
                                                .elidedText(text, Qt::ElideRight, rect.width());
        painter.setFont(font);
        // save() and restore() keep this item's clip from reaching the next item, while the font
        // set just before stays in effect.
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, int(item.alignment) | Qt::TextSingleLine, shown);
        painter.restore();
    }
}
