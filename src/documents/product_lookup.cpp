/*
 * Answers the product with exactly that code, and only when one row alone has it.
 */
#include "product_lookup.h"

#include "common/database/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

std::optional<ProductRow> ProductLookup::byCode(const QSqlDatabase &db, const QString &code)
{
    // Reading at most two rows is enough to tell one match from several.
    QSqlQuery q = Database::exec(db, QStringLiteral("select * from sp where txm = ? limit 2"), {code});
    if (!q.next())
        return std::nullopt;
    const ProductRow row = ProductRow::fromRecord(q.record());
    if (q.next())
        return std::nullopt;
    return row;
}
