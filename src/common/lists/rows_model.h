#pragma once

#include "common/failure.h"
#include "list_column.h"
#include "list_statement.h"
#include "page_reader.h"
#include "row_colours.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QSet>
#include <QSqlRecord>
#include <optional>

// The rows a list shows, read a page at a time as the grid scrolls
// (canFetchMore/fetchMore) by a PageReader, so a list over a million ledger
// rows opens at once. A row the list itself added is appended after the rows
// read (one statement for that row alone) and stays there until the next
// read from the start; a row it changed is read again where it stands. Later
// pages leave out every row already shown, so scrolling to the end shows
// each row of the statement once, whatever the list added or changed. When
// another program wrote the file since the first page, the rows read are read
// again from the start before the next page (a row it moved before them would
// otherwise never show), and after it when it wrote while that page was read
// (the page may be the last). A click on a title orders the rows in the database.
// A closed model (before 统计, or after a failed statement) has its columns
// and no rows.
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
    void setCarriedTotals(const QStringList &aggregates) { m_pages.setCarriedTotals(aggregates); }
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
    QSqlDatabase database() const { return m_pages.database(); }
    const ListStatement &statement() const { return m_pages.statement(); }
    // The same rows and more (those the list itself has just added).
    void setStatement(const ListStatement &statement) { m_pages.setStatement(statement); }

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
    QString wholeStatement(QVariantList *values) const { return m_pages.wholeStatement(values); }

    const QList<ListColumn> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;
    void setColumnTitle(int column, const QString &title);

    QSqlRecord recordAt(int row) const { return m_rows.value(row); }
    qint64 idAt(int row) const;
    // The values of the statement's key for this row: what tells it from
    // every other row (its id; a statistics' group columns). Nothing when a
    // row read lacks a key column.
    std::optional<QVariantList> keyAt(int row) const;
    // The row of these key values among the rows read; -1 when it is not there.
    int rowOfKey(const QVariantList &key) const;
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
    // A figure the fixed-point type cannot hold shows as OutOfRangeText,
    // never as another number (grid, printout and export alike).
    static QString cellText(const ListColumn &column, const QVariant &value);
    static inline const QString OutOfRangeText = QStringLiteral("超出范围");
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
    // Before and after the rows read are read again from the start because
    // another program wrote the file (the view keeps its place by the ids);
    // the model is closed after when that read failed.
    void readingFromStart();
    void readFromStart();
    // Rows read hold a figure no cell can show: told once per reading from
    // the first page, naming the column.
    void unshowableFigure(const Failure &failure);

private:
    bool readFirst(int count, Failure *failure);
    // Reads on until a page brings a row not shown yet, or the end.
    void readNextPage();
    // As many rows as were read, read again from the start because another
    // program wrote the file; then the next page when `thenNextPage`.
    void readAgainFromStart(bool thenNextPage);
    std::optional<QSqlRecord> readRow(qint64 id, Failure *failure);
    // The statement's key, field by field.
    QStringList keyFields() const;
    // Rows are told apart by their id (not the rows of a statistics).
    bool keyedById() const { return statement().key == QLatin1String("id"); }
    // The statement without the withheld columns where it names a table.
    ListStatement withoutWithheld(const ListStatement &statement) const;
    // A row read without the columns the operator may not see.
    QSqlRecord withoutWithheld(QSqlRecord record) const;
    void append(const QList<QSqlRecord> &rows);
    // Notes the first figure of these rows that no cell can show; tell()
    // says so once the model is consistent again.
    void checkFigures(const QSqlRecord &row);
    void tellUnshowable();

    QList<ListColumn> m_columns;
    RowColourRule m_colours;
    PageReader m_pages;
    QList<QSqlRecord> m_rows;
    QStringList m_withheld;
    std::optional<QList<QVariant>> m_carried;
    bool m_open = false;
    bool m_more = false;
    // The ids of the rows shown: a later page leaves them out.
    QSet<qint64> m_shown;
    // The title of a column holding a figure no cell can show, not told yet;
    // and whether it was told since the first page was read.
    QString m_unshowable;
    bool m_toldUnshowable = false;
    int m_pageSize = DefaultPageSize;
    int m_pagesRead = 0;
    // Reads from the start made because another program wrote; a search
    // through the rows looks again from the top after one.
    int m_readsFromStart = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_bold = -1;
};
