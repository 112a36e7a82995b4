#pragma once

class QString;
class QTableView;
class QWidget;

// Exports a list's grid into a new workbook and opens it: titles in row 1,
// one record per row from row 2, column = the grid column's position + 1,
// every cell as text. Tells the user when nothing can open it or the write fails.
namespace ExcelExport {
// Exported workbooks go into the program's own folder in the user's cache,
// emptied at every start (the spreadsheet program has closed them by then).
QString exportFolder();
void clearExportFolder();
bool exportGrid(QWidget *parent, QTableView *view);
// The same, with the workbook written into `folder` instead of the temporary folder.
bool exportGrid(QWidget *parent, QTableView *view, const QString &folder);
}
