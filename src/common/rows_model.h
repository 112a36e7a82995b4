#pragma once

#include "failure.h"
#include "list_column.h"
#include "list_statement.h"
#include "row_colours.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <optional>

// The rows a list shows, read from its statement a page at a time as the grid
// scrolls (canFetchMore/fetchMore), so a list over a million ledger rows opens
// at once. Each page is its own short statement that is done before the page
// is shown: no statement stays open between two events, so no read lock is
// held while the user looks. Pages never sort or group the same rows twice:
// - a grouped result (a statistics over years of ledger) is grouped once, by
//   the first read, into a temporary table in the order shown; the first page,
//   its totals and every later page read that kept result by position;
// - rows of a table (keyed by id) under a condition or a title-click order
//   keep their ids in the order shown from the second page on, and later pages read the rows of the next
//   positions (a range of ten years no longer sorts the whole range again for
//   every page);
// - the rows of the statement's own order with no condition follow an index
//   and are read by LIMIT/OFFSET.
// Later pages thus neither repeat nor skip a row when the ledger changes while
// the user scrolls. A click on a title orders the rows in the database. A
// closed model (before 统计, or after a failed statement) has its columns and
// no rows. A row the list itself added is appended after the rows read (one
// statement for that row alone) and stays there until the next read from the
// start; later pages follow it and leave it out.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int DefaultPageSize = 200;

    explicit RowsModel(const QList<ListColumn> &columns, QObject *parent = nullptr);
    ~RowsModel() override;

    void setRowColours(RowColourRule rule) { m_colours = std::move(rule); }
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }
    int pageSize() const { return m_pageSize; }
    // A grouped statement's first page brings its totals along (the row
    // count, then each of these aggregates over the result's columns), so
    // the grouping runs once for both. Empty: no totals are brought.
    void setCarriedTotals(const QStringList &aggregates) { m_totalAggregates = aggregates; }
    // The totals the last first read brought, when it brought them.
    const std::optional<QList<QVariant>> &carriedTotals() const { return m_carried; }

    // Fields the operator may not see: a statement over a whole table
    // ("SELECT *") selects every other column instead, and no row read holds
    // them, whatever the statement selects.
    void withhold(const QStringList &fields) { m_withheld = fields; }

    // Runs the statement from its first page, in its own order; on failure
    // the model is closed and `failure` says why.
    bool load(const QSqlDatabase &db, const ListStatement &statement, Failure *failure = nullptr);
    // The same statement again, in the same order, as many rows as were read.
    bool reload(Failure *failure = nullptr);
    // The same statement again, in the same order, its first page only: what
    // a list shows after another window wrote, however far it was read.
    bool readFirstPageAgain(Failure *failure = nullptr);
    // Reads the row of this id and shows it after the rows read; false
    // (nothing changed) when the statement's source has no such row.
    bool appendRow(qint64 id, Failure *failure = nullptr);
    // Reads the row of this id again where it stands; false when it is not
    // among the rows read or no longer exists.
    bool refreshRow(qint64 id, Failure *failure = nullptr);
    void close();
    bool isOpen() const { return m_open; }
    QSqlDatabase database() const { return m_db; }
    const ListStatement &statement() const { return m_statement; }
    void setStatement(const ListStatement &statement) { m_statement = statement; }

    // Title-click order: ascending, or descending when ascending by this
    // column already; the rows are read again. Nothing while closed.
    bool toggleSort(int column, Failure *failure = nullptr);
    // Back to the statement's own order (takes effect at the next read).
    void dropSort();
    int sortedColumn() const { return m_sortColumn; }
    Qt::SortOrder sortedOrder() const { return m_sortOrder; }
    // The title drawn bold: the last one clicked, kept across new statements.
    int boldColumn() const { return m_bold; }
    // The ORDER BY of the title sort; empty for the statement's own order.
    QString orderBy() const;
    // Every row shown, in the order shown: the kept result when there is
    // one (it is what the pages show), else the statement in this order.
    QString wholeStatement(QVariantList *values) const;

    const QList<ListColumn> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;
    void setColumnTitle(int column, const QString &title);

    QSqlRecord recordAt(int row) const { return m_rows.value(row); }
    qint64 idAt(int row) const;
    // The row of this id among the rows read (with `readOn`, reading further
    // pages until it is found); -1 when it is not there.
    int rowOfId(qint64 id, bool readOn = false);
    // Reads every page still unread; false when one could not be read.
    bool readAll();
    // Every row read takes these values (field -> value) where it stands, as
    // a command that wrote them into exactly these rows left them; nothing is read again.
    void setReadValues(const QVariantMap &values);
    // The text a cell shows.
    QString textAt(int row, int column) const;
    static QString cellText(const ListColumn &column, const QVariant &value);
    // Page statements run since the last load.
    int pagesRead() const { return m_pagesRead; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

signals:
    // A later page could not be read (the rows read so far stay).
    void readFailed(const Failure &failure);

private:
    // Reads `count` rows from `offset` (more: whether more follow); with
    // `carried`, the first page and the totals that come with it.
    bool readRows(int offset, int count, QList<QSqlRecord> *rows, bool *more, Failure *failure,
                  std::optional<QList<QVariant>> *carried = nullptr);
    bool readFirst(int count, Failure *failure);
    std::optional<QSqlRecord> readRow(qint64 id, Failure *failure);
    // Whether pages past the first are read from a kept order of the rows' ids.
    bool keepsOrder() const;
    // The grouped result, whole, in the order shown; and the ids of the rows
    // in the order shown. Each row's position is its rowid in the kept table.
    void keepGrouped();
    void keepOrder();
    void keep(const QString &select, const QVariantList &values);
    // The rows at the kept positions after `after`, up to `count` of them.
    QString keptPage(qint64 after, int count, QVariantList *values) const;
    void dropKept();
    // The statement without the withheld columns where it names a table.
    ListStatement withoutWithheld(const ListStatement &statement) const;
    // A row read without the columns the operator may not see.
    QSqlRecord withoutWithheld(QSqlRecord record) const;

    QList<ListColumn> m_columns;
    RowColourRule m_colours;
    QSqlDatabase m_db;
    ListStatement m_statement;
    QList<QSqlRecord> m_rows;
    QStringList m_totalAggregates;
    QStringList m_withheld;
    // The temporary table of the kept result or order; empty while none is kept.
    QString m_kept;
    bool m_keptWhole = false;   // whole rows (grouped), not ids
    qint64 m_keptCount = 0;
    qint64 m_keptRead = 0;      // the last position read
    std::optional<QList<QVariant>> m_carried;
    bool m_open = false;
    bool m_more = false;
    // Rows of the statement read so far (where the next page starts), and
    // the ids of the rows appended after them.
    int m_read = 0;
    QList<qint64> m_appended;
    int m_pageSize = DefaultPageSize;
    int m_pagesRead = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_bold = -1;
};
