#pragma once

#include "excel_export.h"
#include "common/failure.h"
#include "list_column.h"
#include "list_row_reader.h"

class ListGrid;

// The export of a list: the grid's columns by position, titled as the grid
// shows them (a hidden column stays empty in its place), and every shown row
// as the grid writes its cells. A column withheld from the operator keeps its
// place too, empty and untitled as a hidden one, so the columns after it stay
// where the list has them; nothing of it is read.
class ListSheet {
public:
    // `withheldPlaces`: the places of the withheld columns among the list's
    // columns (ListSpec::withheldPlaces).
    ListSheet(const ListGrid &grid, const QList<int> &withheldPlaces);

    ExcelExport::Sheet build() const;
    // The same written into the workbook file `path`, a row at a time as it
    // is read: a long list is never held whole; `rowWritten` is called after
    // each row. False when it failed.
    bool write(const QString &path, const std::function<void()> &rowWritten = {}) const;

private:
    // Each row as cell texts (UTF-8) by column, empty in hidden and withheld columns.
    bool forEachRow(const std::function<void(const ExcelExport::Cells &)> &visit, Failure *failure = nullptr) const;

    QList<ListColumn> m_columns;
    QList<bool> m_visible;
    QStringList m_titles;
    ListRowReader m_rows;
};
