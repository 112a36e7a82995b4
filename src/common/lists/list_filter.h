#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Conditions of a list's statement with their bound values. Column names come
// from the program's own configuration; user text only ever goes into `values`.
struct ListFilter {
    QStringList conditions;
    QVariantList values;

    bool isEmpty() const { return conditions.isEmpty(); }
    // " WHERE a AND b", or nothing.
    QString whereClause() const;
    // "a AND b", or "1" when there is no condition.
    QString conditionText() const;

    // The one LIKE rule of the program: the column contains the text as typed,
    // and a typed % or _ keeps its meaning (any text, any one character). The
    // text is bound, so a quote is only a quote. An empty text matches every
    // row that has a value in the column.
    void addLike(const QString &column, const QString &text);
    // Any of the columns contains the text, by the same rule.
    void addLikeAny(const QStringList &columns, const QString &text);
    void addEquals(const QString &column, const QVariant &value);
    // Dates stored as "yyyy-MM-dd" text, both ends included.
    void addDateRange(const QString &column, const QDate &from, const QDate &to);
    void add(const QString &condition, const QVariantList &bound = {});
    void append(const ListFilter &other);

    // The rows dated `day` / the pending documents: the usual opening filters.
    static ListFilter onDay(const QString &column, const QDate &day);
    static ListFilter pending();
};
