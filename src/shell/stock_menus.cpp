/*
 * Connects one main-window action so that triggering it asks the context's window host to show the
 * stock list under a fixed key, passing a factory that builds the list from the context.
 */
#include "stock_menus.h"

#include "common/app_context.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "main_window.h"
#include "reports/stock_list.h"

#include <QAction>

void wireStockMenus(MainWindow &main, AppContext &context)
{
    // Both lambdas hold the context by reference, so the context must outlive the main window and
    // any call to the factory.
    QObject::connect(main.action(QStringLiteral("N414")), &QAction::triggered, &main, [&context] {
        context.host->show(QStringLiteral("TFkcfx1"), [&context] { return StockList::create(context); });
    });
}
