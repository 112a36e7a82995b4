#pragma once

#include "common/app_context.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class MainWindow;
class SplashWindow;

// Start-up in the shop's order: splash, a second's pause, the database, the
// main window, the login, then the main window maximized. Any failure to reach
// the shop database ends the run with the error box and a non-zero status.
class Startup : public QObject {
    Q_OBJECT
public:
    static inline const QString DatabaseLost = QStringLiteral("数据库文件丢失，软件无法运行，请重新复制本软件！");
    static inline const QString ReadOnlyDatabase = QStringLiteral(
        "数据库文件是只读的，本软件只能查看数据，不能保存！"
        "请取消数据库文件及其所在文件夹的只读属性，或把本软件复制到可以写入的文件夹后再运行。");
    static inline const QString ConnectionName = QStringLiteral("jxc");

    // Who logs in: the chosen operator's name, or nothing when the user gave up.
    using Login = std::function<std::optional<QString>(AppContext &)>;

    explicit Startup(QString databasePath, QObject *parent = nullptr);
    ~Startup() override;

    void setLogin(Login login) { m_login = std::move(login); }
    void setSplashDelay(int ms) { m_splashDelay = ms; }

    // Shows the splash and schedules the rest; the event loop must run.
    void begin();
    MainWindow *mainWindow() const { return m_main; }
    AppContext &context() { return m_context; }

signals:
    // The run is over before the main window came up (code 0: the user quit).
    void failed(int exitCode);
    void ready();

private:
    void proceed();
    void fail();

    QString m_path;
    Login m_login;
    int m_splashDelay = 1000;
    SplashWindow *m_splash = nullptr;
    MainWindow *m_main = nullptr;
    AppContext m_context;
};
