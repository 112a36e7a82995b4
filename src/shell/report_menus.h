#pragma once

struct AppContext;
class MainWindow;

// The detail lists, statistics, the commission table and the in/out statistics of the 查询 menu.
void wireReportMenus(MainWindow &main, AppContext &context);
