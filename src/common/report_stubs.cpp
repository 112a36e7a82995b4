// Placeholders until the renderer, preview and export land.
#include "excel_export.h"
#include "print_service.h"

// Builds a Report holding only the orientation, the rows and one title item with the title's text;
// the column list and string list are not used.
Report Reports::table(const QString &title, const QList<TableColumn> &, const QList<QVariantMap> &rows,
                      const QStringList &, QPageLayout::Orientation orientation)
{
    Report r;
    r.orientation = orientation;
    r.rows = rows;
    ReportItem t;
    t.text = title;
    r.title.items << t;
    return r;
}

// Preview does nothing, and direct printing and grid export answer false.
void PrintService::preview(QWidget *, const Report &) {}
bool PrintService::printDirect(QWidget *, const Report &) { return false; }
bool ExcelExport::exportGrid(QWidget *, QTableView *) { return false; }
