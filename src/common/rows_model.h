#pragma once

#include "list_column.h"
#include "list_filter.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>

// The rows a list shows: the result of one statement, fetched whole, so the
// count is exact. Rows added, changed or deleted by the list are patched in
// without running the statement again. A closed model has no columns.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The raw value of a cell, for sorting.
    static constexpr int SortRole = Qt::UserRole + 1;

    RowsModel(const QList<ListColumn> &columns, QObject *parent = nullptr);

    // Runs the statement; on failure the model is closed and the error returned.
    bool load(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
              QString *error);
    void close();
    bool isOpen() const { return m_open; }

    const QList<ListColumn> &columns() const { return m_columns; }
    qint64 idAt(int row) const;
    QSqlRecord recordAt(int row) const { return m_rows.value(row); }
    int rowOfId(qint64 id) const;
    // The text a cell shows.
    QString textAt(int row, int column) const;

    void appendRecord(const QSqlRecord &record);
    void replaceRecord(const QSqlRecord &record);
    void removeId(qint64 id);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ListColumn> m_columns;
    QList<QSqlRecord> m_rows;
    bool m_open = false;
};
