/*
 * A read-only grid over a RowsModel with single-row selection. Place records the current record's
 * key, row and column, along with the key of the top row; goBack restores that place after a
 * reload, a re-sort or a re-read from the start. The model's signals drive it: the first reset
 * sizes and hides the columns once, and readingFromStart/readFromStart take and then restore the
 * place around a re-read. Clicking a title re-sorts through the model and keeps the same record
 * current.
 */
#include "list_grid.h"

#include "common/colors.h"

#include <QHeaderView>

ListGrid::ListGrid(const QList<ListColumn> &columns, QWidget *parent)
    : QTableView(parent), m_rows(new RowsModel(columns, this))
{
    setModel(m_rows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(14);
    QHeaderView *header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Colors::gridGrey());
    setPalette(p);
    connect(header, &QHeaderView::sectionClicked, this, &ListGrid::titleClicked);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &ListGrid::shape);
    connect(m_rows, &RowsModel::readFailed, this, &ListGrid::failed);
    connect(m_rows, &RowsModel::unshowableFigure, this, &ListGrid::failed);
    connect(m_rows, &RowsModel::readingFromStart, this, [this] { m_readingFrom = place(); });
    connect(m_rows, &RowsModel::readFromStart, this, [this] { goBack(m_readingFrom, true, IfGone::NoRow); });
}

ListGrid::Place ListGrid::place() const
{
    Place p;
    p.hadRows = rowCount() > 0;
    if (const std::optional<int> row = currentRow()) {
        p.current = m_rows->keyAt(*row);
        p.row = *row;
    }
    // An invalid current index has column -1; column 0 is used instead.
    p.column = qMax(0, currentIndex().column());
    // rowAt(0) is the row at the top of the viewport, or -1 in an empty grid.
    const int top = rowAt(0);
    if (top >= 0)
        p.top = m_rows->keyAt(top);
    return p;
}

void ListGrid::goBack(const Place &place, bool keepTop, IfGone ifGone)
{
    int again = place.current ? m_rows->rowOfKey(*place.current) : -1;
    // If the current record is gone, RowInItsPlace keeps that row number, clamped to the last row:
    // row 5 with 3 rows left gives row 2. A grid that was empty before takes place.row, clamped
    // the same way. No rows at all gives -1 and no current row.
    if (again < 0 && (place.current ? ifGone == IfGone::RowInItsPlace : !place.hadRows))
        again = qMin(place.row, rowCount() - 1);
    // Never another record in the current one's place unasked: the clerk
    // would delete or un-approve it believing it the one chosen.
    if (again < 0)
        chooseNone();
    else
        setCurrentIndex(m_rows->index(again, place.column));
    // The old top row's key is looked up only when keepTop is set; otherwise, or when that row is
    // gone, the view just scrolls to the current cell.
    const int top = keepTop && place.top ? m_rows->rowOfKey(*place.top) : -1;
    if (top < 0) {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
        return;
    }
    // The scroll range follows the rows read only once the view is laid out again.
    executeDelayedItemsLayout();
    scrollTo(m_rows->index(top, place.column), QAbstractItemView::PositionAtTop);
}

void ListGrid::chooseNone()
{
    // Set as the current index (not left unset), so that the grid taking
    // the focus does not make its first row current either.
    setCurrentIndex(QModelIndex());
    clearSelection();
}

void ListGrid::shape()
{
    // Widths and hidden columns are set only at the first reset, so later reloads do not undo what
    // the user has changed.
    if (m_shaped)
        return;
    m_shaped = true;
    for (int i = 0; i < m_rows->columns().size(); ++i) {
        setColumnWidth(i, m_rows->columns().at(i).width);
        // Fields hidden with setFieldHidden before the first reset are applied here.
        setColumnHidden(i, m_hidden.contains(m_rows->columns().at(i).field));
    }
}

bool ListGrid::load(const QSqlDatabase &db, const ListStatement &statement, Failure *failure)
{
    const bool ok = m_rows->load(db, statement, failure);
    // A fresh load makes the first row current.
    if (ok && rowCount() > 0)
        selectRow(0);
    return ok;
}

bool ListGrid::reload(Failure *failure, IfGone ifGone)
{
    const Place was = place();
    // The place is taken before the re-read, because the re-read resets the model's rows and keys.
    if (!m_rows->readFirstPageAgain(failure))
        return false;
    goBack(was, false, ifGone);
    return true;
}

bool ListGrid::appendRow(qint64 id, Failure *failure)
{
    if (!m_rows->appendRow(id, failure))
        return false;
    selectRow(rowCount() - 1);
    return true;
}

void ListGrid::titleClicked(int column)
{
    // Does nothing when title sorting is off or the grid has no statement open.
    if (!m_titleSort || !isOpen())
        return;
    Failure failure;
    const std::optional<qint64> id = currentId();
    if (!m_rows->toggleSort(column, &failure)) {
        // An empty failure means there is nothing to report to the user.
        if (!failure.isEmpty())
            emit failed(failure);
        return;
    }
    // The current row stays current when it is among the rows read; the
    // grid never reads on to find it. None current stays so.
    if (!id) {
        chooseNone();
        return;
    }
    const int row = m_rows->rowOfId(*id);
    // A record that is not among the rows read leaves row 0 current.
    selectRow(row >= 0 ? row : 0);
}

void ListGrid::setFieldHidden(const QString &field, bool hidden)
{
    if (hidden)
        m_hidden.insert(field);
    else
        m_hidden.remove(field);
    const int column = columnOf(field);
    // Before the first reset, the change is only recorded; shape applies it.
    if (column >= 0 && m_shaped)
        setColumnHidden(column, hidden);
}

std::optional<int> ListGrid::currentRow() const
{
    // An empty grid, or one with no current cell, has no current row.
    if (rowCount() == 0 || !currentIndex().isValid())
        return std::nullopt;
    return currentIndex().row();
}

std::optional<QSqlRecord> ListGrid::currentRecord() const
{
    const std::optional<int> row = currentRow();
    if (!row)
        return std::nullopt;
    return m_rows->recordAt(*row);
}

std::optional<qint64> ListGrid::currentId() const
{
    const std::optional<int> row = currentRow();
    if (!row)
        return std::nullopt;
    return m_rows->idAt(*row);
}

bool ListGrid::selectId(qint64 id)
{
    const int row = m_rows->rowOfId(id, true);
    if (row < 0)
        return false;
    selectRow(row);
    return true;
}

void ListGrid::selectRow(int row)
{
    // Out-of-range rows are ignored, so rowCount() - 1 on an empty grid does nothing.
    if (row < 0 || row >= rowCount())
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // Never a hidden cell: the first one shown.
    for (int c = 0; isColumnHidden(column) && c < m_rows->columnCount(); ++c)
        column = c;
    setCurrentIndex(m_rows->index(row, column));
    scrollTo(currentIndex());
}
