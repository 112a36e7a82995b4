#pragma once

#include "common/failure.h"
#include "masterdata/product_row.h"
#include "stock_service.h"

#include <QSqlDatabase>
#include <optional>

class WindowHost;

// 确定换算: moves stock from one product row to the same product kept in
// another unit, in one transaction. The source loses the quantity, the target
// (matched as postings match it, created "未知" at cost 0 when missing) gains
// quantity x factor; both keep their unit costs. No widgets.
class UnitConversion {
public:
    // Refused: the total would not arrive whole (the failure says why).
    enum class Outcome { Done, SourceGone, Refused, Failed };

    static inline const QString SourceGoneMessage = QStringLiteral("当前商品已被删除，不可换算！");

    explicit UnitConversion(const QSqlDatabase &db, WindowHost *host = nullptr);

    // The product row with this id; nullopt when there is none or it could not
    // be read (then `failure` says why).
    std::optional<ProductRow> product(qint64 id, Failure *failure) const;
    // 完成总量: factor x quantity, cut to two decimals as it is shown; nothing
    // when it is no figure the shop can keep.
    static std::optional<Quantity> total(Quantity factor, Quantity quantity);
    // The source loses `quantity`, the target gains total(factor, quantity);
    // a total or a stock figure that cannot be held fails naming it, and a
    // total that would not arrive whole is refused. Nothing is then written.
    Outcome run(qint64 sourceId, const StockService::Product &target, Quantity quantity, Quantity factor,
                Failure *failure);

private:
    // Why the target would not gain what the source loses: the total is 0,
    // or cutting it to two decimals changes it. Empty when it arrives whole.
    static QString totalRefusal(Quantity factor, Quantity quantity);

    QSqlDatabase m_db;
    WindowHost *m_host;
};
