#include "page_reader.h"

#include "common/database/database.h"
#include "common/widgets/work_progress.h"

#include <QSqlQuery>

PageReader::~PageReader() = default;

bool PageReader::keepsOrder() const
{
    // Rows in an index's order with no condition are sought at once; a
    // condition or another order would be sorted again for every page.
    return !m_statement.isGrouped() && m_statement.key == QLatin1String("id")
        && (!m_statement.filter.isEmpty() || !m_orderBy.isEmpty());
}

void PageReader::keep(const QString &select, const QVariantList &values)
{
    auto table = std::make_unique<TemporaryTable>(m_db, QStringLiteral("jxc_kept_"));
    // SQLite writes the rows of CREATE TABLE ... AS SELECT ... ORDER BY in
    // that order, each rowid one more than the row before: a row's rowid is
    // its position, and a page is a range of the table's own key.
    Database::exec(m_db, QStringLiteral("CREATE TABLE %1 AS ").arg(table->qualified()) + select, values);
    m_keptCount = Database::scalar(m_db, QStringLiteral("SELECT max(rowid) FROM %1").arg(table->qualified())).toLongLong();
    m_kept = std::move(table);
    m_keptRead = 0;
}

void PageReader::dropKept()
{
    m_kept.reset();
    m_keptCount = 0;
    m_keptRead = 0;
}

void PageReader::reset()
{
    dropKept();
    m_anchor.clear();
}

QString PageReader::keptPage(int count, QVariantList *values) const
{
    if (m_keptWhole) {
        *values << m_keptRead << m_keptRead + count;
        return QStringLiteral("SELECT * FROM %1 WHERE rowid > ? AND rowid <= ? ORDER BY rowid").arg(m_kept->qualified());
    }
    // Each kept id finds its row by the table's key; a row deleted meanwhile
    // is left out, a row changed meanwhile shows as it is now. The kept order
    // leads the join, so the rows come in it.
    QString sql = QStringLiteral("SELECT jxc_row.* FROM %1 AS jxc_order CROSS JOIN (").arg(m_kept->qualified())
        + m_statement.body(values)
        + QStringLiteral(") AS jxc_row ON jxc_row.id = jxc_order.id"
                         " WHERE jxc_order.rowid > ? AND jxc_order.rowid <= ? ORDER BY jxc_order.rowid");
    *values << m_keptRead << m_keptRead + count;
    return sql;
}

QString PageReader::wholeStatement(QVariantList *values) const
{
    if (m_kept && m_keptWhole)
        return QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(m_kept->qualified());
    return m_statement.ordered(m_orderBy, values);
}

void PageReader::read(const QString &sql, const QVariantList &values, QList<QSqlRecord> *rows)
{
    // Read whole and finished here: the statement ends before the rows are shown.
    QSqlQuery q = Database::exec(m_db, sql, values);
    while (q.next())
        *rows << q.record();
}

void PageReader::readAfterAnchor(int count, QList<QSqlRecord> *rows, bool *more)
{
    // One row more than the page tells whether more follow.
    QVariantList values;
    read(m_statement.pageAfter(m_orderBy, m_anchor, count + 1, &values), values, rows);
    *more = rows->size() > count;
    if (*more)
        rows->removeLast();
    const int terms = int(m_statement.orderTerms(m_orderBy).size());
    // The next page starts after this page's last row, as this page read it
    // (a change the list shows in place later does not move it).
    if (!rows->isEmpty()) {
        m_anchor.clear();
        for (int i = 0; i < terms; ++i)
            m_anchor << rows->last().value(ListStatement::termColumn(i));
    }
    for (QSqlRecord &r : *rows)
        for (int i = 0; i < terms; ++i)
            r.remove(r.indexOf(ListStatement::termColumn(i)));
}

void PageReader::readCarriedTotals(std::optional<QList<QVariant>> *carried)
{
    if (!carried || m_totalAggregates.isEmpty())
        return;
    // The totals over the kept result: no row counts 0, sums over nothing are NULL (shown as 0).
    QStringList columns{QStringLiteral("count(*)")};
    columns << m_totalAggregates;
    QSqlQuery totals = Database::exec(
        m_db, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), m_kept->qualified()));
    if (!totals.next())
        return;
    QList<QVariant> values;
    for (int i = 0; i < columns.size(); ++i)
        values << totals.value(i);
    *carried = values;
}

qint64 PageReader::dataVersion() const
{
    return Database::scalar(m_db, QStringLiteral("PRAGMA data_version")).toLongLong();
}

bool PageReader::writtenElsewhere() const
{
    if (m_statement.isGrouped())
        return false;
    try {
        return dataVersion() != m_version;
    } catch (const DbError &) {
        // The next page meets the same trouble and tells it.
        return false;
    }
}

bool PageReader::first(const QString &orderBy, int count, QList<QSqlRecord> *rows, bool *more,
                       std::optional<QList<QVariant>> *carried, Failure *failure)
{
    reset();
    m_orderBy = orderBy;
    rows->clear();
    try {
        // Before the page: a commit while it is read counts as one after it.
        m_version = dataVersion();
        if (!m_statement.isGrouped()) {
            readAfterAnchor(count, rows, more);
            return true;
        }
        {
            // Grouping years of ledger takes seconds: the clerk sees it works.
            const BusyCursor busy;
            QVariantList values;
            m_keptWhole = true;
            keep(m_statement.ordered(m_orderBy, &values), values);
        }
        readCarriedTotals(carried);
        readKept(count, rows, more);
    } catch (const DbError &e) {
        if (failure)
            *failure = Failure::fromReading(e, QStringLiteral("数据"));
        return false;
    }
    return true;
}

void PageReader::readKept(int count, QList<QSqlRecord> *rows, bool *more)
{
    QVariantList values;
    read(keptPage(count, &values), values, rows);
    m_keptRead += count;
    *more = m_keptRead < m_keptCount;
}

bool PageReader::next(int count, QList<QSqlRecord> *rows, bool *more, Failure *failure)
{
    rows->clear();
    try {
        if (!m_kept && keepsOrder()) {
            QVariantList values;
            m_keptWhole = false;
            keep(m_statement.keysAfter(m_orderBy, m_anchor, &values), values);
        }
        if (!m_kept)
            readAfterAnchor(count, rows, more);
        else
            readKept(count, rows, more);
    } catch (const DbError &e) {
        if (failure)
            *failure = Failure::fromReading(e, QStringLiteral("数据"));
        return false;
    }
    return true;
}
