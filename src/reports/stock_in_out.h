#pragma once

#include "common/app_context.h"
#include "common/lists/list_spec.h"

class ListWindow;

// The stock in/out statistics (商品进销存统计表): per product, what was
// bought, sold and moved in an optional date range and the balance that
// follows (bought - sold + moved); products matched by name or code; its
// conditions sit on the window; empty until 统计; printed landscape.
namespace StockInOut {

ListSpec spec();
// The statement for a name-or-code text and an optional date range.
ListStatement statementFor(const QString &nameOrCode, bool inRange, const QDate &from, const QDate &to);
ListWindow *create(const AppContext &context);

} // namespace StockInOut
