#include "document_list_actions.h"

#include "common/widgets/dialogs.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "document_deletion.h"
#include "document_unapprove.h"
#include "documents/document_viewer.h"
#include "documents/list_navigator.h"

namespace {

QString numberOf(const QSqlRecord &row)
{
    return row.value(QStringLiteral("dh")).toString();
}

// Tells the staff what came of it; after a change every open list that shows
// a table written re-queries, this one too (after a delete, the row that took
// the document's place becomes current).
void report(ListWindow &list, const DocumentChange &change, bool deleted = false)
{
    switch (change.status) {
    case DocumentChange::Status::Done:
        if (deleted)
            list.notifyRemoved(change.tables);
        else
            list.notifyWritten(change.tables);
        return;
    case DocumentChange::Status::AlreadyPending:
        Dialogs::instance().warning(&list, DocumentChange::AlreadyPendingMessage);
        break;
    case DocumentChange::Status::Gone:
        Dialogs::instance().warning(&list, DocumentChange::GoneMessage);
        break;
    case DocumentChange::Status::Shared:
        // The list shows both documents as they stand.
        Dialogs::instance().warning(&list, change.failure.message);
        return;
    case DocumentChange::Status::Failed:
        Dialogs::instance().failure(&list, change.failure);
        return;
    }
    // The list showed the document other than it stands: show it as it is.
    list.reload();
}

} // namespace

namespace DocumentListActions {

void view(ListWindow &list, const DocumentKind &kind)
{
    if (!list.requireCurrent(QStringLiteral("没有单据可查阅！")))
        return;
    auto navigator = std::make_unique<ListNavigator>(list.database(), list.statement(),
                                                     list.grid()->rows()->orderBy());
    DocumentViewer::open(list.context(), kind, std::move(navigator), list.grid()->currentRow().value_or(0),
                         &list);
}

void unapprove(ListWindow &list, const DocumentKind &kind)
{
    const std::optional<QSqlRecord> row = list.requireCurrent(QStringLiteral("没有单据可反审，请先查询！"));
    if (!row)
        return;
    if (row->value(QStringLiteral("shbj")).toString() == QStringLiteral("未审核")) {
        Dialogs::instance().warning(&list, DocumentChange::AlreadyPendingMessage);
        return;
    }
    if (!Dialogs::instance().askOkCancel(&list, QStringLiteral("确定要反审此单据么？")))
        return;
    report(list, DocumentUnapprove::run(list.database(), kind, numberOf(*row)));
}

void remove(ListWindow &list, const DocumentKind &kind)
{
    const std::optional<QSqlRecord> row = list.requireCurrent(QStringLiteral("没有单据可删除！"));
    if (!row)
        return;
    const QString question = QStringLiteral("确定要删除此单据么？\n特别提醒：\n")
        + (kind.hasMoney() ? QStringLiteral("同时删除与本单对应的明细和欠款！") : QStringLiteral("同时删除与本单对应的明细！"));
    if (!Dialogs::instance().askOkCancel(&list, question))
        return;
    report(list, DocumentDeletion::run(list.database(), kind, numberOf(*row)), true);
}

} // namespace DocumentListActions
