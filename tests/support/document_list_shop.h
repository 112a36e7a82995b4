#pragma once

#include "common/app_context.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "reports/document_lists.h"
#include "scripted_dialogs.h"
#include "test_database.h"

#include <QMdiArea>

// The shop's MDI area with its window host, shown on the screen, where the
// document lists open as the main window opens them.
struct DocumentListShop {
    TestDatabase t;
    ScriptedDialogs dialogs;
    QMdiArea area;
    WindowHost host{&area};
    AppContext context{t.db(), Session(QStringLiteral("系统管理员"), {}), &host, nullptr};

    DocumentListShop() { area.resize(1100, 700); }
    // The list under its window host's name `kind`.
    ListWindow *open(const QString &kind, ListSpec (*spec)())
    {
        area.show();
        return qobject_cast<ListWindow *>(
            host.show(kind, [&] { return DocumentLists::create(spec(), context); }));
    }
};
