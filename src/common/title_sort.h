#pragma once

#include <QSortFilterProxyModel>

class QTableView;

// Click on a column title: sorts the rows already fetched by that column,
// ascending, or descending when it is already ascending by it; the clicked
// title is drawn bold. No statement is run. Texts go in the Chinese order the
// statements use (ChineseOrder). Used by every list and picker.
class TitleSort : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // Puts a sorting layer between `source` and `view` and listens to title clicks.
    TitleSort(QTableView *view, QAbstractItemModel *source);

    int boldColumn() const { return m_bold; }
    int sortedColumn() const { return m_column; }
    Qt::SortOrder sortedOrder() const { return m_order; }
    // Forgets the sort (the rows show in the statement's order); the title stays bold.
    void dropSort();
    // What a click on the title of `column` does.
    void titleClicked(int column);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QTableView *m_view;
    int m_bold = -1;
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};
