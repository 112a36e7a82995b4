#pragma once

struct AppContext;
class MainWindow;

// 商品库存明细表 (and the toolbar's 库存) shows the stock detail list.
void wireStockMenus(MainWindow &main, AppContext &context);
