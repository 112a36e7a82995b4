#include "menu_wiring.h"

#include "amount_converter_window.h"
#include "common/app_context.h"
#include "common/window_host.h"
#include "main_window.h"
#include "operator_menus.h"

#include <QAction>

void wireMenus(MainWindow &main, AppContext &context)
{
    wireOperatorMenus(main, context);
    WindowHost *host = context.host;
    QObject::connect(main.action(QStringLiteral("N802")), &QAction::triggered, &main,
                     [host] { host->show(QStringLiteral("Fntoc1"), [] { return new AmountConverterWindow; }); });
}
