#include "product_menus.h"

#include "common/app_context.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "main_window.h"
#include "masterdata/product_form.h"
#include "masterdata/product_list.h"
#include "masterdata/product_picker.h"

#include <QAction>
#include <QPointer>

void wireProductMenus(MainWindow &main, AppContext &context)
{
    QObject::connect(main.action(QStringLiteral("N201")), &QAction::triggered, &main, [&context] {
        context.host->show(QStringLiteral("TFsp1"), [&context] { return ProductList::create(context); });
    });
    // Both product pickers (the window beside a document and the modal chooser) take it.
    // By connection name: the handler outlives any one connection object.
    const QString connection = context.db.connectionName();
    const QPointer<WindowHost> host = context.host;
    ProductPicker::setDefaultAddHandler([connection, host](QWidget *owner) {
        const bool added = ProductForm::addModally(owner, QSqlDatabase::database(connection, false));
        // An open product list shows the new products.
        if (added)
            WindowHost::notify(host, {QStringLiteral("sp")});
        return added;
    });
}
