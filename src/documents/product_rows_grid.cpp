/*
 * Fills a read-only table with single-row selection from Row values, rebuilding its own model on
 * every setProductRows and keeping each row's id on its first cell for idAt.
 */
#include "product_rows_grid.h"

#include "common/colors.h"

#include <QHeaderView>
#include <QStandardItemModel>

ProductRowsGrid::ProductRowsGrid(const QStringList &titles, const QList<int> &widths, const QString &accessibleName,
                                 QWidget *parent)
    : QTableView(parent), m_model(new QStandardItemModel(0, int(titles.size()), this))
{
    setObjectName(QStringLiteral("DBGrid1"));
    setAccessibleName(accessibleName);
    m_model->setHorizontalHeaderLabels(titles);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(22);
    // Widths are set only for as many columns as given; the rest keep the default.
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
}

void ProductRowsGrid::setProductRows(const QList<Row> &rows)
{
    // -1 when nothing is current; the bound below then puts the cursor on the first row.
    const int current = currentIndex().row();
    m_model->removeRows(0, m_model->rowCount());
    const QColor cyan = windowsColor(16711134);
    for (const Row &r : rows) {
        QList<QStandardItem *> items;
        for (const QString &text : r.cells)
            items << new QStandardItem(text);
        // Every Row needs at least six cells, since columns 0 to 5 are addressed directly.
        items[0]->setData(r.id, Qt::UserRole);
        items[0]->setTextAlignment(m_codeAlignment);
        items[2]->setTextAlignment(Qt::AlignCenter);
        for (int c : {3, 4, 5})
            items[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items[3]->setBackground(cyan);
        items[5]->setBackground(cyan);
        if (r.red)
            for (QStandardItem *item : items)
                item->setForeground(Qt::red);
        m_model->appendRow(items);
    }
    // With row 7 current and 3 rows now, row 2 becomes current.
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(qBound(0, current, m_model->rowCount() - 1), 0));
}

int ProductRowsGrid::rowCount() const
{
    return m_model->rowCount();
}

void ProductRowsGrid::selectLast()
{
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
}

qint64 ProductRowsGrid::idAt(int row) const
{
    // Also 0 when row is -1, as currentIndex().row() gives with nothing current.
    if (row < 0 || row >= m_model->rowCount())
        return 0;
    return m_model->item(row, 0)->data(Qt::UserRole).toLongLong();
}
