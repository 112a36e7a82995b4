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
    QStringList columns{QStringLiteral("count(*)")};
    columns << aggregates;
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
        + body(values) + QLatin1Char(')');
}

QString ListStatement::totalColumn(int i)
{
    return QStringLiteral("jxc_total_%1").arg(i);
}

QString ListStatement::firstPageWithTotals(const QString &orderBy, int limit, const QStringList &aggregates,
                                           QVariantList *values) const
{
    // The grouped rows are made once (a common table used twice is kept),
    // totalled once, and ordered for the first page beside their totals.
    QStringList totals{QStringLiteral("count(*) AS ") + totalColumn(0)};
    for (int i = 0; i < aggregates.size(); ++i)
        totals << aggregates.at(i) + QStringLiteral(" AS ") + totalColumn(i + 1);
    QString sql = QStringLiteral("WITH jxc_rows AS (") + body(values) + QStringLiteral(") SELECT * FROM jxc_rows, (SELECT ")
        + totals.join(QStringLiteral(", ")) + QStringLiteral(" FROM jxc_rows) AS jxc_totals") + orderTerms(orderBy)
        + QStringLiteral(" LIMIT ?");
    *values << limit;
    return sql;
}
