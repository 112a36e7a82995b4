/*
 * Captures a list grid's columns, visibility and titles when constructed, then reads the rows
 * afresh through ListRowReader. The rows go either into an in-memory sheet or, streamed one by
 * one, into a workbook at a path.
 */
#include "list_sheet.h"

#include "list_grid.h"

#include <QSqlQuery>
#include <QSqlRecord>

ListSheet::ListSheet(const ListGrid &grid) : m_columns(grid.columns()), m_rows(*grid.rows())
{
    for (int i = 0; i < m_columns.size(); ++i) {
        m_visible << !grid.isColumnHidden(i);
        m_titles << grid.rows()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    }
}

bool ListSheet::forEachRow(const std::function<void(const QStringList &)> &visit, Failure *failure) const
{
    // Each column's place in the result, found once: a hundred thousand rows
    // are read by position, not looked up by name cell by cell.
    QList<int> at;
    QStringList cells;
    return m_rows.forEachQuery([&](const QSqlQuery &q) {
        // Fields are looked up on the first row only. A hidden column, or a field missing from the
        // result, gets -1 and an empty cell in every row.
        if (at.isEmpty()) {
            const QSqlRecord fields = q.record();
            for (int i = 0; i < m_columns.size(); ++i)
                at << (m_visible.at(i) ? fields.indexOf(m_columns.at(i).field) : -1);
        }
        cells.clear();
        for (int i = 0; i < m_columns.size(); ++i)
            cells << (at.at(i) >= 0 ? RowsModel::cellText(m_columns.at(i), q.value(at.at(i))).trimmed() : QString());
        visit(cells);
    }, failure);
}

ExcelExport::Sheet ListSheet::build() const
{
    ExcelExport::Sheet sheet{m_visible, m_titles, {}};
    // A failure here is neither reported nor logged; the sheet then holds the rows read so far.
    forEachRow([&sheet](const QStringList &cells) { sheet.rows << cells; });
    return sheet;
}

bool ListSheet::write(const QString &path, const std::function<void()> &rowWritten) const
{
    ExcelExport::Workbook workbook(path, m_visible, m_titles);
    Failure failure;
    const bool read = forEachRow([&](const QStringList &cells) {
        workbook.addRow(cells);
        if (rowWritten)
            rowWritten();
    }, &failure);
    // The workbook is closed even after a failed read, so the file is finished with the rows read;
    // the result is then false.
    if (!read && !failure.isEmpty())
        AppLog::write(QStringLiteral("export rows not read: ") + failure.detail);
    return workbook.close() && read;
}
