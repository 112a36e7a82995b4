#pragma once

#include "list_column.h"
#include "common/printing/report_row_source.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

class NativeStatement;
class TemporaryTable;
struct sqlite3_stmt;

// The rows of a list's printout: the list's statement read once, in the
// list's order, a piece at a time, each row's printed cells (as the grid
// writes them) copied into a temporary table as it comes. A page reads its
// rows back from there by position, so a printout of years of ledger holds
// in memory no more than the pages being drawn, and prints what was read
// though the list is queried again meanwhile. The statement is open only
// while rows are produced; the table goes with the source.
class ListReportSource : public ReportRowSource {
public:
    // `sql` and `values`: every row the list shows, in its order; `columns`:
    // those on paper; `expected`: the rows the list counts (-1: unknown).
    ListReportSource(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                     const QList<ListColumn> &columns, qint64 expected);
    ~ListReportSource() override;
    ListReportSource(const ListReportSource &) = delete;
    ListReportSource &operator=(const ListReportSource &) = delete;

    qint64 expected() const override { return m_expected; }
    bool produce(int max, bool *done, Failure *failure) override;
    qint64 produced() const override { return m_produced; }
    QList<QVariantMap> rows(qint64 first, int count) const override;

private:
    // Makes the table, prepares its insert and starts the statement.
    bool begin(Failure *failure);
    bool copyRows(int max, bool *done, QString *error);
    void release();

    QSqlDatabase m_db;
    QString m_sql;
    QVariantList m_values;
    QList<ListColumn> m_columns;
    qint64 m_expected;
    qint64 m_produced = 0;
    bool m_done = false;
    std::unique_ptr<TemporaryTable> m_table;
    std::unique_ptr<NativeStatement> m_rows;
    QList<int> m_at;   // each column's place in the result
    sqlite3_stmt *m_insert = nullptr;
};
