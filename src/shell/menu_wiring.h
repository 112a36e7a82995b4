#pragma once

struct AppContext;
class MainWindow;

// Connects the menu items to the windows they open.
void wireMenus(MainWindow &main, AppContext &context);
