/*
 * Connects the 系统 menu's shop-record and database maintenance items to their dialogs, and installs
 * the backup that runs on exit. Each item opens a new dialog through FormParts::showModal. The
 * shop-record dialog, when it finishes, and the restore dialog, on its restored signal, reload the
 * shop record so the main window's caption follows the database. The lambdas capture main and
 * context by reference, so context must outlive the main window.
 */
#include "maintenance_menus.h"

#include "backup_file_dialog.h"
#include "common/app_context.h"
#include "common/database/database.h"
#include "common/widgets/modal_loop.h"
#include "common/database/shop_record.h"
#include "compact_dialog.h"
#include "empty_data_dialog.h"
#include "form_parts.h"
#include "main_window.h"
#include "shop_record_dialog.h"

#include <QAction>

namespace {

void onTriggered(MainWindow &main, const char *item, const std::function<void()> &open)
{
    // main is the context object of the connection, so each connection ends when the main window
    // is destroyed.
    QObject::connect(main.action(QString::fromLatin1(item)), &QAction::triggered, &main, open);
}

} // namespace

void wireMaintenanceMenus(MainWindow &main, AppContext &context)
{
    // The caption names the shop as the database now has it.
    const auto followShop = [&main, &context] {
        try {
            main.setShopName(ShopRecord::load(context.db).mczc);
        } catch (const DbError &e) {
            // A failed load keeps the old caption and only logs the error.
            AppLog::write(e.message());
        }
    };
    onTriggered(main, "N101", [&main, &context, followShop] {
        auto *dialog = new ShopRecordDialog(context.db, &main);
        QObject::connect(dialog, &QDialog::finished, &main, followShop);
        FormParts::showModal(dialog);
    });
    onTriggered(main, "N104", [&main, &context] {
        FormParts::showModal(new EmptyDataDialog(context.db, context.host, &main));
    });
    onTriggered(main, "N105", [&main, &context] {
        FormParts::showModal(new BackupFileDialog(BackupFileDialog::Kind::Backup, context.db, context.host, &main));
    });
    onTriggered(main, "N106", [&main, &context, followShop] {
        auto *dialog = new BackupFileDialog(BackupFileDialog::Kind::Restore, context.db, context.host, &main);
        QObject::connect(dialog, &BackupFileDialog::restored, &main, followShop);
        FormParts::showModal(dialog);
    });
    onTriggered(main, "N107", [&main, &context] {
        FormParts::showModal(new CompactDialog(context.db, &main));
    });
    main.setBackupHandler([&main, &context] {
        // Built on the stack and run to completion before the handler returns, because closeEvent
        // goes on to close the subwindows right after m_backup returns.
        BackupFileDialog dialog(BackupFileDialog::Kind::Backup, context.db, context.host, &main);
        ModalLoop::exec(dialog);
    });
}
