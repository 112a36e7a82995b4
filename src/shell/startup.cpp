#include "startup.h"

#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "common/lists/excel_export.h"
#include "common/database/shop_record.h"
#include "main_window.h"
#include "menu_wiring.h"
#include "splash_window.h"

#include <QApplication>
#include <QTimer>

Startup::Startup(QString databasePath, QObject *parent)
    : QObject(parent), m_path(std::move(databasePath))
{
}

Startup::~Startup()
{
    delete m_splash;
    delete m_main;
    m_context.db = QSqlDatabase();
    Database::close(ConnectionName);
}

void Startup::begin()
{
    m_splash = new SplashWindow;
    m_splash->show();
    m_splash->repaint();
    QTimer::singleShot(m_splashDelay, this, &Startup::proceed);
}

void Startup::fail(const QString &message)
{
    delete m_splash;
    m_splash = nullptr;
    delete m_main;
    m_main = nullptr;
    Dialogs::instance().error(nullptr, message);
    emit failed(1);
}

void Startup::failOpening(const QString &driverText)
{
    AppLog::write(driverText);
    fail(Failure::meansBusy(driverText) ? DatabaseBusy : DatabaseLost);
}

void Startup::proceed()
{
    QApplication::setApplicationName(QStringLiteral("进销存软件raved"));
    QString lockError;
    const ShopLock::State lock = m_lock.take(m_path, &lockError);
    if (lock == ShopLock::State::TakenByAnotherCopy) {
        fail(AnotherCopyRunning);
        return;
    }
    // Not a copy of this program: another program holds a read lock on the
    // shop, told as another program's transaction is.
    if (lock == ShopLock::State::HeldByAnotherProgram) {
        AppLog::write(lockError);
        fail(DatabaseBusy);
        return;
    }
    QString error;
    if (!Database::open(m_path, ConnectionName, &error)) {
        failOpening(error);
        return;
    }
    m_context.db = QSqlDatabase::database(ConnectionName);
    ShopRecord shop;
    try {
        shop = ShopRecord::load(m_context.db);
    } catch (const DbError &e) {
        failOpening(e.message());
        return;
    }
    const bool readOnly = Database::isReadOnly(m_context.db);
    // A copy that cannot write takes nothing from anyone: it keeps no one out.
    if (readOnly)
        m_lock.unlock();
    if (lock == ShopLock::State::Unavailable) {
        AppLog::write(lockError);
        if (!readOnly) {
            fail(lockUnavailable(m_lock.file()));
            return;
        }
    }
    // Workbooks exported in an earlier run are closed by now (never those of
    // the copy that holds the shop: it stopped above).
    ExcelExport::clearExportFolder();
    m_main = new MainWindow(shop.mczc);
    m_context.host = m_main->host();
    m_context.mainWindow = m_main;

    m_splash->hide();
    delete m_splash;
    m_splash = nullptr;

    // Said before the login, not at the first save that fails.
    if (readOnly)
        Dialogs::instance().warning(nullptr, ReadOnlyDatabase);

    const std::optional<QString> who = m_login ? m_login(m_context) : std::nullopt;
    if (!who) {
        delete m_main;
        m_main = nullptr;
        emit failed(0);
        return;
    }
    try {
        m_context.session = Session::load(m_context.db, *who);
    } catch (const DbError &e) {
        failOpening(e.message());
        return;
    }
    m_main->applySession(m_context.session);
    wireMenus(*m_main, m_context);
    m_main->showMaximized();
    // The program opens on its navigation chart.
    m_main->action(QStringLiteral("N810"))->trigger();
    emit ready();
}
