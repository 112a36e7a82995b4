/*
 * Detects a document number carried by more than one header row of a table and builds the refusal
 * shown to staff.
 */
#include "shared_number.h"

#include "common/database/database.h"

bool SharedNumber::isShared(const QSqlDatabase &db, const QString &headerTable, const QString &dh)
{
    // A second row is all it takes; the number's index finds both.
    return Database::scalar(db, QStringLiteral("select count(*) from (select 1 from %1 where dh = ? limit 2)")
                                    .arg(headerTable),
                            {dh})
               .toInt()
        > 1;
}

std::optional<QString> SharedNumber::refusal(const QSqlDatabase &db, const QString &headerTable, const QString &dh,
                                             const QString &operation)
{
    // An unshared number yields nullopt and the operation may go on; a shared one yields message's
    // text.
    if (!isShared(db, headerTable, dh))
        return std::nullopt;
    return message(dh, operation);
}

QString SharedNumber::message(const QString &dh, const QString &operation)
{
    return QStringLiteral("单号%1有两张以上的单据，无法区分，不能%2！").arg(dh, operation);
}
