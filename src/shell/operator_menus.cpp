/*
 * Connects three main-window actions to operator windows: one opens the operator list, one locks
 * the window behind a lock screen, and one opens the dialog for changing one's own password. The
 * lambdas hold main and context by reference, so context must outlive main.
 */
#include "operator_menus.h"

#include "common/app_context.h"
#include "form_parts.h"
#include "lock_screen.h"
#include "main_window.h"
#include "operator_dialog.h"
#include "operator_list_dialog.h"

#include <QAction>

void wireOperatorMenus(MainWindow &main, AppContext &context)
{
    QObject::connect(main.action(QStringLiteral("N102")), &QAction::triggered, &main, [&main, &context] {
        FormParts::showModal(new OperatorListDialog(context.db, context.session.operatorName(), &main));
    });
    QObject::connect(main.action(QStringLiteral("N109")), &QAction::triggered, &main, [&main, &context] {
        main.setLocked(true);
        auto *lock = new LockScreen(context.db, context.session, &main);
        QObject::connect(lock, &QDialog::accepted, &main, [&main] { main.setLocked(false); });
        // Rejecting the lock screen ends the run; the queued connection delays endRun until
        // control is back in the event loop, after the dialog's reject has returned.
        QObject::connect(lock, &QDialog::rejected, &main, &MainWindow::endRun, Qt::QueuedConnection);
        FormParts::showModal(lock);
    });
    QObject::connect(main.action(QStringLiteral("N110")), &QAction::triggered, &main, [&main, &context] {
        FormParts::showModal(new OperatorDialog(context.db, OperatorDialog::Mode::ChangeMyPassword,
                                                context.session.operatorName(), &main));
    });
}
