#pragma once

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QTimer;
class Session;
class WindowHost;

// The MDI frame: menus, toolbar, status bar with the clock, permission gating
// and the exit questions.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const QString &shopName, QWidget *parent = nullptr);
    ~MainWindow() override;

    static QString captionFor(const QString &shopName);
    static QString clockText(const QDateTime &now);

    QAction *action(const QString &objectName) const;
    QMdiArea *mdiArea() const { return m_area; }
    WindowHost *host() const { return m_host; }
    QLabel *statusPanel(int index) const;

    // Shows the operator and enables the menu items its keys grant.
    void applySession(const Session &session);
    void setShopName(const QString &shopName);
    // Called when the user wants a backup on the way out.
    void setBackupHandler(std::function<void()> handler) { m_backup = std::move(handler); }
    // While the lock screen is up nothing behind it acts: not the menus, the
    // toolbar, the windows of the work area, their keys, nor assistive
    // technology pressing a button or a menu item. Unlocking gives every
    // menu item back the state it had.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // Ends the program without the exit questions: every child window closes
    // first (so it can tidy up), then the main window, which ends the run.
    void endRun();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void tick();

    QMdiArea *m_area = nullptr;
    WindowHost *m_host = nullptr;
    QTimer *m_clock = nullptr;
    QHash<QString, QAction *> m_actions;
    QList<QLabel *> m_panels;
    std::function<void()> m_backup;
    bool m_ending = false;
    bool m_locked = false;
    QList<QAction *> m_enabledBeforeLock;
};
