#pragma once

#include "common/lists/list_spec.h"
#include "settlement_kind.h"

// The toolbar and popup of the payment and receipt lists: 反审, 新增, 修改,
// 删除 (and 浏览 on a double click) with their guards and confirmations, then
// 查询, 打印, 导出, 关闭. The popup holds 删除, 反审核, 修改.
namespace SettlementListActions {

QList<ListAction> make(const SettlementKind &kind);

} // namespace SettlementListActions
