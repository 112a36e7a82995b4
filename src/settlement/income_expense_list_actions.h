#pragma once

#include "common/lists/list_spec.h"

// The toolbar of the other income and expense list: 新增, 修改 (also a
// double click), 删除 (also in the popup), 查询, 打印, 导出, 关闭.
namespace IncomeExpenseListActions {

QList<ListAction> make();

} // namespace IncomeExpenseListActions
