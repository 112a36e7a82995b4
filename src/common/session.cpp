#include "session.h"

#include "database.h"
#include "permission_keys.h"

#include <QSqlQuery>

Session Session::load(const QSqlDatabase &db, const QString &operatorName)
{
    QSet<QString> keys;
    QSqlQuery q = Database::exec(db, QStringLiteral("SELECT qx FROM quanxian WHERE yh = ?"),
                                 {operatorName});
    while (q.next())
        keys.insert(q.value(0).toString());
    return Session(operatorName, keys);
}

bool Session::mayZeroStock() const { return has(PermissionKeys::StockZeroing); }
bool Session::mayShowStockPrices() const { return has(PermissionKeys::StockPrices); }

QString Session::zeroingRight() const
{
    return mayZeroStock() ? QStringLiteral("归零") : QStringLiteral("不归零");
}

QString Session::showPricesRight() const
{
    return mayShowStockPrices() ? QStringLiteral("显示价格") : QStringLiteral("不显价格");
}
