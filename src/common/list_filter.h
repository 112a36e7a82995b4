#pragma once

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

    // column contains the text as typed; % and _ in it are matched literally.
    void addContains(const QString &column, const QString &text);
    // column matches '%' + text + '%', where a typed % or _ stands for any text
    // or any one character, as in the product picker's search.
    void addLike(const QString &column, const QString &text);
    void addEquals(const QString &column, const QVariant &value);
    void add(const QString &condition, const QVariantList &bound = {});
};
