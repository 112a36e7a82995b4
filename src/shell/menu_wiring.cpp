#include "menu_wiring.h"

#include "common/app_context.h"
#include "common/window_host.h"
#include "documents/document_entry_form.h"
#include "main_window.h"

#include <QAction>

namespace {

// An entry form of one document kind, one at a time in the MDI area.
void wireEntryForm(MainWindow &main, AppContext &context, const QString &actionName, const DocumentKind &kind)
{
    QObject::connect(main.action(actionName), &QAction::triggered, &main, [&context, &kind] {
        context.host->show(kind.windowName, [&context, &kind] { return new DocumentEntryForm(kind, context); });
    });
}

} // namespace

void wireMenus(MainWindow &main, AppContext &context)
{
    wireEntryForm(main, context, QStringLiteral("N301"), DocumentKind::purchase());
}
