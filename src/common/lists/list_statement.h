#pragma once

#include "list_filter.h"

#include <QString>
#include <QStringList>

// The statement a list shows, in parts, so that its rows can be read a page
// at a time, ordered by any column, and totalled with the same filter:
//   SELECT select FROM from [WHERE filter] [GROUP BY groupBy] ORDER BY order, key
// Every part but the filter's values is a program constant. The order and
// the key speak of the result's columns, by the names `select` gives them
// (a statistics' group column is "fenzu"), so they also order the result
// from outside (orderedKeys).
struct ListStatement {
    QString select = QStringLiteral("*");
    QString from;               // a table, or "(SELECT ...) AS name"
    // The values of the ? in `from` (a subquery's own conditions), bound before the filter's.
    QVariantList fromValues;
    QString groupBy;            // rows that are totals of the rows beneath them
    // Rows that are totals made inside `from` (a subquery that groups), read
    // as those of `groupBy` are: grouped once, and kept for the later pages.
    bool groupedInFrom = false;
    QString order = QStringLiteral("id");   // the order before any title click
    // What makes the order total, so pages neither repeat nor skip a row:
    // the row id, or the group columns of a statistics.
    QString key = QStringLiteral("id");
    ListFilter filter;
    // Rows shown whatever the filter: those the list itself has just added.
    QList<qint64> alsoIds;

    static ListStatement table(const QString &table, const QString &order = QStringLiteral("id"))
    {
        ListStatement s;
        s.from = table;
        s.order = order;
        return s;
    }
    ListStatement where(const ListFilter &f) const
    {
        ListStatement s = *this;
        s.filter = f;
        s.alsoIds.clear();
        return s;
    }

    // The rows, without order (the body the totals and the pages share).
    QString body(QVariantList *values) const;
    // The rows in this order (empty: the statement's own), then by key.
    QString ordered(const QString &orderBy, QVariantList *values) const;
    // One page of them, by position (a viewer stepping through a list).
    QString page(const QString &orderBy, int limit, int offset, QVariantList *values) const;
    // The one row of this id, whatever the filter (a row the list itself wrote).
    QString row(qint64 id, QVariantList *values) const;
    // count(*) and the given aggregates over the same rows.
    QString totals(const QStringList &aggregates, QVariantList *values) const;

    bool isGrouped() const { return !groupBy.isEmpty() || groupedInFrom; }

    // One term of the total order: an expression over the result's columns.
    struct OrderTerm {
        QString expression;
        bool descending = false;
    };
    // This order (empty: the statement's own), then the key: the order in
    // which no two rows tie.
    QList<OrderTerm> orderTerms(const QString &orderBy) const;

    // Reading on from a row: `after` holds the values the terms of this
    // order took for the last row read (empty: from the first row). Each row
    // of a page carries them too, as the last columns `jxc_k0`, `jxc_k1`...,
    // so a page knows where the next one starts whatever was added, changed
    // or deleted meanwhile.
    QString pageAfter(const QString &orderBy, const QVariantList &after, int limit, QVariantList *values) const;
    // The key of each row after that one, in this order: the order a list
    // keeps so that its later pages are read by position.
    QString keysAfter(const QString &orderBy, const QVariantList &after, QVariantList *values) const;
    // The name of the column that carries the value of the term at `index`.
    static QString termColumn(int index);

private:
    QString orderClause(const QString &orderBy) const;
    // The body's rows after the anchor, with the ORDER BY.
    QString rowsAfter(const QString &columns, const QList<OrderTerm> &terms, const QVariantList &after,
                      QVariantList *values) const;
};
