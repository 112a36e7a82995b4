#pragma once

struct AppContext;
class MainWindow;

// 采购单据 (N401), 销售单据 (N405) and 异动单据 (N410): one list of each at a time.
void wireDocumentListMenus(MainWindow &main, AppContext &context);
