#include "list_totals.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "common/widgets/dialogs.h"
#include "list_grid.h"
#include "list_totals_bar.h"
#include "common/money.h"
#include "rows_model.h"

#include <QLabel>
#include <QSqlQuery>
#include <QTimer>

ListTotals::ListTotals(const ListSpec &spec, const Session &session, ListGrid *grid, QLabel *countLabel,
                       ListTotalsBar *bar, QWidget *window)
    : QObject(window), m_totals(spec.totals), m_beforeQuery(spec.totalsBeforeQuery), m_countAtOnce(spec.showCount),
      m_grid(grid), m_countLabel(countLabel), m_bar(bar), m_window(window)
{
    // A total is seen by whoever sees its column.
    for (const ListTotal &t : m_totals) {
        const int column = grid->columnOf(t.field);
        m_seen << (column < 0 || grid->columns().at(column).right.allows(session));
    }
}

QStringList ListTotals::aggregates(const QList<ListTotal> &totals)
{
    QStringList out;
    for (const ListTotal &t : totals)
        out << t.expression();
    return out;
}

void ListTotals::due(bool newStatement)
{
    m_due = true;
    // The record count of the master-data lists stands in the toolbar with the rows.
    if (m_countAtOnce) {
        settle();
        return;
    }
    // Another statement's totals never stand under these rows; the same
    // statement's stay until they are read again.
    if (m_bar && newStatement)
        for (const ListTotal &t : m_totals)
            m_bar->setText(t.field, QString());
    QTimer::singleShot(0, this, [this] { settle(); });
}

void ListTotals::clear()
{
    m_due = false;
    m_count = 0;
    for (const ListTotal &t : m_totals)
        if (m_bar)
            m_bar->setText(t.field, m_beforeQuery);
    showCount();
}

int ListTotals::count() const
{
    settle();
    return m_count;
}

QString ListTotals::text(const QString &field) const
{
    settle();
    return m_bar ? m_bar->text(field) : QString();
}

bool ListTotals::sums(const QString &field) const
{
    for (const ListTotal &t : m_totals)
        if (t.field == field)
            return true;
    return false;
}

void ListTotals::settle() const
{
    if (!m_due)
        return;
    m_due = false;
    read();
}

void ListTotals::read() const
{
    // A grouped statement's first page brought them.
    if (const std::optional<QList<QVariant>> &carried = m_grid->rows()->carriedTotals()) {
        show(*carried);
        return;
    }
    const QStringList sums = aggregates(m_totals);
    QVariantList values;
    const QString sql = m_grid->rows()->statement().totals(sums, &values);
    QList<QVariant> row;
    try {
        QSqlQuery q = Database::exec(m_grid->rows()->database(), sql, values);
        if (q.next())
            for (int i = 0; i <= sums.size(); ++i)
                row << q.value(i);
    } catch (const DbError &e) {
        // No total of earlier rows stays under these; the rows are counted all the same.
        showUnread(readCount());
        Dialogs::instance().failure(m_window, Failure::fromReading(e, QStringLiteral("总计")));
        return;
    }
    show(row);
}

std::optional<int> ListTotals::readCount() const
{
    QVariantList values;
    const QString sql = m_grid->rows()->statement().totals({}, &values);
    try {
        QSqlQuery q = Database::exec(m_grid->rows()->database(), sql, values);
        if (q.next())
            return q.value(0).toInt();
    } catch (const DbError &) {
        // The totals' failure is told; the count stands empty with them.
    }
    return std::nullopt;
}

void ListTotals::showUnread(std::optional<int> count) const
{
    m_count = count.value_or(0);
    if (count)
        showCount();
    else if (m_countLabel)
        m_countLabel->setText(QStringLiteral("记录数："));
    if (m_bar)
        for (const ListTotal &t : m_totals)
            m_bar->setText(t.field, QString());
}

void ListTotals::show(const QList<QVariant> &values) const
{
    m_count = values.value(0).toInt();
    showCount();
    if (!m_bar)
        return;
    // A sum over no rows reads as 0; one the type cannot hold as no number.
    for (int i = 0; i < m_totals.size(); ++i) {
        const std::optional<Money> total = StoredFigure::tryRead(values.value(i + 1));
        m_bar->setText(m_totals.at(i).field, !m_seen.at(i) ? QString()
                                             : total       ? total->toShortString()
                                                           : RowsModel::OutOfRangeText);
    }
}

void ListTotals::showCount() const
{
    if (m_countLabel)
        m_countLabel->setText(QStringLiteral("记录数：") + QString::number(m_count));
}
