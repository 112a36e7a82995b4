#include "recipe_grid.h"

#include "common/colors.h"

#include <QHeaderView>
#include <QStandardItemModel>

RecipeGrid::RecipeGrid(const QString &coefficientTitle, const QString &workingTitle, QWidget *parent)
    : QTableView(parent), m_model(new QStandardItemModel(0, 6, this))
{
    setObjectName(QStringLiteral("DBGrid1"));
    setAccessibleName(QStringLiteral("零件"));
    m_model->setHorizontalHeaderLabels({QStringLiteral("编码"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                                        QStringLiteral("当前库存"), coefficientTitle, workingTitle});
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    const int widths[] = {115, 230, 50, 80, 80, 100};
    for (int c = 0; c < 6; ++c)
        setColumnWidth(c, widths[c]);
    horizontalHeader()->setStretchLastSection(true);
}

void RecipeGrid::setRows(const QList<RecipeStore::Row> &rows)
{
    const int current = currentIndex().row();
    m_model->removeRows(0, m_model->rowCount());
    const QColor cyan = windowsColor(16711134);
    for (const RecipeStore::Row &r : rows) {
        // A part whose product is gone shows no code, name, unit or stock.
        QList<QStandardItem *> row{new QStandardItem(r.txm), new QStandardItem(r.ppgg), new QStandardItem(r.dw),
                                   new QStandardItem(r.partExists ? r.kc.toShortString() : QString()),
                                   new QStandardItem(r.xs.toShortString()), new QStandardItem(r.sl.toShortString())};
        row[0]->setData(r.rowId, Qt::UserRole);
        row[0]->setTextAlignment(Qt::AlignCenter);
        row[2]->setTextAlignment(Qt::AlignCenter);
        for (int c : {3, 4, 5})
            row[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row[3]->setBackground(cyan);
        row[5]->setBackground(cyan);
        m_model->appendRow(row);
    }
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(qBound(0, current, m_model->rowCount() - 1), 0));
}

int RecipeGrid::rowCount() const
{
    return m_model->rowCount();
}

qint64 RecipeGrid::currentRowId() const
{
    if (m_model->rowCount() == 0)
        return 0;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    return m_model->item(row, 0)->data(Qt::UserRole).toLongLong();
}
