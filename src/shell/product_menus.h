#pragma once

struct AppContext;
class MainWindow;

// 商品资料 shows the product list; 新增 in the product pickers opens the product form.
void wireProductMenus(MainWindow &main, AppContext &context);
