/*
 * Copies a model's display text into row maps keyed by field name, fetching every lazily loaded
 * row first; column c fills field c, and empty names or columns beyond either list are skipped.
 */
#include "report.h"

#include <QAbstractItemModel>

QList<QVariantMap> Reports::rowsOf(QAbstractItemModel *model, const QStringList &fields)
{
    QList<QVariantMap> rows;
    if (!model)
        return rows;
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    const int columns = qMin(int(fields.size()), model->columnCount());
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantMap row;
        for (int c = 0; c < columns; ++c)
            if (!fields.at(c).isEmpty())
                row.insert(fields.at(c), model->index(r, c).data(Qt::DisplayRole).toString());
        rows << row;
    }
    return rows;
}
