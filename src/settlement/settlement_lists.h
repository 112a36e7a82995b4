#pragma once

#include "common/lists/list_spec.h"
#include "settlement_kind.h"

// The lists of settlement, as specs of the one list window:
//   `Ffkfx1` / `Fskfx1`  the payments and receipts, with 反审, 新增, 修改, 删除;
//   `Fyffx1` / `Fysfx1`  the payables and receivables (open bills), with 查单;
//   `Fszfx1`             other income and expenses, with 新增, 修改, 删除.
namespace SettlementLists {

ListSpec settlements(const SettlementKind &kind);
ListSpec bills(const SettlementKind &kind);
ListSpec incomeExpenses();

} // namespace SettlementLists
