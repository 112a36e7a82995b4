/*
 * Turns a MasterListConfig into the ListSpec of a list window: one table's statement in the
 * config's order, with the row count shown, the config's conditions and print settings, and one
 * toolbar action per name in buttonOrder. Add and modify open the config's own form or else a
 * RecordDialog, and either is deleted when closed. A RecordDialog's saves reach MasterList::saved,
 * which updates this list in place and tells the other lists. Delete asks first, removes the row
 * in a transaction, then lets the next row take its place.
 */
#include "master_list.h"

#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "list_grid.h"
#include "list_window.h"
#include "common/widgets/record_dialog.h"

namespace {

// Id 0 gives an add form; for any other id, a row that startModify cannot load deletes the dialog
// and yields null.
QDialog *recordDialog(const MasterListConfig &config, ListWindow &list, qint64 id)
{
    auto *dialog = new RecordDialog(config.record, list.database(), &list);
    // The list is the connection's context, so the connection ends when the list is destroyed; the
    // table is captured by value.
    QObject::connect(dialog, &RecordDialog::recordSaved, &list,
                     [&list, table = config.table](qint64 saved, bool added) {
                         MasterList::saved(list, table, saved, added);
                     });
    if (id != 0 && !dialog->startModify(id)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

QDialog *formFor(const MasterListConfig &config, ListWindow &list, qint64 id)
{
    // A custom recordForm may return null as well; WA_DeleteOnClose is set only on a real dialog.
    QDialog *dialog = config.recordForm ? config.recordForm(list, id) : recordDialog(config, list, id);
    if (dialog)
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void modify(const MasterListConfig &config, ListWindow &list)
{
    if (!list.requireCurrent(config.noModifyMessage))
        return;
    // The id is read once here, so the form edits the row that was current when the command ran.
    QDialog *dialog = formFor(config, list, list.currentId());
    if (!dialog) {
        // Deleted elsewhere meanwhile.
        list.reload();
        Dialogs::instance().warning(&list, config.noModifyMessage);
        return;
    }
    dialog->open();
}

void remove(const MasterListConfig &config, ListWindow &list)
{
    const std::optional<QSqlRecord> row = list.requireCurrent(config.noDeleteMessage);
    if (!row)
        return;
    if (!Dialogs::instance().askOkCancel(&list, config.confirmDeleteMessage))
        return;
    // The id comes from the row checked before the question, not from the current row after it.
    const qint64 id = ListWindow::idOf(*row);
    Failure failure;
    // On failure nothing in the list changes; only the failure is shown.
    if (!Database::transaction(list.database(), [&] { RecordWriter::remove(list.database(), config.table, id); },
                               &failure)) {
        Dialogs::instance().failure(&list, failure);
        return;
    }
    // The row that took its place becomes current.
    list.notifyRemoved({config.table});
}

// Any name not matched, such as the default SB100, becomes the close action.
ListAction action(const MasterListConfig &config, const QString &name)
{
    if (name == QLatin1String("SB33"))
        return ListAction::custom("SB33", "导入", [config](ListWindow &list) {
            // With no importRecords set, 导入 only checks that the list is open.
            if (list.requireOpen() && config.importRecords)
                config.importRecords(list);
        }, QStyle::SP_DialogOpenButton);
    if (name == QLatin1String("SB44"))
        return ListAction::custom("SB44", "新增", [config](ListWindow &list) {
            if (QDialog *dialog = formFor(config, list, 0))
                dialog->open();
        });
    if (name == QLatin1String("SB55"))
        return ListAction::custom("SB55", "修改", [config](ListWindow &list) { modify(config, list); },
                                  QStyle::SP_FileDialogDetailedView)
            .onDoubleClickToo();
    if (name == QLatin1String("SB66"))
        return ListAction::custom("SB66", "删除", [config](ListWindow &list) { remove(config, list); },
                                  QStyle::SP_TrashIcon)
            .inPopup(config.deleteItemName.toLatin1().constData());
    if (name == QLatin1String("SB77"))
        return ListAction::query();
    if (name == QLatin1String("SB88"))
        return ListAction::print();
    if (name == QLatin1String("SB99"))
        return ListAction::exporting();
    return ListAction::close();
}

} // namespace

ListSpec MasterList::spec(const MasterListConfig &config)
{
    ListSpec s;
    s.objectName = config.objectName;
    s.caption = config.caption;
    s.size = config.size;
    s.columns = config.columns;
    s.statement = ListStatement::table(config.table, config.orderBy);
    s.tables = {config.table};
    s.showCount = true;
    s.conditions = config.query;
    s.print.title = config.printTitle;
    s.print.fields = config.printOrder;
    for (const QString &name : config.buttonOrder)
        s.actions << action(config, name);
    return s;
}

void MasterList::saved(ListWindow &list, const QString &table, qint64 id, bool added)
{
    if (added)
        list.showAdded(id, {table});
    else
        list.showChanged(id, {table});
}
