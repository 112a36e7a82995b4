/*
 * Runs a list's whole statement, without paging, and hands each result row to a callback in order.
 */
#include "list_row_reader.h"

#include "database.h"
#include "rows_model.h"

#include <QSqlQuery>
#include <QSqlRecord>

bool ListRowReader::forEach(const std::function<void(const QSqlRecord &)> &visit, Failure *failure) const
{
    return forEachQuery([&visit](const QSqlQuery &q) { visit(q.record()); }, failure);
}

bool ListRowReader::forEachQuery(const std::function<void(const QSqlQuery &)> &visit, Failure *failure) const
{
    // A closed row source returns false without setting *failure, so callers can tell it from a
    // failed statement by the Failure staying empty.
    if (!m_rows.isOpen())
        return false;
    QVariantList values;
    const QString sql = m_rows.wholeStatement(&values);
    try {
        QSqlQuery q = Database::exec(m_rows.database(), sql, values);
        q.setForwardOnly(true);
        while (q.next())
            visit(q);
    } catch (const DbError &e) {
        // *failure is optional, and rows already visited before the error are not undone.
        if (failure)
            *failure = Failure::fromDbError(e);
        return false;
    }
    return true;
}
