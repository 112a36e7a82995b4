// Start-up beyond the splash: the program's start-up (Application's set-up,
// Startup opening and checking the shop, the main window) up to the login
// dialog shown, in a new process, on the ten-year shop. The splash's 1000 ms
// pause is set to 0 in the probe, so the time measured is what start-up adds
// to it; what the user sees is unchanged.
#include "bench_startup.h"
#include "bench_summary.h"
#include "shop_generator.h"

#include "shell/application.h"
#include "shell/login_dialog.h"
#include "shell/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QWindow>
#include <cstdio>

namespace BenchStartup {

int probe(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    QApplication app(argc, argv);
    Application::setUp(app);
    Startup startup(QString::fromLocal8Bit(argv[2]));
    startup.setSplashDelay(0);
    startup.setLogin([](AppContext &context) -> std::optional<QString> {
        // LoginDialog::ask, stopped once the dialog is on screen.
        LoginDialog dialog(context.db);
        if (!dialog.loadOperators())
            return std::nullopt;
        dialog.show();
        while (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        fputs("login shown\n", stdout);
        fflush(stdout);
        return std::nullopt;
    });
    QObject::connect(&startup, &Startup::failed, &app, [&app](int code) { app.exit(code); });
    startup.begin();
    return app.exec();
}

} // namespace BenchStartup

namespace {

constexpr double BeyondSplashMs = 300;

void toLogin(benchmark::State &state)
{
    const QString shop = BenchShop::path();
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QProcess process;
        process.start(self, {QString::fromLatin1(BenchStartup::ProbeFlag), shop});
        while (!process.canReadLine() && process.waitForReadyRead(10000)) {
        }
        state.PauseTiming();
        if (process.readLine().trimmed() != "login shown")
            state.SkipWithError("the login dialog did not show");
        process.waitForFinished(10000);
        state.ResumeTiming();
    }
}

const bool registered = [] {
    BenchSummary::wallClock("startup/to_login", toLogin, 10);
    BenchSummary::ceiling("start-up to the login, beyond the splash", "startup/to_login", BeyondSplashMs);
    return true;
}();

} // namespace
