/*
 * Wraps one QSqlQuery, prepared in the constructor and rerun by run() with values bound by
 * position; a prepare or exec that fails throws DbError carrying the driver's text and the
 * statement.
 */
#include "prepared_statement.h"

#include "database.h"

#include <QSqlError>

PreparedStatement::PreparedStatement(const QSqlDatabase &db, const QString &sql)
    : m_query(db), m_sql(sql)
{
    // Forward-only spares Qt caching rows for scrolling back.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        fail(m_query, sql);
}

QSqlQuery &PreparedStatement::run(const QVariantList &values)
{
    // A select left unread would hold its read lock past this run.
    m_query.finish();
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_query.exec())
        fail(m_query, m_sql);
    return m_query;
}

QString PreparedStatement::failureText(const QSqlQuery &query, const QString &sql)
{
    return query.lastError().text() + QStringLiteral("\n") + sql;
}

void PreparedStatement::fail(const QSqlQuery &query, const QString &sql)
{
    throw DbError(failureText(query, sql));
}
