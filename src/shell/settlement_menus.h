#pragma once

struct AppContext;
class MainWindow;

// 采购应付明细表, 销售应收明细表, 采购付款明细表, 销售收款明细表 and
// 其他收支明细表: each menu item shows its list, one at a time.
void wireSettlementMenus(MainWindow &main, AppContext &context);
