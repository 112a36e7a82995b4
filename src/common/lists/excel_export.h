#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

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

// A row's cell texts in UTF-8, by Excel column.
using Cells = std::vector<std::string>;

// What goes into the workbook: titles and cell texts by Excel column (a
// column not shown stays an empty column in its place).
struct Sheet {
    QList<bool> visible;
    QStringList titles;
    QList<QStringList> rows;
};

// A new workbook file written a row at a time, as a long list is read: the
// titles in row 1, then each row under the last; every cell a text cell.
// Each row goes to the file when the next one starts, so the memory it takes
// does not grow with the rows.
class Workbook {
public:
    Workbook(const QString &path, const QList<bool> &visible, const QStringList &titles);
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // The cells of the next row by Excel column; those of hidden columns are not written.
    void addRow(const Cells &cells);
    void addRow(const QStringList &cells);
    // Finishes the file: false when it, or any cell, could not be written.
    bool close();

private:
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_text = nullptr;
    QList<bool> m_visible;
    int m_row = 1;
    bool m_ok = false;
};

// Writes the sheet into the workbook file `path`; false when it cannot.
bool writeWorkbook(const Sheet &sheet, const QString &path);

// Makes a new workbook in the export folder with `write` (given its path;
// false when it failed) and opens it.
bool exportWith(QWidget *parent, const std::function<bool(const QString &path)> &write);
bool exportWith(QWidget *parent, const std::function<bool(const QString &path)> &write, const QString &folder);

// Writes the sheet into a new workbook in `folder` and opens it.
bool exportSheet(QWidget *parent, const Sheet &sheet, const QString &folder);

bool exportGrid(QWidget *parent, QTableView *view);
// The same, with the workbook written into `folder` instead of the export folder.
bool exportGrid(QWidget *parent, QTableView *view, const QString &folder);
}
