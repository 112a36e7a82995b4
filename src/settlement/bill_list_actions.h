#pragma once

#include "common/lists/list_spec.h"
#include "settlement_kind.h"

// The toolbar of the payables and receivables lists: 查单 (also a double
// click) opens the bill in its document viewer, stepping through the bills
// as listed; then 查询, 打印, 导出, 关闭.
namespace BillListActions {

QList<ListAction> make(const SettlementKind &kind);

} // namespace BillListActions
