/*
 * Paints a report through QPainter in millimetre coordinates, which are scaled to device dots by
 * dotsPerMm. print lays the pages out on the printer's current paper with ReportLayout and paints
 * each page in turn. Each page paints its placed bands: the bands' lines as hairlines, then their
 * item texts, shortened with an ellipsis and clipped to each item's cell. Fonts are scaled from
 * 96-dpi pixel sizes to the device resolution.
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
    // dotsPerMm * 25.4 is the device's dots per inch. A 12-pixel item on a 600-dpi printer gets 12
    // * 600 / 96 = 75 device pixels, and never fewer than 1.
    font.setPixelSize(qMax(1, qRound(item.pixelSize * dotsPerMm * 25.4 / ScreenDpi)));
    font.setBold(item.bold);
    return font;
}

} // namespace

void ReportPainter::preparePrinter(QPrinter &printer, const Report &report)
{
    // With a full page, coordinates count from the paper's edge, so the report's own margins are
    // the only ones.
    printer.setFullPage(true);
    const QPageSize size(report.pageSizeMm, QPageSize::Millimeter);
    printer.setPageLayout(QPageLayout(size, report.orientation, QMarginsF(), QPageLayout::Millimeter));
    printer.setDocName(report.jobName);
}

bool ReportPainter::print(QPrinter &printer, const std::function<void(int, int)> &progress) const
{
    printer.setFullPage(true);
    // The layout uses the paper the printer has now, so a paper chosen in a print dialog after
    // preparePrinter is what the pages fill.
    const QSizeF paperMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const QList<ReportPage> pages = ReportLayout::pages(m_report, paperMm);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(painter, pages, i, dotsPerMm);
        if (progress)
            progress(i + 1, int(pages.size()));
    }
    return painter.end();
}

void ReportPainter::paintPage(QPainter &painter, const QList<ReportPage> &pages, int index,
                              double dotsPerMm) const
{
    for (const PlacedBand &placed : pages.at(index).bands)
        paintBand(painter, placed, index + 1, int(pages.size()), dotsPerMm);
}

void ReportPainter::paintBand(QPainter &painter, const PlacedBand &placed, int page, int pageCount,
                              double dotsPerMm) const
{
    const ReportBand &band = ReportLayout::band(m_report, placed.kind);
    const QPointF origin(m_report.marginsMm.left(), placed.topMm);
    auto toDevice = [&](const QPointF &mm) { return (origin + mm) * dotsPerMm; };

    QPen pen(Qt::black);
    pen.setWidthF(RuleMm * dotsPerMm);
    painter.setPen(pen);
    for (const ReportLine &line : band.lines)
        painter.drawLine(QLineF(toDevice(line.mm.p1()), toDevice(line.mm.p2())));

    static const QVariantMap noRow;
    // A band with no row (-1) reads an empty map, so its Field items give empty text and are
    // skipped.
    const QVariantMap &row = placed.row >= 0 ? m_report.rows.at(placed.row) : noRow;
    for (const ReportItem &item : band.items) {
        const QString text = ReportLayout::itemText(item, row, page, pageCount);
        if (text.isEmpty())
            continue;
        const QFont font = itemFont(item, dotsPerMm);
        const QRectF rect(toDevice(item.rectMm.topLeft()), item.rectMm.size() * dotsPerMm);
        // Long texts stay inside their cell.
        const QString shown = QFontMetricsF(font, painter.device())
                                  .elidedText(text, Qt::ElideRight, rect.width());
        painter.setFont(font);
        // The clip is set between save and restore so that it does not carry over to the next
        // item.
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, int(item.alignment) | Qt::TextSingleLine, shown);
        painter.restore();
    }
}
