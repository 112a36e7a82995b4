/*
 * Builds a list's WHERE clause from conditions joined by AND, passing each user text as a bound
 * value so it never becomes statement text.
 */
#include "list_filter.h"

QString ListFilter::whereClause() const
{
    if (conditions.isEmpty())
        return {};
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void ListFilter::addContains(const QString &column, const QString &text)
{
    QString escaped = text;
    // The backslash is escaped first, so the backslashes added for % and _ are not doubled. For
    // example, "5%_a\" becomes "5\%\_a\\", which ESCAPE '\' then matches literally.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    conditions << column + QStringLiteral(" LIKE '%'||?||'%' ESCAPE '\\'");
    values << escaped;
}

void ListFilter::addLike(const QString &column, const QString &text)
{
    conditions << column + QStringLiteral(" LIKE '%'||?||'%'");
    values << text;
}

void ListFilter::addEquals(const QString &column, const QVariant &value)
{
    conditions << column + QStringLiteral(" = ?");
    values << value;
}

void ListFilter::add(const QString &condition, const QVariantList &bound)
{
    conditions << condition;
    values << bound;
}
