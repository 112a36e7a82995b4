#pragma once

#include "common/app_context.h"
#include "shop_lock.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class MainWindow;
class SplashWindow;

// Start-up in the shop's order: splash, a second's pause, the database, the
// main window, the login, then the main window maximized. Any failure to reach
// the shop database ends the run with the error box and a non-zero status; so
// does a shop another copy of the program is working (one copy per shop: two
// would take each other's staged lines and numbers), and a writable shop whose
// lock cannot be taken. A copy that cannot write the shop starts without the
// lock: it takes nothing from anyone, so it keeps no owner out.
class Startup : public QObject {
    Q_OBJECT
public:
    static inline const QString DatabaseLost = QStringLiteral("数据库文件丢失，软件无法运行，请重新复制本软件！");
    // Another program (the sqlite3 shell, say) held the file's lock longer
    // than the busy timeout: not a lost file, which a clerk might "repair" by
    // copying a fresh one over the shop.
    static inline const QString DatabaseBusy = QStringLiteral(
        "数据库正被其他程序使用，软件无法启动！请关闭正在使用数据库文件的其他程序后，再启动本软件。");
    static inline const QString AnotherCopyRunning = QStringLiteral(
        "另一个进销存软件正在使用本店的数据库，不能同时运行两个！请先关闭已经打开的进销存软件，再启动本软件。");
    // A shop that can be written but not locked (a disk whose file system
    // keeps no locks): a second copy might work it unseen.
    static QString lockUnavailable(const QString &shopFile)
    {
        return QStringLiteral("无法锁定本店的数据库文件%1，软件无法启动！请把本软件复制到本机磁盘上的文件夹后，再启动本软件。")
            .arg(shopFile);
    }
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
    void fail(const QString &message);
    // The shop did not open: busy under another program's lock, or lost.
    void failOpening(const QString &driverText);

    QString m_path;
    // Let go of after the destructor closed the database: closing its
    // descriptor while SQLite has the file open would drop SQLite's locks.
    ShopLock m_lock;
    Login m_login;
    int m_splashDelay = 1000;
    SplashWindow *m_splash = nullptr;
    MainWindow *m_main = nullptr;
    AppContext m_context;
};
