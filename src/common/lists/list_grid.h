#pragma once

#include "common/failure.h"
#include "list_column.h"
#include "list_statement.h"
#include "rows_model.h"

#include <QSet>
#include <QTableView>
#include <optional>

// The read-only grid of every list and picker: the rows of a statement as
// its columns describe them, a page at a time, on white cells over a grey
// empty area; a click on a title orders the rows in the database (ascending,
// then descending) and draws that title bold. Columns the operator has no
// right to, and columns a list hides for now, are hidden.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(const QList<ListColumn> &columns, QWidget *parent = nullptr);

    RowsModel *rows() const { return m_rows; }
    const QList<ListColumn> &columns() const { return m_rows->columns(); }
    int columnOf(const QString &field) const { return m_rows->columnOf(field); }

    // Runs the statement; on failure the grid is empty and `failure` says why.
    bool load(const QSqlDatabase &db, const ListStatement &statement, Failure *failure = nullptr);
    // What becomes current when a reading again finds the current record
    // gone: no row (until the clerk chooses one), or the row that took its
    // place (after the list's own command deleted it).
    enum class IfGone { NoRow, RowInItsPlace };
    // The same statement again, in the same order, its first page: the
    // current row stays current when it is among the rows read, else `ifGone`.
    bool reload(Failure *failure = nullptr, IfGone ifGone = IfGone::NoRow);
    // Shows the row of this id (one the user just added) after the rows read
    // and makes it current, reading no page; false when there is no such row.
    bool appendRow(qint64 id, Failure *failure = nullptr);
    bool isOpen() const { return m_rows->isOpen(); }
    // Rows read so far (the list may hold more).
    int rowCount() const { return m_rows->rowCount(); }

    void setTitleSort(bool on) { m_titleSort = on; }
    // What a click on the title of `column` does.
    void titleClicked(int column);
    int sortedColumn() const { return m_rows->sortedColumn(); }
    Qt::SortOrder sortedOrder() const { return m_rows->sortedOrder(); }
    int boldColumn() const { return m_rows->boldColumn(); }

    // Hides the column (and keeps it hidden across statements).
    void setFieldHidden(const QString &field, bool hidden);

    // The current row; nothing when the grid is empty, or when no row is
    // current (the current record was gone when the rows were read again).
    std::optional<int> currentRow() const;
    std::optional<QSqlRecord> currentRecord() const;
    // The id of that row; nothing when no row is current.
    std::optional<qint64> currentId() const;
    // Makes the row with this id current, reading on until it is found (a
    // row the user just added to a short list).
    bool selectId(qint64 id);
    void selectRow(int row);

signals:
    void failed(const Failure &failure);

private:
    // Where the clerk is: the current row and the row at the top of the
    // view, by their keys; the current row's place.
    struct Place {
        std::optional<QVariantList> current;
        bool hadRows = false;
        int row = 0;
        int column = 0;
        std::optional<QVariantList> top;
    };
    Place place() const;
    // Back to `place` among the rows read (none read on to find it): the
    // current row by its key, else as `ifGone` says (a grid that had no rows
    // starts at its first, as a new statement does); the top row at the top
    // when `keepTop` and it is still there, else the current row in view.
    void goBack(const Place &place, bool keepTop, IfGone ifGone);
    // No row is current, none marked.
    void chooseNone();
    void shape();

    RowsModel *m_rows;
    QSet<QString> m_hidden;
    bool m_titleSort = true;
    bool m_shaped = false;
    // The place kept while the rows are read again from the start.
    Place m_readingFrom;
};
