#include "menu_wiring.h"

#include "common/app_context.h"
#include "main_window.h"
#include "partner_menus.h"

#include <QAction>

void wireMenus(MainWindow &main, AppContext &context)
{
    wirePartnerMenus(main, context);
}
