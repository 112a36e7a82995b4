#pragma once

#include "report.h"
#include "report_layout.h"

#include <functional>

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

    // Every page onto the printer, laid out on the paper the printer has now.
    // `progress` hears each page drawn (page, pages). False when the printer
    // cannot be painted on.
    bool print(QPrinter &printer, const std::function<void(int, int)> &progress = {}) const;

    // One page; `dotsPerMm` maps millimetres to the painter's device.
    void paintPage(QPainter &painter, const QList<ReportPage> &pages, int index, double dotsPerMm) const;

private:
    void paintBand(QPainter &painter, const PlacedBand &placed, int page, int pageCount,
                   double dotsPerMm) const;

    const Report &m_report;
};
