#pragma once

#include "common/app_context.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"

#include <QSqlDatabase>

// The main window with every menu item wired, as the program runs it, over
// the given connection (none: the items that need no database).
struct WiredMainWindow {
    MainWindow main{QStringLiteral("店")};
    AppContext context;

    explicit WiredMainWindow(const QSqlDatabase &db = QSqlDatabase())
    {
        context.db = db;
        context.host = main.host();
        context.mainWindow = &main;
        wireMenus(main, context);
    }
};
