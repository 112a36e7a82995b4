/*
 * Gives each permission a fixed key string, and all() returns the twelve keys in the order the
 * permission editor uses. A check of one right uses its named constant, and a walk over every
 * right uses the list.
 */
#pragma once

#include <QStringList>

// The twelve permission keys, in the permission editor's order.
namespace PermissionKeys {
inline const QString System = QStringLiteral("系统设置");
inline const QString MasterData = QStringLiteral("基本资料");
inline const QString PurchaseEntry = QStringLiteral("采购开单");
inline const QString PurchaseQuery = QStringLiteral("采购查询");
inline const QString RetailEntry = QStringLiteral("零售开单");
inline const QString WholesaleEntry = QStringLiteral("批发开单");
inline const QString SalesQuery = QStringLiteral("销售查询");
inline const QString MovementEntry = QStringLiteral("异动开单");
inline const QString MovementQuery = QStringLiteral("异动查询");
inline const QString Finance = QStringLiteral("财务管理");
inline const QString StockZeroing = QStringLiteral("库存归零");
inline const QString StockPrices = QStringLiteral("显示库存价格");

// A key defined above but not added here is left out of every walk over all().
inline QStringList all()
{
    return {System, MasterData, PurchaseEntry, PurchaseQuery, RetailEntry, WholesaleEntry,
            SalesQuery, MovementEntry, MovementQuery, Finance, StockZeroing, StockPrices};
}
} // namespace PermissionKeys
