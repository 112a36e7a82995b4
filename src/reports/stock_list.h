#pragma once

#include "common/lists/list_spec.h"

class ListWindow;
struct AppContext;
class QWidget;

// The stock detail list `Fkcfx1` (库存明细表): every product row's stock
// quantity, unit cost and value by category, with the totals of the rows
// shown; the cost columns and the value total only for an operator who may
// see stock prices. From it the shown stock is zeroed, converted, split and
// assembled, printed with or without stock prices, and exported.
namespace StockList {

inline const QString NoZeroingRightMessage = QStringLiteral("你无权归零库存！");
inline const QString NothingToZeroMessage = QStringLiteral("没有数据可归零，请先查询！");
inline const QString ConfirmZeroingMessage =
    QStringLiteral("确定要归零本批库存么？\n\n1、一旦归零，当前显示的这批库存会统一为0  \n\n"
                   "2、归零只对当前显示的这批库存操作，建议先查询后归零");
inline const QString PricedPrintRefusedMessage = QStringLiteral("库存价格未显示，不可打印！");
inline const QString NothingToPrintMessage = QStringLiteral("没有数据可打印，请先查询！");

ListSpec spec();
ListWindow *create(const AppContext &context, QWidget *parent = nullptr);

// 归零: the stock of the rows shown becomes 0 at the rows' own unit costs.
void zero(ListWindow &list);
// 换算 (also the grid's 单位换算), 拆零, 组装: their dialogs, after the list's checks.
void convert(ListWindow &list);
void split(ListWindow &list);
void assemble(ListWindow &list);
// "1、带库存价格打印" and "2、不带库存价格打印".
void printWithPrices(ListWindow &list);
void printWithoutPrices(ListWindow &list);
ListPrint pricedPrint();
ListPrint plainPrint();

} // namespace StockList
