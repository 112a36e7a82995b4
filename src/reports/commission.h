#pragma once

#include "common/app_context.h"
#include "common/lists/list_spec.h"

class ListWindow;

// The employee commission table (员工提成表): per employee, the fixed amount
// per unit (sp.slt) and the factor on the amount (sp.jet) of the products
// sold, over the sales ledger in an optional date range; its conditions sit
// on the window; empty until 统计.
namespace Commission {

ListSpec spec();
ListWindow *create(const AppContext &context);

} // namespace Commission
