/*
 * Turns the session's granted permission keys into the stock list's two rights, each as a yes/no
 * check and as the text naming it.
 */
#include "session.h"

#include "permission_keys.h"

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
