/*
 * A ListGrid over one table: a base ListStatement ordered by a given column is narrowed on each
 * list() call by a ListFilter, and selectNewest() marks the row with the highest id in the current
 * listing.
 */
#include "picker_grid.h"

#include "common/database/database.h"

#include <QHeaderView>
#include <QSqlQuery>

PickerGrid::PickerGrid(const QString &table, const QList<ListColumn> &columns, const QString &orderBy,
                       QWidget *parent)
    : ListGrid(columns, parent), m_base(ListStatement::table(table, orderBy))
{
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

bool PickerGrid::list(const QSqlDatabase &db, const ListFilter &filter)
{
    Failure failure;
    const bool ok = load(db, m_base.where(filter), &failure);
    if (!ok)
        AppLog::write(QStringLiteral("picker statement failed: ") + failure.detail);
    return ok;
}

void PickerGrid::selectNewest()
{
    if (!isOpen())
        return;
    QVariantList values;
    // The current statement becomes a subquery, so max(id) is taken only over the rows the filter
    // selected; body() fills values with its bound parameters.
    const QString sql = QStringLiteral("SELECT max(id) FROM (") + rows()->statement().body(&values)
        + QLatin1Char(')');
    try {
        const QVariant newest = Database::scalar(rows()->database(), sql, values);
        // A null result means the listing has no rows.
        if (newest.isNull())
            return;
        // Marked where it stands among the rows read, else shown after them:
        // no page is read to find it.
        const qint64 id = newest.toLongLong();
        const int row = rows()->rowOfId(id);
        if (row >= 0)
            selectRow(row);
        else
            appendRow(id);
    } catch (const DbError &e) {
        AppLog::write(QStringLiteral("newest row not read: ") + e.message());
    }
}
