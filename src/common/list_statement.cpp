/*
 * Assembles a list's SQL from its parts: body gives SELECT, FROM, WHERE and GROUP BY, and ordered,
 * page, row, totals and orderedKeys wrap it. Each appends its bound values to *values in the order
 * their ? marks appear in the text.
 */
#include "list_statement.h"

QString ListStatement::body(QVariantList *values) const
{
    QString sql = QStringLiteral("SELECT ") + select + QStringLiteral(" FROM ") + from;
    QString where;
    if (!filter.isEmpty())
        where = filter.conditionText();
    *values << fromValues;
    *values << filter.values;
    // Without a filter every row is shown already.
    if (!alsoIds.isEmpty() && !filter.isEmpty()) {
        QStringList marks;
        for (qint64 id : alsoIds) {
            marks << QStringLiteral("?");
            *values << id;
        }
        where = QStringLiteral("(") + where + QStringLiteral(") OR id IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupBy;
    return sql;
}

QString ListStatement::orderTerms(const QString &orderBy) const
{
    QStringList terms;
    const QString first = orderBy.isEmpty() ? order : orderBy;
    if (!first.isEmpty())
        terms << first;
    // The key is added as a final tie-breaker, so rows with equal sort values keep a fixed order
    // across pages. It is not repeated when it is already the sort.
    if (!key.isEmpty() && first != key)
        terms << key;
    return terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

QString ListStatement::ordered(const QString &orderBy, QVariantList *values) const
{
    return body(values) + orderTerms(orderBy);
}

QString ListStatement::page(const QString &orderBy, int limit, int offset, QVariantList *values) const
{
    QString sql = ordered(orderBy, values) + QStringLiteral(" LIMIT ? OFFSET ?");
    *values << limit << offset;
    return sql;
}

QString ListStatement::row(qint64 id, QVariantList *values) const
{
    const ListStatement every = where({});
    QString sql = QStringLiteral("SELECT * FROM (") + every.body(values) + QStringLiteral(") WHERE id = ?");
    *values << id;
    return sql;
}

QString ListStatement::totals(const QStringList &aggregates, QVariantList *values) const
{
    // count(*) comes first, so the row count is column 0 and the given aggregates follow it.
    QStringList columns{QStringLiteral("count(*)")};
    columns << aggregates;
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
        + body(values) + QLatin1Char(')');
}

QString ListStatement::orderedKeys(const QString &orderBy, QVariantList *values) const
{
    // Only the key is selected, sorted by the same terms as ordered().
    return QStringLiteral("SELECT ") + key + QStringLiteral(" FROM (") + body(values) + QLatin1Char(')')
        + orderTerms(orderBy);
}
