#pragma once

#include "report.h"

#include <QList>
#include <QSizeF>

// Where each band of a report lands on which page, as data: the pages can be
// counted and checked without drawing a pixel.
struct PlacedBand {
    enum class Kind { Title, ColumnHeader, Detail, Summary, PageFooter };
    Kind kind = Kind::Detail;
    double topMm = 0;   // from the paper's top edge
    int row = -1;       // Detail: the row of the snapshot
};

struct ReportPage {
    QList<PlacedBand> bands;
};

class ReportLayout {
public:
    // The paper as it lies: landscape puts the long side across.
    static QSizeF paperSizeMm(const Report &report);

    // Every page of a report that holds its rows (ReportPages places them).
    // A report without rows still makes one page.
    static QList<ReportPage> pages(const Report &report, QSizeF paperMm);
    static QList<ReportPage> pages(const Report &report) { return pages(report, paperSizeMm(report)); }

    static const ReportBand &band(const Report &report, PlacedBand::Kind kind);

    // What an item prints: its literal, the row's field, or the page number
    // ("%1" in its text is the page, "%2" the page count).
    static QString itemText(const ReportItem &item, const QVariantMap &row, int page, int pageCount);
};
