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
};
