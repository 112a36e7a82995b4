#include "document_line_grid.h"

#include "common/colors.h"

#include <QHeaderView>
#include <QStandardItemModel>

DocumentLineGrid::DocumentLineGrid(QWidget *parent)
    : QTableView(parent), m_model(new QStandardItemModel(0, 6, this))
{
    setObjectName(QStringLiteral("DBGrid1"));
    setAccessibleName(QStringLiteral("明细"));
    m_model->setHorizontalHeaderLabels({QStringLiteral("编码"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                                        QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额")});
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(22);
    const int widths[] = {110, 230, 50, 70, 80, 90};
    for (int c = 0; c < 6; ++c)
        setColumnWidth(c, widths[c]);
    horizontalHeader()->setStretchLastSection(true);
}

void DocumentLineGrid::setLines(const QList<DocumentLine> &lines)
{
    const int current = currentIndex().row();
    m_model->removeRows(0, m_model->rowCount());
    const QColor cyan = windowsColor(16711134);
    for (const DocumentLine &l : lines) {
        QList<QStandardItem *> row{new QStandardItem(l.txm), new QStandardItem(l.ppgg), new QStandardItem(l.dw),
                                   new QStandardItem(l.sl.toShortString()), new QStandardItem(l.jg.toString2()),
                                   new QStandardItem(l.je.toString2())};
        row[0]->setData(l.id, Qt::UserRole);
        row[2]->setTextAlignment(Qt::AlignCenter);
        for (int c : {3, 4, 5})
            row[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row[3]->setBackground(cyan);
        row[5]->setBackground(cyan);
        if (l.sl.isNegative())
            for (QStandardItem *item : row)
                item->setForeground(Qt::red);
        m_model->appendRow(row);
    }
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(qBound(0, current, m_model->rowCount() - 1), 0));
}

int DocumentLineGrid::rowCount() const
{
    return m_model->rowCount();
}

qint64 DocumentLineGrid::currentLineId() const
{
    const QModelIndex i = currentIndex();
    if (!i.isValid())
        return 0;
    return m_model->item(i.row(), 0)->data(Qt::UserRole).toLongLong();
}

void DocumentLineGrid::selectLast()
{
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
}
