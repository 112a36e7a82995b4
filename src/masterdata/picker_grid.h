#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTableView>
#include <QVariantList>
#include <optional>

class QSqlQueryModel;
class TitleSort;

// One column of a picker's grid: the table column it shows, its title and width.
struct PickerColumn {
    QString field;
    QString title;
    int width = 100;
    bool centred = false;
};

// The read-only grid of a picker: lists chosen columns of one table, in the
// order of the statement, with title-click sort. The row id travels along,
// hidden, so a choice can be read back whole.
class PickerGrid : public QTableView {
    Q_OBJECT
public:
    PickerGrid(const QString &table, const QList<PickerColumn> &columns, QWidget *parent = nullptr);

    // Paints the first column on `first`, the other cells on `cells` and the
    // area below the rows on `empty`.
    void setColors(const QColor &first, const QColor &cells, const QColor &empty);

    // Lists the rows that `where` (a clause with ? placeholders, or empty) selects,
    // ordered by `orderBy`; the first row becomes current. False when the
    // statement failed (the grid is then empty).
    bool load(const QSqlDatabase &db, const QString &where, const QVariantList &values,
              const QString &orderBy);
    // Runs the last statement again (after a row was added elsewhere).
    bool reload();
    int rowCount() const;
    // The id of the current row (the first one when none is marked).
    std::optional<qint64> currentId() const;
    // Makes the row with this id current; false when it is not listed.
    bool selectId(qint64 id);
    // Makes the most recently added listed row current.
    void selectNewest();
    // The index of a column by its field name.
    int columnOf(const QString &field) const;

private:
    QString m_table;
    QSqlDatabase m_db;
    QString m_where, m_orderBy;
    QVariantList m_values;
    QList<PickerColumn> m_columns;
    QSqlQueryModel *m_model;
    TitleSort *m_sort;
};
