/*
 * Connects five settlement menu items to ListWindows. Each is shown through the host under its own
 * window name, and its ListSpec is built by a SettlementLists function only when the factory runs.
 */
#include "settlement_menus.h"

#include "common/app_context.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "main_window.h"
#include "settlement/settlement_lists.h"

#include <QAction>

void wireSettlementMenus(MainWindow &main, AppContext &context)
{
    const auto list = [&](const char *item, const QString &kind, std::function<ListSpec()> spec) {
        QObject::connect(main.action(QString::fromLatin1(item)), &QAction::triggered, &main, [&context, kind, spec] {
            context.host->show(kind, [&context, spec] { return new ListWindow(spec(), context); });
        });
    };
    // payment and receipt are captured by reference in lambdas that outlive this function, so the
    // objects these calls return must stay alive.
    const SettlementKind &payment = SettlementKind::payment();
    const SettlementKind &receipt = SettlementKind::receipt();
    list("N601", QStringLiteral("TFyffx1"), [&payment] { return SettlementLists::bills(payment); });
    list("N602", QStringLiteral("TFysfx1"), [&receipt] { return SettlementLists::bills(receipt); });
    list("N603", QStringLiteral("TFfkfx1"), [&payment] { return SettlementLists::settlements(payment); });
    list("N604", QStringLiteral("TFskfx1"), [&receipt] { return SettlementLists::settlements(receipt); });
    // A plain function pointer converts to the std::function, since this list needs no kind.
    list("N606", QStringLiteral("TFszfx1"), &SettlementLists::incomeExpenses);
}
