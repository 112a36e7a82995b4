/*
 * Supplies the toolbar and popup actions of a payment or receipt list for one SettlementKind. Each
 * action first gets the list's current row through requireCurrent, which shows its message and
 * returns nothing when there is no row. It then checks the approval mark shbj, asks for
 * confirmation where needed, and either calls SettlementBook or opens a SettlementDialog. After
 * writing, it tells the list which tables changed so the list can refresh.
 */
#include "settlement_list_actions.h"

#include "common/widgets/dialogs.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "refusable_work.h"
#include "settlement_book.h"
#include "settlement_dialog.h"

#include <QPointer>

namespace {

const QString Approved = QStringLiteral("已审核");

void openDialog(const SettlementKind &kind, ListWindow &list, SettlementDialog::Mode mode,
                const std::optional<QSqlRecord> &row)
{
    // The dialog may call back after the list window is gone; the QPointer turns that call into a
    // no-op.
    const QPointer<ListWindow> shown(&list);
    // kind is captured by reference, so the SettlementKind must outlive every dialog opened here.
    const auto saved = [shown, &kind](qint64 id, bool added) {
        if (!shown)
            return;
        // A new row stays in view whatever the list's conditions, and is marked.
        if (added)
            shown->showAdded(id, {kind.rowTable, kind.billTable});
        else
            shown->showChanged(id, {kind.rowTable, kind.billTable});
    };
    auto *dialog = new SettlementDialog(kind, list.context(), mode, row, saved, &list);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog and returns at once; WA_DeleteOnClose frees it when it closes, and
    // the list, as its parent, also owns it.
    dialog->open();
}

void unapprove(const SettlementKind &kind, ListWindow &list)
{
    const std::optional<QSqlRecord> row = list.requireCurrent(QStringLiteral("没有数据可反审，请先查询！"));
    if (!row)
        return;
    // Only a row whose shbj reads exactly "已审核" can be unapproved; any other value is reported as
    // already unapproved.
    if (row->value(QStringLiteral("shbj")).toString() != Approved) {
        Dialogs::instance().warning(&list, QStringLiteral("数据已经反审！"));
        return;
    }
    if (!Dialogs::instance().askOkCancel(&list, QStringLiteral("确定要反审么？")))
        return;
    Failure failure;
    if (!SettlementBook(list.database(), kind).unapprove(ListWindow::idOf(*row), &failure))
        tellFailure(&list, failure);
    // Both the row table and the bill table are named, so views of either one refresh.
    list.notifyWritten({kind.rowTable, kind.billTable});
}

void modify(const SettlementKind &kind, ListWindow &list)
{
    const std::optional<QSqlRecord> row = list.requireCurrent(QStringLiteral("没有数据可修改！"));
    if (!row)
        return;
    // Approved rows are never opened for modification; the user must unapprove them first.
    if (row->value(QStringLiteral("shbj")).toString() == Approved) {
        Dialogs::instance().warning(&list, QStringLiteral("审核数据不可修改，请先反审核！"));
        return;
    }
    openDialog(kind, list, SettlementDialog::Mode::Modify, row);
}

void browse(const SettlementKind &kind, ListWindow &list)
{
    if (const std::optional<QSqlRecord> row = list.requireCurrent(QStringLiteral("没有数据可浏览！")))
        openDialog(kind, list, SettlementDialog::Mode::Browse, row);
}

void removeRow(const SettlementKind &kind, ListWindow &list)
{
    const std::optional<QSqlRecord> row = list.requireCurrent(QStringLiteral("没有数据可删除！"));
    if (!row)
        return;
    if (!Dialogs::instance().askOkCancel(&list, QStringLiteral("确定要删除此记录么？")))
        return;
    Failure failure;
    if (!SettlementBook(list.database(), kind).remove(ListWindow::idOf(*row), &failure))
        tellFailure(&list, failure);
    // Only the row table is named here, unlike after unapproving.
    list.notifyRemoved({kind.rowTable});
}

} // namespace

QList<ListAction> SettlementListActions::make(const SettlementKind &kind)
{
    const SettlementKind *k = &kind;
    // Adapts a plain operation function into the ListWindow callback that ListAction takes,
    // binding the kind pointer.
    const auto run = [k](void (*operation)(const SettlementKind &, ListWindow &)) {
        return [k, operation](ListWindow &list) { operation(*k, list); };
    };
    return {
        ListAction::custom("SB33", "反审", run(&unapprove), QStyle::SP_BrowserReload),
        ListAction::custom("SB44", "新增", [k](ListWindow &list) {
            openDialog(*k, list, SettlementDialog::Mode::Add, std::nullopt);
        }, QStyle::SP_FileIcon),
        ListAction::custom("SB55", "修改", run(&modify), QStyle::SP_FileDialogDetailedView),
        ListAction::custom("SB66", "删除", run(&removeRow), QStyle::SP_TrashIcon),
        ListAction::query(),
        ListAction::print(),
        ListAction::exporting(),
        ListAction::close(),
        ListAction::custom("N1", "删除", run(&removeRow)).inPopup("N1").popupOnly(),
        ListAction::custom("N2", "反审核", run(&unapprove)).inPopup("N2").popupOnly(),
        ListAction::custom("N3", "修改", run(&modify)).inPopup("N3").popupOnly(),
        ListAction::custom("Browse", "浏览", run(&browse)).popupOnly().onDoubleClickToo(),
    };
}
