/*
 * Connects the 查询 menu items to their windows. Each ledger kind gets a detail-list item and a
 * statistics item. The commission item and the in/out statistics item each open a single window
 * through the window host.
 */
#include "report_menus.h"

#include "common/app_context.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "main_window.h"
#include "reports/commission.h"
#include "reports/detail_lists.h"
#include "reports/statistics.h"
#include "reports/stock_in_out.h"

#include <QAction>

namespace {

// connect stores its own copy of open, so the std::function passed in need not outlive this call.
void wire(MainWindow &main, const char *item, const std::function<void()> &open)
{
    QObject::connect(main.action(QString::fromLatin1(item)), &QAction::triggered, &main, open);
}

void wireLedger(MainWindow &main, AppContext &context, const char *detailItem, const char *statisticsItem,
                const LedgerKind &kind)
{
    // The lambdas hold kind by reference, so each LedgerKind passed in must live as long as the
    // actions.
    wire(main, detailItem, [&context, &kind] { DetailLists::show(kind, context); });
    wire(main, statisticsItem, [&context, &kind] {
        context.host->show(kind.statisticsWindow(), [&context, &kind] { return Statistics::create(kind, context); });
    });
}

} // namespace

void wireReportMenus(MainWindow &main, AppContext &context)
{
    wireLedger(main, context, "N402", "N403", LedgerKind::purchase());
    wireLedger(main, context, "N406", "N407", LedgerKind::sales());
    wireLedger(main, context, "N411", "N412", LedgerKind::movement());
    wire(main, "N408", [&context] {
        context.host->show(QStringLiteral("TFxstj3"), [&context] { return Commission::create(context); });
    });
    wire(main, "N415", [&context] {
        context.host->show(QStringLiteral("TFkctj1"), [&context] { return StockInOut::create(context); });
    });
}
