#pragma once

struct AppContext;
class MainWindow;

// 厂商资料, 客户资料 and 员工资料: each menu item shows its list, one at a time.
void wirePartnerMenus(MainWindow &main, AppContext &context);
