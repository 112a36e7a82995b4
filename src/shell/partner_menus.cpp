#include "partner_menus.h"

#include "common/app_context.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "main_window.h"
#include "masterdata/partner_lists.h"
#include "masterdata/partner_picker.h"

#include <QAction>
#include <QPointer>

void wirePartnerMenus(MainWindow &main, AppContext &context)
{
    const auto list = [&](const char *item, const QString &kind, MasterListConfig (*config)()) {
        QObject::connect(main.action(QString::fromLatin1(item)), &QAction::triggered, &main, [&context, kind, config] {
            context.host->show(kind, [&context, config] { return PartnerLists::create(config(), context); });
        });
    };
    list("N202", QStringLiteral("TFghs1"), &PartnerLists::suppliers);
    list("N203", QStringLiteral("TFkh1"), &PartnerLists::customers);
    list("N204", QStringLiteral("TFyg1"), &PartnerLists::employees);

    // 新增 in a partner picker opens the same add dialog as the list's 新增,
    // and an open list of the table then shows the new rows.
    // The handlers outlive this run's connection object, so they keep only its name.
    const QString connection = context.db.connectionName();
    const QPointer<WindowHost> host = context.host;
    const auto handler = [connection, host](bool (*add)(QWidget *, QSqlDatabase), const char *table) {
        return [connection, host, add, table](QWidget *parent) {
            const bool added = add(parent, QSqlDatabase::database(connection, false));
            if (added)
                WindowHost::notify(host, {QString::fromLatin1(table)});
            return added;
        };
    };
    PartnerPicker::setDefaultAddHandler(PartnerPicker::Kind::Supplier, handler(&PartnerDialogs::addSupplier, "ghs"));
    PartnerPicker::setDefaultAddHandler(PartnerPicker::Kind::Customer, handler(&PartnerDialogs::addCustomer, "kh"));
    PartnerPicker::setDefaultAddHandler(PartnerPicker::Kind::Employee, handler(&PartnerDialogs::addEmployee, "yg"));
}
