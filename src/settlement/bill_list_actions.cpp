/*
 * Builds the settlement bill lists' toolbar. Its one custom action, 查单, opens the current bill in
 * a viewer that steps through the list's rows in the list's own order.
 */
#include "bill_list_actions.h"

#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "documents/document_viewer.h"
#include "documents/list_navigator.h"

#include <memory>

namespace {

void viewBill(const SettlementKind &kind, ListWindow &list)
{
    // With no current row, the kind's own message is shown and nothing opens.
    if (!list.requireCurrent(kind.noBillMessage))
        return;
    // Each step reads the one number it needs, so a long list opens its viewer at once.
    auto navigator = std::make_unique<ListNavigator>(list.database(), list.statement(),
                                                     list.grid()->rows()->orderBy());
    // With no current row reported, the viewer starts at row 0.
    DocumentViewer::open(list.context(), kind.documents(), std::move(navigator),
                         list.grid()->currentRow().value_or(0), &list);
}

} // namespace

QList<ListAction> BillListActions::make(const SettlementKind &kind)
{
    // The actions keep a pointer, so kind must outlive every action made here.
    const SettlementKind *k = &kind;
    return {
        ListAction::custom("SB55", "查单", [k](ListWindow &list) { viewBill(*k, list); },
                           QStyle::SP_FileDialogContentsView)
            .onDoubleClickToo(),
        ListAction::query(),
        ListAction::print(),
        ListAction::exporting(),
        ListAction::close(),
    };
}
