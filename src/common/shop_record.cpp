/*
 * Loads the shop's single danwei row, throwing DbError when the table has no row.
 */
#include "shop_record.h"

#include "database.h"

#include <QSqlQuery>

ShopRecord ShopRecord::load(const QSqlDatabase &db)
{
    QSqlQuery q = Database::exec(db, QStringLiteral(
        "SELECT mczc, mcdy, lxr, dh, cz, dz, bz1, bz2, bz3, bz4 FROM danwei LIMIT 1"));
    if (!q.next())
        throw DbError(QStringLiteral("danwei has no row"));
    ShopRecord r;
    // The pointers follow the SELECT's column order, so index i fills the field read as column i.
    QString *fields[] = {&r.mczc, &r.mcdy, &r.lxr, &r.dh, &r.cz, &r.dz, &r.bz1, &r.bz2, &r.bz3, &r.bz4};
    for (int i = 0; i < 10; ++i)
        *fields[i] = q.value(i).toString();
    return r;
}
