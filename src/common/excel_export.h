#pragma once

#include <QList>
#include <QStringList>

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

// What goes into the workbook: titles and cell texts by Excel column (a
// column not shown stays an empty column in its place).
struct Sheet {
    QList<bool> visible;
    QStringList titles;
    QList<QStringList> rows;
};

// Writes the sheet into a new workbook and opens it.
bool exportSheet(QWidget *parent, const Sheet &sheet);
bool exportSheet(QWidget *parent, const Sheet &sheet, const QString &folder);

bool exportGrid(QWidget *parent, QTableView *view);
// The same, with the workbook written into `folder` instead of the temporary folder.
bool exportGrid(QWidget *parent, QTableView *view, const QString &folder);
}
