/*
 * Lays out a list's export sheet from its grid and fills it with rows. The constructor merges the
 * grid's columns with the withheld places into one sequence of places. forEachRow reads every row
 * through ListRowReader's native pass; build collects the rows in memory, while write hands each
 * row to a workbook as it comes.
 */
#include "list_sheet.h"

#include "list_cells.h"
#include "list_grid.h"
#include "common/database/native_statement.h"

ListSheet::ListSheet(const ListGrid &grid, const QList<int> &withheldPlaces) : m_rows(*grid.rows())
{
    const int places = int(grid.columns().size() + withheldPlaces.size());
    // place runs over all places and shown over the grid's columns. Example: 3 grid columns and
    // withheld place 1 fill places 0, 2 and 3 with grid columns 0, 1 and 2.
    for (int place = 0, shown = 0; place < places; ++place) {
        if (withheldPlaces.contains(place)) {
            // No field: the rows are never asked for it.
            m_columns << ListColumn();
            m_visible << false;
            m_titles << QString();
            continue;
        }
        m_columns << grid.columns().at(shown);
        m_visible << !grid.isColumnHidden(shown);
        // The title is the one the grid's header shows, not read from the ListColumn.
        m_titles << grid.rows()->headerData(shown, Qt::Horizontal, Qt::DisplayRole).toString();
        ++shown;
    }
}

bool ListSheet::forEachRow(const std::function<void(const ExcelExport::Cells &)> &visit, Failure *failure) const
{
    // Each column's place in the result, found once: a hundred thousand rows
    // are read by position, not looked up by name cell by cell.
    QList<int> at;
    ExcelExport::Cells cells(std::size_t(m_columns.size()));
    return m_rows.forEachStatement([&](const NativeStatement &row) {
        if (at.isEmpty()) {
            for (int i = 0; i < m_columns.size(); ++i)
                at << (m_visible.at(i) ? ListCells::placeOf(row, m_columns.at(i).field) : -1);
        }
        for (int i = 0; i < m_columns.size(); ++i) {
            if (at.at(i) >= 0)
                ListCells::text(m_columns.at(i), row, at.at(i), &cells[std::size_t(i)]);
            else
                cells[std::size_t(i)].clear();
        }
        visit(cells);
    }, failure);
}

ExcelExport::Sheet ListSheet::build() const
{
    ExcelExport::Sheet sheet{m_visible, m_titles, {}};
    // build ignores a failure: a failed read leaves the rows read until then.
    forEachRow([&sheet](const ExcelExport::Cells &cells) {
        QStringList row;
        for (const std::string &cell : cells)
            row << QString::fromStdString(cell);
        sheet.rows << row;
    });
    return sheet;
}

bool ListSheet::write(const QString &path, const std::function<void()> &rowWritten) const
{
    ExcelExport::Workbook workbook(path, m_visible, m_titles);
    Failure failure;
    const bool read = forEachRow([&](const ExcelExport::Cells &cells) {
        workbook.addRow(cells);
        if (rowWritten)
            rowWritten();
    }, &failure);
    // Only a reported failure is logged; a closed list returns false with an empty failure.
    if (!read && !failure.isEmpty())
        AppLog::write(QStringLiteral("export rows not read: ") + failure.detail);
    // The workbook is closed even after a failed read, and both the close and the read must
    // succeed.
    return workbook.close() && read;
}
