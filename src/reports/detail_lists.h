#pragma once

#include "common/app_context.h"
#include "common/lists/list_spec.h"
#include "ledger_kind.h"

class ListWindow;

// The purchase, sales and movement detail lists (采购明细表, 销售明细表,
// 库存异动明细表): one row per posted line, opening on today's rows, the
// condition dialog, cost and profit for the administrator only, the printout
// of date to amount with its totals, export. One spec for the three ledgers.
namespace DetailLists {

ListSpec spec(const LedgerKind &kind);
// The conditions the detail list and the statistics of a ledger share:
// date range, kind of row, partner, employee, code, name, number.
QList<QueryField> conditionFields(const LedgerKind &kind);
// The open detail list of the ledger, brought to the front, or a new one
// (opening on today's rows); nullptr without a window host.
ListWindow *show(const LedgerKind &kind, const AppContext &context);

} // namespace DetailLists
