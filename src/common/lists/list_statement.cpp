/*
 * Builds the SQL text of a list's statement and collects its bound values in the same order as the
 * ? marks appear. body gives the unordered rows. ordered and page add an ORDER BY, and page also
 * adds LIMIT/OFFSET. pageAfter and keysAfter wrap the body as a subquery and keep only rows past
 * an anchor in the total order that orderTerms builds from the chosen order plus the key. Every
 * method appends to the caller's values list, so the sequence of appends must follow the sequence
 * of marks in the text.
 */
#include "list_statement.h"

#include <algorithm>

// Values go in as fromValues, then the filter's values, then any alsoIds, which is the order their
// marks take in the text: FROM, the filter condition, then the IN list.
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
        // Example: alsoIds {7, 9} with the condition "a = ?" give "(a = ?) OR id IN (?,?)",
        // binding a's value, 7, 9 after fromValues.
        QStringList marks;
        for (qint64 id : alsoIds) {
            marks << QStringLiteral("?");
            *values << id;
        }
        where = QStringLiteral("(") + where + QStringLiteral(") OR id IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // GROUP BY follows the WHERE, so the filter acts on the rows before they are grouped.
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupBy;
    return sql;
}

namespace {

// Terms of an ORDER BY of the program's own configuration, split at the
// commas outside parentheses.
QList<ListStatement::OrderTerm> parseTerms(const QString &order)
{
    QList<ListStatement::OrderTerm> terms;
    // Parenthesis depth, so a comma inside a call such as coalesce(a, b) does not split a term.
    int depth = 0;
    int start = 0;
    const auto take = [&](int end) {
        QString text = order.mid(start, end - start).trimmed();
        ListStatement::OrderTerm term;
        // The direction word is cut only after a space: "x DESC" gives x descending, while "x ASC"
        // and plain "x" give x ascending.
        if (text.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            term.descending = true;
            text.chop(5);
        } else if (text.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            text.chop(4);
        }
        term.expression = text.trimmed();
        // Empty pieces, from an empty order or a doubled comma, are dropped.
        if (!term.expression.isEmpty())
            terms << term;
    };
    for (int i = 0; i < order.size(); ++i) {
        const QChar c = order.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            take(i);
            start = i + 1;
        }
    }
    // The last term has no comma after it, so it is taken once the scan ends.
    take(int(order.size()));
    return terms;
}

// "t0 > ?" for rows after the anchor in the order of the terms. SQLite puts
// NULL before every value in ascending order and after it in descending.
QString beyond(const ListStatement::OrderTerm &term, const QVariant &anchor, QVariantList *values)
{
    // For a NULL anchor in ascending order, the rows after it are the non-NULL ones. In descending
    // order NULL comes last, so nothing is after it, and the always-false "0" says so.
    if (anchor.isNull())
        return term.descending ? QStringLiteral("0") : term.expression + QStringLiteral(" IS NOT NULL");
    *values << anchor;
    // In descending order the rows after the anchor hold smaller values or NULL. The NULL test
    // binds no value.
    if (term.descending)
        return QStringLiteral("(") + term.expression + QStringLiteral(" < ? OR ") + term.expression
            + QStringLiteral(" IS NULL)");
    return term.expression + QStringLiteral(" > ?");
}

// The rows that come after the anchor in the order of the terms.
QString afterCondition(const QList<ListStatement::OrderTerm> &terms, const QVariantList &anchor,
                       QVariantList *values)
{
    // terms must not be empty; rowsAfter calls this only when it has terms.
    const bool descending = terms.first().descending;
    bool uniform = true;
    // A NULL anchor value, or any term whose direction differs from the first, rules out the
    // single row-value comparison.
    for (int i = 0; i < terms.size(); ++i)
        uniform = uniform && terms.at(i).descending == descending && !anchor.value(i).isNull();
    if (uniform) {
        // One row value: SQLite seeks an index of the same columns to it.
        QStringList expressions;
        QStringList marks;
        for (int i = 0; i < terms.size(); ++i) {
            expressions << terms.at(i).expression;
            marks << QStringLiteral("?");
            *values << anchor.at(i);
        }
        // Example: terms a, id ascending with anchor (5, 12) give "(a, id) > (?, ?)", binding 5
        // and 12.
        return QStringLiteral("(%1) %2 (%3)")
            .arg(expressions.join(QStringLiteral(", ")), descending ? QStringLiteral("<") : QStringLiteral(">"),
                 marks.join(QStringLiteral(", ")));
    }
    // Mixed directions or a NULL: the first term that differs decides.
    QStringList alternatives;
    // Example: terms a DESC, id with anchor (NULL, 12) give "((0) OR (a IS ? AND id > ?))",
    // binding NULL and 12.
    for (int i = 0; i < terms.size(); ++i) {
        QStringList parts;
        for (int j = 0; j < i; ++j) {
            // IS, unlike =, also holds for NULL against NULL, so an earlier term with a NULL
            // anchor still counts as a tie.
            parts << terms.at(j).expression + QStringLiteral(" IS ?");
            *values << anchor.at(j);
        }
        parts << beyond(terms.at(i), anchor.at(i), values);
        alternatives << QStringLiteral("(") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    return QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// Ascending terms get no direction word, and no terms give no ORDER BY at all.
QString clauseOf(const QList<ListStatement::OrderTerm> &terms)
{
    QStringList parts;
    for (const ListStatement::OrderTerm &t : terms)
        parts << t.expression + (t.descending ? QStringLiteral(" DESC") : QString());
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

} // namespace

QList<ListStatement::OrderTerm> ListStatement::orderTerms(const QString &orderBy) const
{
    QList<OrderTerm> terms = parseTerms(orderBy.isEmpty() ? order : orderBy);
    // Key terms already in the order are skipped by their expression text alone, so the order's
    // direction wins. Example: order "name DESC, id" with key "id" stays name DESC, id.
    for (const OrderTerm &k : parseTerms(key)) {
        const bool present = std::any_of(terms.cbegin(), terms.cend(), [&k](const OrderTerm &t) {
            return t.expression == k.expression;
        });
        if (!present)
            terms << k;
    }
    return terms;
}

QString ListStatement::orderClause(const QString &orderBy) const
{
    return clauseOf(orderTerms(orderBy));
}

// Example: index 2 gives jxc_k2.
QString ListStatement::termColumn(int index)
{
    return QStringLiteral("jxc_k%1").arg(index);
}

QString ListStatement::rowsAfter(const QString &columns, const QList<OrderTerm> &terms, const QVariantList &after,
                                 QVariantList *values) const
{
    // The body becomes the subquery jxc_p, so the terms and the anchor condition name the result's
    // columns. The body's values are appended before the anchor's, as their marks stand.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (") + body(values)
        + QStringLiteral(") AS jxc_p");
    // With no anchor or no terms, reading starts at the first row.
    if (!after.isEmpty() && !terms.isEmpty())
        sql += QStringLiteral(" WHERE ") + afterCondition(terms, after, values);
    return sql + clauseOf(terms);
}

QString ListStatement::pageAfter(const QString &orderBy, const QVariantList &after, int limit,
                                 QVariantList *values) const
{
    // Each term's value is selected again after * as jxc_kN, so the anchor for the next page can
    // be read from the last row of this one.
    QStringList columns{QStringLiteral("*")};
    const QList<OrderTerm> terms = orderTerms(orderBy);
    for (int i = 0; i < terms.size(); ++i)
        columns << terms.at(i).expression + QStringLiteral(" AS ") + termColumn(i);
    // LIMIT's mark comes last in the text, so the limit is appended after the body's and the
    // anchor's values.
    QString sql = rowsAfter(columns.join(QStringLiteral(", ")), terms, after, values) + QStringLiteral(" LIMIT ?");
    *values << limit;
    return sql;
}

QString ListStatement::keysAfter(const QString &orderBy, const QVariantList &after, QVariantList *values) const
{
    // The key's text serves as the column list, so only the key columns are read, in the same
    // total order.
    return rowsAfter(key, orderTerms(orderBy), after, values);
}

QString ListStatement::ordered(const QString &orderBy, QVariantList *values) const
{
    return body(values) + orderClause(orderBy);
}

QString ListStatement::page(const QString &orderBy, int limit, int offset, QVariantList *values) const
{
    // limit, then offset, the order of their marks.
    QString sql = ordered(orderBy, values) + QStringLiteral(" LIMIT ? OFFSET ?");
    *values << limit << offset;
    return sql;
}

QString ListStatement::row(qint64 id, QVariantList *values) const
{
    // where gives a copy with an empty filter and no alsoIds, so the row is found whatever the
    // list's filter.
    const ListStatement every = where({});
    QString sql = QStringLiteral("SELECT * FROM (") + every.body(values) + QStringLiteral(") WHERE id = ?");
    *values << id;
    return sql;
}

QString ListStatement::totals(const QStringList &aggregates, QVariantList *values) const
{
    // count(*) is column 0 and the aggregates follow from column 1, which is how ListTotals::show
    // reads the row.
    QStringList columns{QStringLiteral("count(*)")};
    columns << aggregates;
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
        + body(values) + QLatin1Char(')');
}
