#include "bill_list_actions.h"

#include "common/list_grid.h"
#include "common/list_window.h"
#include "documents/document_viewer.h"

#include <memory>

namespace {

void viewBill(const SettlementKind &kind, ListWindow &list)
{
    if (!list.requireCurrent(kind.noBillMessage))
        return;
    QStringList numbers;
    list.forEachShownRow([&numbers](const QSqlRecord &r) { numbers << r.value(QStringLiteral("dh")).toString(); });
    DocumentViewer::open(list.context(), kind.documents(), std::make_unique<NumberListNavigator>(numbers),
                         list.grid()->currentRow().value_or(0));
}

} // namespace

QList<ListAction> BillListActions::make(const SettlementKind &kind)
{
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
