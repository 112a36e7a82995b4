/*
 * Connects three menu items, each to a list window of its own kind that the window host shows.
 */
#include "document_list_menus.h"

#include "common/app_context.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "main_window.h"
#include "reports/document_lists.h"

#include <QAction>

void wireDocumentListMenus(MainWindow &main, AppContext &context)
{
    // The kind and the spec function are copied into the connected lambda, since it runs long
    // after this call returns; context is taken by reference and must outlive the menu.
    const auto list = [&](const char *item, const QString &kind, ListSpec (*spec)()) {
        QObject::connect(main.action(QString::fromLatin1(item)), &QAction::triggered, &main, [&context, kind, spec] {
            context.host->show(kind, [&context, spec] { return DocumentLists::create(spec(), context); });
        });
    };
    list("N401", DocumentLists::PurchaseWindow, &DocumentLists::purchases);
    list("N405", DocumentLists::SalesWindow, &DocumentLists::sales);
    list("N410", DocumentLists::MovementWindow, &DocumentLists::movements);
}
