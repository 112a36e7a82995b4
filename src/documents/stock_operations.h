#pragma once

#include "common/app_context.h"
#include "recipe_kind.h"

class QWidget;

// What the stock list's 组装, 拆零 and 换算 open. Each refuses ("警告")
// while the operator may not see stock prices, then shows its dialog
// modally; true when stock was changed (the list re-queries on the host's
// data-changed signal anyway).
namespace StockOperations {

// 组装 (assembly) and 拆零 (split): the dialog opens with nothing chosen.
bool openRecipe(const RecipeKind &kind, const AppContext &context, QWidget *parent);
inline bool assemble(const AppContext &context, QWidget *parent) { return openRecipe(RecipeKind::assembly(), context, parent); }
inline bool split(const AppContext &context, QWidget *parent) { return openRecipe(RecipeKind::split(), context, parent); }

// 换算 (also the grid's 单位换算) for the list's current product row.
bool convert(const AppContext &context, QWidget *parent, qint64 productId);

inline const QString ConvertPricesHiddenMessage = QStringLiteral("库存价格未显示，不可换算！");
inline const QString NothingToConvertMessage = QStringLiteral("没有数据可换算，请先查询！");

} // namespace StockOperations
