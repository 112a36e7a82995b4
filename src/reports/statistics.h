#pragma once

#include "common/app_context.h"
#include "common/lists/list_spec.h"
#include "ledger_kind.h"

class ListWindow;

// The purchase, sales and movement statistics (采购统计表, 销售统计表,
// 库存异动统计表): the ledger rows totalled per product, or per partner or
// employee and product, under the conditions of the detail list; empty until
// 统计; 明细 opens the detail list on the rows behind the current total.
namespace Statistics {

// How the rows are grouped: by product, by partner and product, by employee and product.
enum class Grouping { None, Partner, Employee };

ListSpec spec(const LedgerKind &kind);
// The statement for these conditions; the group columns come from the
// ledger's own constants only.
ListStatement statementFor(const LedgerKind &kind, const QueryFormSetup &conditions, const QueryValues &values);
Grouping groupingOf(const QueryFormSetup &conditions, const QueryValues &values);
// The detail rows behind one statistics row: its product, its group, the date range run.
ListFilter drillFilter(const LedgerKind &kind, const QueryFormSetup &conditions, const QueryValues &values,
                       const QSqlRecord &row);
// The statistics window: the group column follows the grouping run, "统计完毕！" after each run.
ListWindow *create(const LedgerKind &kind, const AppContext &context);
// "统计完毕！" after every run of the window's conditions.
void announceRuns(ListWindow *window);

} // namespace Statistics
