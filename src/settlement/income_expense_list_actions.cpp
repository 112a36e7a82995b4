/*
 * Builds the toolbar of the other income and expense list. 新增 and 修改 open an IncomeExpenseDialog
 * that deletes itself when closed and reports each save to the list. 删除 asks first, removes the
 * row through IncomeExpenseBook and tells the list that `szfx` changed.
 */
#include "income_expense_list_actions.h"

#include "common/widgets/dialogs.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "income_expense_book.h"
#include "income_expense_dialog.h"
#include "refusable_work.h"

#include <QPointer>

namespace {

const QString Table = QStringLiteral("szfx");

void openDialog(ListWindow &list, const std::optional<QSqlRecord> &row)
{
    // The guard turns null once the list window is destroyed, and the callback then does nothing.
    const QPointer<ListWindow> shown(&list);
    const auto saved = [shown](qint64 id, bool added) {
        if (!shown)
            return;
        // A new row is shown by its id, a modified one refreshed by its id.
        if (added)
            shown->showAdded(id, {Table});
        else
            shown->showChanged(id, {Table});
    };
    auto *dialog = new IncomeExpenseDialog(list.context(), row, saved, &list);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void modify(ListWindow &list)
{
    // requireCurrent yields nothing when there is no current row; it is passed the message for
    // that case.
    if (const std::optional<QSqlRecord> row = list.requireCurrent(QStringLiteral("没有收支可修改！")))
        openDialog(list, row);
}

void removeRow(ListWindow &list)
{
    const std::optional<QSqlRecord> row = list.requireCurrent(QStringLiteral("没有收支可删除！"));
    if (!row)
        return;
    if (!Dialogs::instance().askOkCancel(&list, QStringLiteral("确定要删除此收支么？")))
        return;
    Failure failure;
    if (!IncomeExpenseBook(list.database()).remove(ListWindow::idOf(*row), &failure))
        tellFailure(&list, failure);
    // Sent whether or not the delete failed, so the list reloads either way.
    list.notifyRemoved({Table});
}

} // namespace

QList<ListAction> IncomeExpenseListActions::make()
{
    return {
        ListAction::custom("SB44", "新增", [](ListWindow &list) { openDialog(list, std::nullopt); }),
        ListAction::custom("SB55", "修改", &modify, QStyle::SP_FileDialogDetailedView).onDoubleClickToo(),
        ListAction::custom("SB66", "删除", &removeRow, QStyle::SP_TrashIcon).inPopup("N1"),
        ListAction::query(),
        ListAction::print(),
        ListAction::exporting(),
        ListAction::close(),
    };
}
