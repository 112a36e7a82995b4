/*
 * Steps through the documents a list statement selects, counting them once at construction and
 * reading a single document number per call to numberAt.
 */
#include "list_navigator.h"

#include "common/database/database.h"

#include <QSqlQuery>

ListNavigator::ListNavigator(const QSqlDatabase &db, const ListStatement &statement, const QString &orderBy)
    : m_db(db), m_statement(statement), m_orderBy(orderBy)
{
    QVariantList values;
    const QString sql = m_statement.totals({}, &values);
    try {
        m_count = Database::scalar(m_db, sql, values).toInt();
    } catch (const DbError &e) {
        // No documents to step through: the viewer says its data is not open.
        AppLog::write(e.message());
        // With the count at 0 every index is out of range, so numberAt answers empty for all.
        m_count = 0;
    }
}

QString ListNavigator::numberAt(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    QVariantList values;
    // Reads a single row at that place in m_orderBy's order; no row also answers empty.
    const QString sql = m_statement.page(m_orderBy, 1, index, &values);
    try {
        QSqlQuery q = Database::exec(m_db, sql, values);
        return q.next() ? q.value(QStringLiteral("dh")).toString() : QString();
    } catch (const DbError &e) {
        AppLog::write(e.message());
        return {};
    }
}
