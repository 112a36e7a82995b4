/*
 * Builds the MDI frame from static tables. menus() produces every menu action and stores it in
 * m_actions under its objectName; the toolbar buttons and the permission gates then look actions
 * up by those names, so buildMenus must run before buildToolBar and before any applySession.
 * applySession enables items gate by gate from the session's keys, and setLocked disables the
 * frame and its actions, later re-enabling exactly the ones it disabled. closeEvent asks before
 * exiting and offers a backup through m_backup, unless endRun has set m_ending, in which case
 * everything closes without questions.
 */
#include "main_window.h"

#include "common/widgets/dialogs.h"
#include "common/widgets/modal_loop.h"
#include "common/permission_keys.h"
#include "common/session.h"
#include "common/widgets/window_host.h"
#include "toolbar_icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// One menu entry. buildMenus stores its action in m_actions under name, separators included, so
// other code can reach any entry by name.
struct MenuItem {
    const char *name;      // objectName; empty caption = separator
    const char *caption;
};

struct Menu {
    const char *name;
    const char *caption;
    std::vector<MenuItem> items;
};

// Built once, on first use, and kept for the program's life. Item names need not be consecutive
// (N811 sits between N802 and N803). They must be unique, because a repeated name would replace
// the earlier action in m_actions.
const std::vector<Menu> &menus()
{
    static const std::vector<Menu> table = {
        {"N1", "系统", {
            {"N101", "店铺信息"}, {"N102", "操作员与权限"}, {"N103", ""}, {"N104", "清空数据库"},
            {"N105", "备份数据库"}, {"N106", "恢复数据库"}, {"N107", "压缩数据库"}, {"N108", ""},
            {"N109", "暂时离开系统"}, {"N110", "更改我的密码"}, {"N111", "退出"}}},
        {"N2", "基本资料", {
            {"N201", "商品资料"}, {"N202", "厂商资料"}, {"N203", "客户资料"}, {"N204", "员工资料"}}},
        {"N3", "日常业务", {
            {"N301", "采购"}, {"N302", "零售"}, {"N303", "批发"}, {"N304", "库存异动"}}},
        {"N4", "查询统计", {
            {"N401", "采购单据"}, {"N402", "采购明细表"}, {"N403", "采购统计表"}, {"N404", ""},
            {"N405", "销售单据"}, {"N406", "销售明细表"}, {"N407", "销售统计表"}, {"N408", "员工提成表"},
            {"N409", ""}, {"N410", "异动单据"}, {"N411", "异动明细表"}, {"N412", "异动统计表"},
            {"N413", ""}, {"N414", "商品库存明细表"}, {"N415", "商品进销存统计表"}}},
        {"N6", "财务管理", {
            {"N601", "采购应付明细表"}, {"N602", "销售应收明细表"}, {"N603", "采购付款明细表"},
            {"N604", "销售收款明细表"}, {"N605", ""}, {"N606", "其他收支明细表"}}},
        {"N8", "帮助", {
            {"N801", "计算器"}, {"N802", "金额大小写转换"}, {"N811", "找零钱工具"}, {"N803", ""},
            {"N804", "操作说明"}, {"N805", "常见问题"}, {"N810", "显示业务导航图"}, {"N806", ""},
            {"N807", "联系本软件"}, {"N808", "访问进销存软件网站"}, {"N809", "关于本软件"}}},
    };
    return table;
}

struct ToolButton {
    const char *name;
    const char *caption;
    const char *hint;
    // objectName of the menu action the button triggers.
    const char *clicks;
};

const ToolButton toolButtons[] = {
    {"SpeedButton1", "厂商", "厂商资料", "N202"},
    {"SpeedButton2", "客户", "客户资料", "N203"},
    {"SpeedButton3", "商品", "商品资料", "N201"},
    {"SpeedButton4", "采购", "采购开单", "N301"},
    {"SpeedButton5", "批发", "批发开单", "N303"},
    {"SpeedButton6", "零售", "零售开单", "N302"},
    {"SpeedButton7", "库存", "商品库存", "N414"},
};

// Which items each key enables; "any of" rows list several keys.
struct Gate {
    QStringList anyOf;
    QStringList items;
};

// An item listed in no gate, such as N105 to N111 or the help items, is never touched by
// applySession and keeps its enabled state. Each item appears in one row only, so no row overrides
// another.
QList<Gate> gates()
{
    using namespace PermissionKeys;
    return {
        {{System}, {"N101", "N102", "N104"}},
        {{MasterData}, {"N201", "N202", "N203", "N204"}},
        {{PurchaseEntry}, {"N301", "N401"}},
        {{PurchaseQuery}, {"N402", "N403"}},
        {{RetailEntry}, {"N302"}},
        {{WholesaleEntry}, {"N303"}},
        {{RetailEntry, WholesaleEntry}, {"N405"}},
        {{SalesQuery}, {"N406", "N407", "N408"}},
        {{MovementEntry}, {"N304", "N410"}},
        {{MovementQuery}, {"N411", "N412"}},
        {{Finance}, {"N601", "N602", "N603", "N604", "N606"}},
    };
}

} // namespace

MainWindow::MainWindow(const QString &shopName, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Fmain1"));
    setShopName(shopName);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    m_area->setBackground(QColor(0x80, 0x80, 0x80));
    // Closing a window (a picker, a viewer) hands the keyboard back to the one
    // used before it, not to the one opened first.
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    m_host = new WindowHost(m_area);
    buildMenus();
    buildToolBar();
    buildStatusBar();

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::tick);
    m_clock->start();
    // Called once directly, so the clock panel shows the time at once rather than a second later.
    // This needs buildStatusBar to have created panel 1.
    tick();
    // The exit closes every child: never while one of their boxes is up.
    ModalLoop::holdClosesOf(this);
}

MainWindow::~MainWindow()
{
    delete m_host;
}

QString MainWindow::captionFor(const QString &shopName)
{
    // QChar 0x3000 is the full-width ideographic space, which separates the program name from the
    // bracketed shop name.
    return QStringLiteral("进销存软件ravedV2014") + QChar(0x3000) + QStringLiteral("［使用单位：")
        + shopName + QStringLiteral("］");
}

QString MainWindow::clockText(const QDateTime &now)
{
    // A Chinese locale is used whatever the system locale is. dayOfWeek gives 1 for Monday through
    // 7 for Sunday, which dayName takes as is.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    return QStringLiteral("现在时刻：") + now.toString(QStringLiteral("yyyy年MM月dd日 "))
        + chinese.dayName(now.date().dayOfWeek(), QLocale::LongFormat)
        + now.toString(QStringLiteral(" hh时mm分ss秒"));
}

void MainWindow::setShopName(const QString &shopName)
{
    setWindowTitle(captionFor(shopName));
}

QAction *MainWindow::action(const QString &objectName) const
{
    // Returns null for an unknown name. Callers in this file use the result directly, so every
    // name they pass must come from the tables.
    return m_actions.value(objectName);
}

QLabel *MainWindow::statusPanel(int index) const
{
    // Returns null for an index outside 0 to 3.
    return m_panels.value(index);
}

void MainWindow::buildMenus()
{
    for (const Menu &menu : menus()) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(menu.caption));
        m->setObjectName(QString::fromUtf8(menu.name));
        // The menu and its menu-bar action share the name, and the bar action is what m_actions
        // holds, so disabling action("N1") disables the whole menu.
        m->menuAction()->setObjectName(QString::fromUtf8(menu.name));
        m_actions.insert(QString::fromUtf8(menu.name), m->menuAction());
        for (const MenuItem &item : menu.items) {
            const QString caption = QString::fromUtf8(item.caption);
            // A separator is an action too and is stored by name like any item, so setLocked also
            // disables and later restores it.
            QAction *a = caption.isEmpty() ? m->addSeparator() : m->addAction(caption);
            a->setObjectName(QString::fromUtf8(item.name));
            m_actions.insert(a->objectName(), a);
        }
    }
    QAction *contact = menuBar()->addAction(QStringLiteral("联系本软件"));
    contact->setObjectName(QStringLiteral("N7"));
    m_actions.insert(contact->objectName(), contact);
    // N7 has no window of its own: it forwards to the help menu's N807, so both run the same
    // handler, and a disabled N807 makes this do nothing.
    connect(contact, &QAction::triggered, this, [this] { action(QStringLiteral("N807"))->trigger(); });
    QAction *quit = menuBar()->addAction(QStringLiteral("退出软件"));
    quit->setObjectName(QStringLiteral("N9"));
    m_actions.insert(quit->objectName(), quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    // Both exit items go through close(), and so through closeEvent's questions.
    connect(action(QStringLiteral("N111")), &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    // A panel 50 high round the 45-high buttons.
    bar->setFixedHeight(50);
    for (const ToolButton &b : toolButtons) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setText(QString::fromUtf8(b.caption));
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setAccessibleName(QString::fromUtf8(b.caption));
        button->setAutoRaise(true);
        button->setFixedSize(65, 45);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(ToolbarIcons::icon(QString::fromUtf8(b.name)));
        button->setFocusPolicy(Qt::NoFocus);
        // Looked up by name, so buildMenus must already have run.
        QAction *target = action(QString::fromUtf8(b.clicks));
        // trigger() on a disabled action does nothing, as the toolbar must.
        connect(button, &QToolButton::clicked, target, &QAction::trigger);
        bar->addWidget(button);
    }
}

void MainWindow::buildStatusBar()
{
    // Panel 0 shows the operator (applySession) and panel 1 the clock (tick); panels 2 and 3 keep
    // fixed texts.
    const int widths[] = {150, 400, 200, 100};
    const QString texts[] = {QString(), QString(), QStringLiteral("本地单机版"), QStringLiteral("灯饰行业版")};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(texts[i], this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Each panel keeps its width; the room after the last stays empty.
        label->setFixedWidth(widths[i]);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        if (i == 1)
            label->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(label);
        m_panels << label;
    }
}

void MainWindow::tick()
{
    // Panel 1 is the clock created by buildStatusBar; m_clock calls this every 1000 ms.
    m_panels[1]->setText(clockText(QDateTime::currentDateTime()));
}

void MainWindow::applySession(const Session &session)
{
    m_panels[0]->setText(QStringLiteral("操作员：") + session.operatorName());
    for (const Gate &gate : gates()) {
        // A gate is granted when any listed key is held. For the row {RetailEntry,
        // WholesaleEntry}, holding only WholesaleEntry still enables N405. Items are set both
        // ways, so a new session also disables items an earlier session enabled.
        bool granted = false;
        for (const QString &key : gate.anyOf)
            granted = granted || session.has(key);
        for (const QString &item : gate.items)
            action(item)->setEnabled(granted);
    }
}

void MainWindow::setLocked(bool locked)
{
    // Returns early when the state does not change. Without this, a second lock would record the
    // already disabled actions as the state before locking, and unlocking would then leave
    // everything disabled.
    if (locked == m_locked)
        return;
    m_locked = locked;
    // The menu bar, the toolbar, the work area and the status bar; the lock
    // screen is a window of its own and stays usable.
    for (QWidget *part : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!part->isWindow())
            part->setEnabled(!locked);
    // A menu item is pressed through its action, which a disabled menu bar
    // does not stop (assistive technology presses it directly).
    if (locked) {
        // Only the actions enabled at this moment are remembered, so unlocking cannot enable an
        // item that the session's gates had turned off.
        m_enabledBeforeLock.clear();
        for (QAction *a : std::as_const(m_actions)) {
            if (a->isEnabled())
                m_enabledBeforeLock << a;
            a->setEnabled(false);
        }
    } else {
        for (QAction *a : std::as_const(m_enabledBeforeLock))
            a->setEnabled(true);
        m_enabledBeforeLock.clear();
    }
}

void MainWindow::endRun()
{
    m_ending = true;
    // close() reaches closeEvent, which sees m_ending and skips both the questions and the lock
    // check.
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_ending) {
        // No way back: a child that stays open is destroyed with the frame.
        m_area->closeAllSubWindows();
        m_clock->stop();
        event->accept();
        return;
    }
    // Behind the lock screen only its 取消 ends the run (endRun above).
    if (m_locked) {
        event->ignore();
        return;
    }
    Dialogs &d = Dialogs::instance();
    // Cancel keeps the program running with nothing closed.
    if (!d.askOkCancel(this, QStringLiteral("确定要退出本系统吗？"))) {
        event->ignore();
        return;
    }
    // The backup runs only when the user answers yes and a handler has been set. The answer does
    // not stop the exit either way.
    if (d.askYesNo(this, QStringLiteral("退出时需要备份数据吗？")) && m_backup)
        m_backup();
    // Children close first, so an open document can abandon its unsaved lines.
    m_area->closeAllSubWindows();
    // A subwindow that refused to close is still listed, so the exit is abandoned and the main
    // window stays open, even though the backup, if chosen, has already run.
    if (!m_area->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    m_clock->stop();
    event->accept();
}
