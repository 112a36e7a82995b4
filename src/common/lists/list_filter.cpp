/*
 * Builds the WHERE part of a list's statement. Each add call appends one condition, and its values
 * in the same order as the condition's placeholders; whereClause and conditionText join the
 * conditions with AND.
 */
#include "list_filter.h"

namespace {

QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The column contains the bound text; % and _ in it keep their LIKE meaning.
QString likeCondition(const QString &column)
{
    // SQL's || concatenation wraps the bound text in %, so the text itself is never spliced into
    // the statement.
    return column + QStringLiteral(" LIKE '%'||?||'%'");
}

} // namespace

QString ListFilter::whereClause() const
{
    if (conditions.isEmpty())
        return {};
    return QStringLiteral(" WHERE ") + conditionText();
}

QString ListFilter::conditionText() const
{
    // "1" is always true, so a statement that writes "WHERE" itself still works when there are no
    // conditions.
    if (conditions.isEmpty())
        return QStringLiteral("1");
    QStringList wrapped;
    for (const QString &c : conditions)
        wrapped << QLatin1Char('(') + c + QLatin1Char(')');
    return wrapped.join(QStringLiteral(" AND "));
}

void ListFilter::addLike(const QString &column, const QString &text)
{
    conditions << likeCondition(column);
    values << text;
}

void ListFilter::addLikeAny(const QStringList &columns, const QString &text)
{
    QStringList any;
    for (const QString &column : columns) {
        any << likeCondition(column);
        // One value per column, to match the one placeholder each LIKE adds.
        values << text;
    }
    conditions << any.join(QStringLiteral(" OR "));
}

void ListFilter::addEquals(const QString &column, const QVariant &value)
{
    conditions << column + QStringLiteral(" = ?");
    values << value;
}

void ListFilter::addDateRange(const QString &column, const QDate &from, const QDate &to)
{
    conditions << column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
    // Comparing "yyyy-MM-dd" texts orders them the same way as the dates they stand for.
    values << dateText(from) << dateText(to);
}

void ListFilter::add(const QString &condition, const QVariantList &bound)
{
    conditions << condition;
    values << bound;
}

void ListFilter::append(const ListFilter &other)
{
    conditions << other.conditions;
    values << other.values;
}

ListFilter ListFilter::onDay(const QString &column, const QDate &day)
{
    ListFilter f;
    f.addEquals(column, dateText(day));
    return f;
}

ListFilter ListFilter::pending()
{
    ListFilter f;
    f.addEquals(QStringLiteral("shbj"), QStringLiteral("未审核"));
    return f;
}
