#pragma once

#include "report.h"
#include "report_layout.h"

class QPainter;
class QPrinter;

// Draws a report's pages with QPainter: the one paint path of the preview,
// PDF files and real printers.
class ReportPainter {
public:
    explicit ReportPainter(const Report &report) : m_report(report) {}

    // Sets the printer's paper, orientation and job name from the report; the
    // report's own margins apply, so the printer's are none.
    static void preparePrinter(QPrinter &printer, const Report &report);

    // One page, numbered `pageNumber` of `pageCount`; `rows` are the page's
    // rows, the first of them the report's row `firstRow`. `dotsPerMm` maps
    // millimetres to the painter's device.
    void paintPage(QPainter &painter, const ReportPage &page, int pageNumber, int pageCount,
                   const QList<QVariantMap> &rows, qint64 firstRow, double dotsPerMm) const;

private:
    void paintBand(QPainter &painter, const PlacedBand &placed, const QVariantMap &row, int page, int pageCount,
                   double dotsPerMm) const;

    const Report &m_report;
};
