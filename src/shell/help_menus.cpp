/*
 * Connects the help menu items to what they do: start a desktop calculator, show the change
 * calculator or the navigation chart through the window host, open a help file beside the program
 * or the maker's web page, or show the about and contact pages modally. The navigation chart's
 * item is checkable, and its check follows whether the chart is open.
 */
#include "help_menus.h"

#include "change_calculator_window.h"
#include "common/app_context.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/window_host.h"
#include "desktop_calculator.h"
#include "form_parts.h"
#include "info_dialog.h"
#include "main_window.h"
#include "maker_details.h"
#include "navigation_chart.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace {

// What cannot be opened is the desktop's concern: nothing is reported.
void openBesideProgram(const QString &fileName)
{
    Dialogs::instance().openUrl(QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath(fileName)));
}

void openWebPage()
{
    Dialogs::instance().openUrl(MakerDetails::webPageUrl());
}

void showNavigationChart(MainWindow &main, WindowHost *host)
{
    QAction *item = main.action(QStringLiteral("N810"));
    QWidget *chart = host->show(NavigationChart::Name, [&main, item] {
        // A caption clicks its menu item, which does nothing while the item is disabled.
        auto *c = new NavigationChart([&main](const QString &name) {
            if (QAction *a = main.action(name))
                a->trigger();
        });
        // The item is the receiver, so the connection goes away if the item is deleted first.
        QObject::connect(c, &NavigationChart::closed, item, [item] { item->setChecked(false); });
        return c;
    });
    // A null result from show() leaves the item unchecked; otherwise it stays checked until the
    // chart's closed signal clears it.
    item->setChecked(chart != nullptr);
}

} // namespace

void wireHelpMenus(MainWindow &main, AppContext &context)
{
    auto on = [&main](const char *name, auto handler) {
        QObject::connect(main.action(QString::fromLatin1(name)), &QAction::triggered, &main, handler);
    };
    WindowHost *host = context.host;
    // When no calculator is installed nothing happens: the false result from start() is dropped.
    on("N801", [] { DesktopCalculator::start(); });
    on("N811", [host] {
        host->show(ChangeCalculatorWindow::Name, [] { return new ChangeCalculatorWindow; });
    });
    on("N804", [] { openBesideProgram(HelpDocuments::Manual); });
    on("N805", [] { openBesideProgram(HelpDocuments::Questions); });
    on("N808", [] { openWebPage(); });
    // Contact both opens the web page and shows the contact page.
    on("N807", [&main] {
        openWebPage();
        FormParts::showModal(new InfoDialog(InfoDialog::contact(), &main));
    });
    on("N809", [&main] { FormParts::showModal(new InfoDialog(InfoDialog::about(), &main)); });

    // Checked only while the chart is open.
    main.action(QStringLiteral("N810"))->setCheckable(true);
    on("N810", [&main, host] { showNavigationChart(main, host); });
}
