#pragma once

#include "list_spec.h"

#include <QObject>
#include <optional>

class ListGrid;
class ListTotalsBar;
class QLabel;

// How many rows a list's statement gives and its totals under their columns,
// read by one totals statement over the same filter (or brought along by a
// grouped statement's first page), and shown in "记录数：" and in the totals
// bar. They follow the first screen: read once the rows are shown, or at
// once when someone asks for them.
class ListTotals : public QObject {
    Q_OBJECT
public:
    // `countLabel` and `bar` may be null (a list without them).
    ListTotals(const ListSpec &spec, const Session &session, ListGrid *grid, QLabel *countLabel,
               ListTotalsBar *bar, QWidget *window);

    // What these totals read, as the totals statement or a grouped first page reads it.
    static QStringList aggregates(const QList<ListTotal> &totals);

    // The grid shows a statement's rows: their totals are due.
    void due(bool newStatement);
    // The list is closed: no rows, and the totals read as before a query.
    void clear();

    // Rows the statement gives (not only those read so far).
    int count() const;
    // The text of the total under this column.
    QString text(const QString &field) const;
    bool isEmpty() const { return m_totals.isEmpty(); }
    // Whether a total stands under this column.
    bool sums(const QString &field) const;

private:
    void settle() const;
    void read() const;
    void show(const QList<QVariant> &values) const;
    void showCount() const;
    // The row count alone (a sum may fail where counting does not); nothing when it fails too.
    std::optional<int> readCount() const;
    // The totals could not be read: none stand, the count when it was read.
    void showUnread(std::optional<int> count) const;

    QList<ListTotal> m_totals;
    QList<bool> m_seen;
    QString m_beforeQuery;
    bool m_countAtOnce;
    ListGrid *m_grid;
    QLabel *m_countLabel;
    ListTotalsBar *m_bar;
    QWidget *m_window;
    mutable int m_count = 0;
    mutable bool m_due = false;
};
