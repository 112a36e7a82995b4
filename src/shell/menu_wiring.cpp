#include "menu_wiring.h"

#include "common/app_context.h"
#include "main_window.h"
#include "operator_menus.h"

#include <QAction>

void wireMenus(MainWindow &main, AppContext &context)
{
    wireOperatorMenus(main, context);
}
