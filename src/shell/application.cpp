/*
 * Sets the program up and runs it. setUp() makes Chinese (China) the default locale, installs Qt's
 * own translations when they load, and sets the window icon and the font. run() then starts the
 * Startup sequence, which logs in through LoginDialog, and enters the event loop.
 */
#include "application.h"

#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "login_dialog.h"
#include "startup.h"
#include "stderr_dialogs.h"
#include "toolbar_icons.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void Application::setUp(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    QApplication::setWindowIcon(ToolbarIcons::appIcon());
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(13);
    QApplication::setFont(font);
}

int Application::run(QApplication &app)
{
    setUp(app);
    // Static, so it lives until the program ends, beyond any use Dialogs makes of it.
    static StderrDialogs stderrDialogs;
    // With JXC_DIALOGS set to "stderr", messages go through StderrDialogs instead.
    if (qEnvironmentVariable("JXC_DIALOGS") == QLatin1String("stderr"))
        Dialogs::setInstance(&stderrDialogs);

    int code = 0;
    bool ended = false;
    Startup startup(Database::defaultPath());
    startup.setLogin([](AppContext &context) { return LoginDialog::ask(context.db); });
    QObject::connect(&startup, &Startup::failed, &app, [&](int exitCode) {
        code = exitCode;
        ended = true;
        app.exit(exitCode);
    });
    startup.begin();
    const int loop = app.exec();
    // When Startup failed, the code it failed with is returned; otherwise the loop's own result
    // is.
    return ended ? code : loop;
}
