#pragma once

#include <QFont>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QAbstractItemModel;
class ReportRowSource;

// A banded report as data: what a list or document prints. Positions and
// sizes are in millimetres inside the page margins. A small report (a slip)
// holds its rows; a list's printout names where they come from instead, and
// they are read as its pages are produced (ReportDocument).
struct ReportItem {
    enum class Kind { Label, Field, PageNumber };
    Kind kind = Kind::Label;
    QString text;          // Label: the literal text; PageNumber: "%1" page, "%2" pages (empty: the number)
    QString field;         // Field: the row key whose value is printed
    QRectF rectMm;         // inside the band
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double pixelSize = 12; // as on a 96 dpi screen: 12 is 9 pt
    bool bold = false;
    // A figure is printed whole, in a smaller type when its cell is too
    // narrow: cut short it would read as another number. Texts are elided.
    bool figure = false;

    // A type size given in points, as pixelSize: 10 pt is 13⅓ pixels.
    static constexpr double points(double pt) { return pt * 96.0 / 72.0; }

    // `text` is the literal (Label), the row key (Field) or the page pattern (PageNumber).
    static ReportItem make(Kind kind, const QString &text, const QRectF &rectMm,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                           double pixelSize = 12, bool bold = false)
    {
        ReportItem item;
        item.kind = kind;
        (kind == Kind::Field ? item.field : item.text) = text;
        item.rectMm = rectMm;
        item.alignment = alignment;
        item.pixelSize = pixelSize;
        item.bold = bold;
        return item;
    }
    static ReportItem label(const QString &text, const QRectF &rectMm,
                            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                            double pixelSize = 12, bool bold = false)
    {
        return make(Kind::Label, text, rectMm, alignment, pixelSize, bold);
    }
    // The same item, printed as a figure (or not).
    ReportItem asFigure(bool isFigure = true) const
    {
        ReportItem item = *this;
        item.figure = isFigure;
        return item;
    }
};

struct ReportLine {
    QLineF mm;             // inside the band
};

struct ReportBand {
    double heightMm = 0;   // 0: the band is absent
    QList<ReportItem> items;
    QList<ReportLine> lines;
};

struct Report {
    QSizeF pageSizeMm = QSizeF(210, 297);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm = QMarginsF(10, 10, 10, 10);

    ReportBand title;          // first page only
    ReportBand columnHeader;   // every page
    ReportBand detail;         // once per row
    ReportBand summary;        // after the last row
    ReportBand pageFooter;     // every page

    QList<QVariantMap> rows;   // the rows of a small report, in memory
    // The rows of a list's printout, read a piece at a time as its pages are
    // produced and kept as they were read; when set, `rows` is not used.
    std::shared_ptr<ReportRowSource> source;
    QString jobName = QStringLiteral("打印预览");
};

// The common shape of list printouts: the title (print header + the report's
// own title), a framed column header, one ruled detail row per row, a total
// row under the last row, and the page number at the right of the footer.
// The column widths are shares of the printable width. `summary` holds the
// total row's cells by column ("总计", "", "12", ...); empty: no total row.
namespace Reports {

struct TableColumn {
    QString title;
    QString field;
    double widthMm = 30;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool figure = false;   // its cells and its total are figures
};

// The rows a list shows now, in its order, as the report's snapshot: column i
// of the model becomes the row value `fields[i]` (the text the list displays).
// Rows not fetched yet are fetched first.
QList<QVariantMap> rowsOf(QAbstractItemModel *model, const QStringList &fields);

Report table(const QString &title, const QList<TableColumn> &columns,
             const QList<QVariantMap> &rows, const QStringList &summary = {},
             QPageLayout::Orientation orientation = QPageLayout::Portrait);

} // namespace Reports
