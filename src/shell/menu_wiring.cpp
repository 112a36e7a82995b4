#include "menu_wiring.h"

#include "common/app_context.h"
#include "main_window.h"

#include <QAction>

void wireMenus(MainWindow &main, AppContext &context)
{
    (void)main;
    (void)context;
}
