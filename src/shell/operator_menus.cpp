#include "operator_menus.h"

#include "common/app_context.h"
#include "lock_screen.h"
#include "main_window.h"
#include "operator_dialog.h"
#include "operator_list_dialog.h"

#include <QAction>

namespace {

// Modal over the main window, freed when it closes.
void openModal(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace

void wireOperatorMenus(MainWindow &main, AppContext &context)
{
    QObject::connect(main.action(QStringLiteral("N102")), &QAction::triggered, &main, [&main, &context] {
        openModal(new OperatorListDialog(context.db, context.session.operatorName(), &main));
    });
    QObject::connect(main.action(QStringLiteral("N109")), &QAction::triggered, &main, [&main, &context] {
        auto *lock = new LockScreen(context.db, context.session.operatorName(), &main);
        QObject::connect(lock, &QDialog::rejected, &main, &MainWindow::endRun, Qt::QueuedConnection);
        openModal(lock);
    });
    QObject::connect(main.action(QStringLiteral("N110")), &QAction::triggered, &main, [&main, &context] {
        openModal(new OperatorDialog(context.db, OperatorDialog::Mode::ChangeMyPassword,
                                     context.session.operatorName(), &main));
    });
}
