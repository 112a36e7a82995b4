/*
 * A proxy between a table view and its model that sorts the fetched rows when a column title is
 * clicked, and marks that title bold through headerData. The constructor installs the proxy as the
 * view's model and turns off the view's own sorting, so only titleClicked sorts. Dynamic sorting
 * is off, so rows that change later keep their place until the next click.
 */
#include "title_sort.h"

#include "chinese_order.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

TitleSort::TitleSort(QTableView *view, QAbstractItemModel *source)
    : QSortFilterProxyModel(view), m_view(view)
{
    setSourceModel(source);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
    setDynamicSortFilter(false);
    view->setModel(this);
    view->setSortingEnabled(false);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &TitleSort::titleClicked);
}

void TitleSort::titleClicked(int column)
{
    // Nothing happens while the list is not open.
    if (!sourceModel() || sourceModel()->columnCount() == 0)
        return;
    // A second click on the same ascending column turns it descending; any other click, including
    // a third on a descending one, starts ascending again.
    if (m_column == column && m_order == Qt::AscendingOrder)
        m_order = Qt::DescendingOrder;
    else
        m_order = Qt::AscendingOrder;
    m_column = column;
    const int old = m_bold;
    m_bold = column;
    sort(column, m_order);
    // Both the previously bold title and the new one repaint their fonts; old is -1 on the first
    // click, so only the new title is signalled then.
    if (old >= 0)
        emit headerDataChanged(Qt::Horizontal, old, old);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TitleSort::dropSort()
{
    m_column = -1;
    m_order = Qt::AscendingOrder;
    sort(-1);
}

QVariant TitleSort::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::FontRole) {
        QFont f = m_view->horizontalHeader()->font();
        f.setBold(section == m_bold);
        return f;
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool TitleSort::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // The Chinese key decides only when both cells hold text; numbers, dates and mixed pairs fall
    // back to the base comparison.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return ChineseOrder::key(a.toString()) < ChineseOrder::key(b.toString());
    return QSortFilterProxyModel::lessThan(left, right);
}
