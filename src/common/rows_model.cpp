#include "rows_model.h"

#include "database.h"
#include "money.h"

#include <QSqlQuery>

RowsModel::RowsModel(const QList<ListColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

bool RowsModel::load(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                     QString *error)
{
    QList<QSqlRecord> rows;
    try {
        QSqlQuery q = Database::exec(db, sql, values);
        while (q.next())
            rows << q.record();
    } catch (const DbError &e) {
        if (error)
            *error = Failure::fromDbError(e).message;
        close();
        return false;
    }
    beginResetModel();
    m_rows = rows;
    m_open = true;
    endResetModel();
    return true;
}

void RowsModel::close()
{
    beginResetModel();
    m_rows.clear();
    m_open = false;
    endResetModel();
}

qint64 RowsModel::idAt(int row) const
{
    return m_rows.value(row).value(QStringLiteral("id")).toLongLong();
}

int RowsModel::rowOfId(qint64 id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (idAt(i) == id)
            return i;
    return -1;
}

QString RowsModel::textAt(int row, int column) const
{
    const QVariant v = m_rows.value(row).value(m_columns.value(column).field);
    if (v.isNull())
        return {};
    if (m_columns.value(column).number)
        return Money::fromVariant(v).toShortString();
    return v.toString();
}

void RowsModel::appendRecord(const QSqlRecord &record)
{
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows << record;
    endInsertRows();
}

void RowsModel::replaceRecord(const QSqlRecord &record)
{
    const int row = rowOfId(record.value(QStringLiteral("id")).toLongLong());
    if (row < 0)
        return;
    m_rows[row] = record;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RowsModel::removeId(qint64 id)
{
    const int row = rowOfId(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_open ? 0 : int(m_columns.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return textAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(m_columns[index.column()].alignment);
    case SortRole: {
        const QVariant v = m_rows[index.row()].value(m_columns[index.column()].field);
        if (m_columns[index.column()].number)
            return Money::fromVariant(v).toDouble();
        return v.isNull() ? QString() : v.toString();
    }
    default:
        return {};
    }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row indicator carries no number.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}
