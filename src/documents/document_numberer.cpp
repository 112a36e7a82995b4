#include "document_numberer.h"

#include "common/database.h"

DocumentNumberer::Result DocumentNumberer::first(const QSqlDatabase &db, const DocumentKind &kind,
                                                 const QDate &today)
{
    // The sales kinds share one header table, so each counts its own prefix.
    const QVariant last = Database::scalar(
        db,
        QStringLiteral("select dh from %1 where kdrq = ? and dh like ? || '%' order by dh desc limit 1")
            .arg(kind.headerTable),
        {today.toString(QStringLiteral("yyyy-MM-dd")), kind.prefix});
    if (!last.isValid() || last.isNull())
        return {Result::Status::Ok, kind.prefix + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001")};
    return after(last.toString(), kind.prefix, today);
}

DocumentNumberer::Result DocumentNumberer::after(const QString &saved, const QString &prefix, const QDate &today)
{
    const int n = saved.mid(11, 3).toInt();
    if (n >= 999)
        return {Result::Status::Limit, {}};
    if (n <= 0)
        return {Result::Status::Unchanged, {}};
    return {Result::Status::Ok, prefix + today.toString(QStringLiteral("yyyyMMdd"))
                                    + QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'))};
}
