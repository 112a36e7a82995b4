#pragma once

struct AppContext;
class MainWindow;

// The shop record and the database maintenance of the 系统 menu, and the
// backup offered on the way out.
void wireMaintenanceMenus(MainWindow &main, AppContext &context);
