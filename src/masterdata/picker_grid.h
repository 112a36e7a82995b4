#pragma once

#include "common/lists/list_grid.h"

#include <QSqlDatabase>
#include <QString>

// The grid of a picker: chosen columns of one table over the list model, in
// a fixed order, with title-click sort. The row id travels along unseen, so
// a choice can be read back whole.
class PickerGrid : public ListGrid {
    Q_OBJECT
public:
    PickerGrid(const QString &table, const QList<ListColumn> &columns, const QString &orderBy,
               QWidget *parent = nullptr);

    // Lists the rows the filter selects; the first becomes current. False
    // when the statement failed (the grid is then empty; the cause is logged).
    bool list(const QSqlDatabase &db, const ListFilter &filter);
    // Makes the most recently added listed row current.
    void selectNewest();

private:
    ListStatement m_base;
};
