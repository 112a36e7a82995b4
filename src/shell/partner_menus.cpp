#include "partner_menus.h"

#include "common/app_context.h"
#include "common/master_list_frame.h"
#include "common/window_host.h"
#include "main_window.h"
#include "masterdata/partner_lists.h"

#include <QAction>

void wirePartnerMenus(MainWindow &main, AppContext &context)
{
    const auto list = [&](const char *item, const QString &kind, MasterListConfig (*config)()) {
        QObject::connect(main.action(QString::fromLatin1(item)), &QAction::triggered, &main, [&context, kind, config] {
            context.host->show(kind, [&context, config] { return PartnerLists::create(config(), context.db); });
        });
    };
    list("N202", QStringLiteral("TFghs1"), &PartnerLists::suppliers);
    list("N203", QStringLiteral("TFkh1"), &PartnerLists::customers);
    list("N204", QStringLiteral("TFyg1"), &PartnerLists::employees);
}
