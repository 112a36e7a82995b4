/*
 * Reads and writes the single shop row of danwei. The columns array and field() list the ten
 * fields in the same order, so load() reads value i into field(i) and save() binds field(i) to the
 * i-th "column = ?". missingRequired checks the two fields that must not be blank.
 */
#include "shop_record.h"

#include "database.h"

#include <QSqlQuery>

namespace {

// The order must match field()'s pointer array, because both sides are read by index.
const char *const columns[ShopRecord::FieldCount] = {"mczc", "mcdy", "lxr", "dh", "cz", "dz",
                                                     "bz1", "bz2", "bz3", "bz4"};

// Example: with suffix " = ?" this gives "mczc = ?, mcdy = ?, …, bz4 = ?". An empty suffix gives
// the plain column list.
QString columnList(const QString &suffix)
{
    QStringList parts;
    for (const char *c : columns)
        parts << QString::fromLatin1(c) + suffix;
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString &ShopRecord::field(int index)
{
    QString *fields[FieldCount] = {&mczc, &mcdy, &lxr, &dh, &cz, &dz, &bz1, &bz2, &bz3, &bz4};
    // No range check is made; index must be 0 to FieldCount - 1.
    return *fields[index];
}

ShopRecord ShopRecord::load(const QSqlDatabase &db)
{
    QSqlQuery q = Database::exec(db, QStringLiteral("SELECT %1 FROM danwei LIMIT 1").arg(columnList(QString())));
    // An empty table is an error here rather than a record of empty fields.
    if (!q.next())
        throw DbError(QStringLiteral("danwei has no row"));
    ShopRecord r;
    for (int i = 0; i < FieldCount; ++i)
        r.field(i) = q.value(i).toString();
    return r;
}

int ShopRecord::missingRequired(QString *message) const
{
    if (mczc.trimmed().isEmpty()) {
        *message = QStringLiteral("店铺名称不可为空！");
        // The returned number is the field's index in field(), 0 for mczc and 1 for mcdy, so a
        // caller can point at the offending field.
        return 0;
    }
    if (mcdy.trimmed().isEmpty()) {
        *message = QStringLiteral("打印抬头不可为空！");
        return 1;
    }
    return -1;
}

void ShopRecord::save(const QSqlDatabase &db) const
{
    QVariantList values;
    for (int i = 0; i < FieldCount; ++i)
        values << field(i);
    // The table holds exactly one row; it is edited in place, never added to.
    Database::exec(db, QStringLiteral("UPDATE danwei SET %1").arg(columnList(QStringLiteral(" = ?"))), values);
}
