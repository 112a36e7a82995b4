/*
 * Wires every menu item to its window. It first calls each area's wiring function, then handles
 * the items wired here: N802 and the four document entry forms. Each window is opened through the
 * WindowHost, which receives a window name and a factory that builds the window.
 */
#include "menu_wiring.h"

#include "amount_converter_window.h"
#include "common/app_context.h"
#include "common/widgets/window_host.h"
#include "document_list_menus.h"
#include "documents/entry_form_hooks.h"
#include "help_menus.h"
#include "main_window.h"
#include "maintenance_menus.h"
#include "operator_menus.h"
#include "partner_menus.h"
#include "product_menus.h"
#include "settlement_menus.h"
#include "stock_menus.h"
#include "report_menus.h"

#include <QAction>

namespace {

// An entry form of one document kind, one at a time in the MDI area.
void wireEntryForm(MainWindow &main, AppContext &context, const QString &actionName, const DocumentKind &kind)
{
    // Both lambdas capture context and kind by reference, so each of them must outlive the main
    // window's actions.
    QObject::connect(main.action(actionName), &QAction::triggered, &main, [&context, &kind] {
        context.host->show(kind.windowName, [&context, &kind] {
            auto *form = new DocumentEntryForm(kind, context);
            // The hooks are attached right after construction, before the host gets the form.
            form->setHooks(EntryFormHooks::make(context));
            return form;
        });
    });
}

} // namespace

void wireMenus(MainWindow &main, AppContext &context)
{
    wireOperatorMenus(main, context);
    wireMaintenanceMenus(main, context);
    wirePartnerMenus(main, context);
    wireProductMenus(main, context);
    wireSettlementMenus(main, context);
    wireHelpMenus(main, context);
    wireStockMenus(main, context);
    wireDocumentListMenus(main, context);
    wireReportMenus(main, context);
    // The pointer is copied now, so later changes to context.host do not reach the N802 item.
    WindowHost *host = context.host;
    QObject::connect(main.action(QStringLiteral("N802")), &QAction::triggered, &main,
                     [host] { host->show(QStringLiteral("Fntoc1"), [] { return new AmountConverterWindow; }); });
    wireEntryForm(main, context, QStringLiteral("N301"), DocumentKind::purchase());
    wireEntryForm(main, context, QStringLiteral("N302"), DocumentKind::retail());
    wireEntryForm(main, context, QStringLiteral("N303"), DocumentKind::wholesale());
    wireEntryForm(main, context, QStringLiteral("N304"), DocumentKind::movement());
}
