#pragma once

#include "common/failure.h"
#include "list_statement.h"
#include "common/database/temporary_table.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>
#include <memory>
#include <optional>

// Reads a list's statement a page at a time, each page its own short
// statement done before the page is shown (no read lock is held while the
// user looks). A page starts after the last row the one before it read: by
// that row's values in the list's order, never by a count of rows, so rows
// added, changed or deleted meanwhile neither repeat nor skip a row.
// - A grouped result (a statistics over years of ledger) is grouped once, by
//   the first page, into a temporary table in the order shown; its totals and
//   every later page read that kept result by position.
// - Rows under a condition or a title-click order are put in order once, at
//   the second page: the keys of the rows after the first page, kept in a
//   temporary table (a range of ten years is not sorted again for every
//   page); later pages read the rows of the next positions.
// - Rows in the statement's own order with no condition follow an index: each
//   page seeks it from the last row read.
// Another program writing the file between two pages (the sqlite3 shell) is
// not told to the list as the program's own windows are: writtenElsewhere()
// says so, and the rows are read again from the first page.
class PageReader {
public:
    PageReader() = default;
    ~PageReader();
    PageReader(const PageReader &) = delete;
    PageReader &operator=(const PageReader &) = delete;

    void setDatabase(const QSqlDatabase &db) { m_db = db; }
    const QSqlDatabase &database() const { return m_db; }
    // The statement; a new one takes effect at the next first page (one that
    // only adds rows the list itself wrote may be set between pages).
    void setStatement(const ListStatement &statement) { m_statement = statement; }
    const ListStatement &statement() const { return m_statement; }

    // A grouped statement's first page brings these aggregates over its
    // result along, after the row count.
    void setCarriedTotals(const QStringList &aggregates) { m_totalAggregates = aggregates; }

    // The first `count` rows in this order (a title sort; empty: the
    // statement's own); `more` says whether rows follow, `carried` gets the
    // totals a grouped result brings.
    bool first(const QString &orderBy, int count, QList<QSqlRecord> *rows, bool *more,
               std::optional<QList<QVariant>> *carried, Failure *failure);
    // The next `count` rows after the last row read.
    bool next(int count, QList<QSqlRecord> *rows, bool *more, Failure *failure);
    // Whether another connection to the file (another program) committed
    // since the first page was read, so that the next page could skip a row
    // it moved before the rows read. A kept grouped result is read whole by
    // its first page: never.
    bool writtenElsewhere() const;
    // Every row, in the order of the pages: the kept result when there is
    // one, else the statement in that order.
    QString wholeStatement(QVariantList *values) const;
    // Forgets where it stands and drops what it kept.
    void reset();

private:
    // Whether pages past the first are read from a kept order of the rows' keys.
    bool keepsOrder() const;
    void keep(const QString &select, const QVariantList &values);
    void dropKept();
    // The rows at the kept positions after the last read, up to `count` of them.
    QString keptPage(int count, QVariantList *values) const;
    void read(const QString &sql, const QVariantList &values, QList<QSqlRecord> *rows);
    // The page after the anchor; its last row becomes the anchor.
    void readAfterAnchor(int count, QList<QSqlRecord> *rows, bool *more);
    // The page at the kept positions after the last read.
    void readKept(int count, QList<QSqlRecord> *rows, bool *more);
    void readCarriedTotals(std::optional<QList<QVariant>> *carried);
    // SQLite's count of commits by other connections to the file, as this connection sees it.
    qint64 dataVersion() const;

    QSqlDatabase m_db;
    ListStatement m_statement;
    QString m_orderBy;
    QStringList m_totalAggregates;
    // The values of the order's terms for the last row read from the statement.
    QVariantList m_anchor;
    // The temporary table of the kept result or order; none while none is kept.
    std::unique_ptr<TemporaryTable> m_kept;
    bool m_keptWhole = false;   // whole rows (grouped), not keys
    qint64 m_keptCount = 0;
    qint64 m_keptRead = 0;      // the last position read
    qint64 m_version = 0;       // dataVersion() when the first page was read
};
