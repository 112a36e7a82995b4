#pragma once

#include <QAbstractItemView>
#include <QtTest>

// A double-click as the mouse makes it: on row `row` of the grid (its first
// column), or, for -1, in the empty room below the rows. The grid's window
// is shown first, so the grid has its size.
inline void doubleClickRow(QAbstractItemView *grid, int row)
{
    if (!grid->isVisible()) {
        grid->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid->window()));
    }
    QPoint at(4, grid->viewport()->height() - 4);
    if (row >= 0) {
        const QModelIndex index = grid->model()->index(row, 0);
        grid->scrollTo(index);
        at = grid->visualRect(index).center();
    }
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}
