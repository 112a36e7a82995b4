/*
 * Exercises the business navigation chart, a fixed-size window whose caption links and top picture
 * report a menu item name through a callback given at construction. The standalone tests build the
 * chart directly and record the names it reports. The other tests build a Shop, which is a shown
 * main window wired by wireHelpMenus, and reach the chart through the checkable N810 action. Its
 * checked state follows whether the chart's MDI frame is open. Together they check that a disabled
 * menu item silences its captions, that N810 reuses an open chart, and that the frame stays
 * centred until it is moved by hand.
 */
#include "common/app_context.h"
#include "common/permission_keys.h"
#include "common/widgets/window_host.h"
#include "scripted_dialogs.h"
#include "shell/chart_link.h"
#include "shell/help_menus.h"
#include "shell/main_window.h"
#include "shell/navigation_chart.h"
#include "widget_lookup.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

class TestNavigationChart : public QObject {
    Q_OBJECT
private slots:
    void linksClickTheirMenuItems_data();
    void linksClickTheirMenuItems();
    void captionsAndHover();
    void disabledItemMakesItsCaptionDoNothing();
    void chartFollowsItsMenuItem();
    void staysCentredUntilMoved();
};

namespace {

// A main window with the help menu wired and the given rights.
struct Shop {
    // The session is applied before wireHelpMenus connects the items, so the rights given in keys
    // are already in force when the chart's links are first clicked.
    explicit Shop(const QSet<QString> &keys)
    {
        main.applySession(Session("店员", keys));
        context.host = main.host();
        context.mainWindow = &main;
        wireHelpMenus(main, context);
        // The 1280 by 800 size is the baseline that staysCentredUntilMoved resizes away from and
        // back to.
        main.resize(1280, 800);
        main.show();
    }
    // Looks the chart up by object name in the main window's host, so it returns null once the
    // chart has been closed and deleted, which chartFollowsItsMenuItem relies on.
    NavigationChart *chart() const { return qobject_cast<NavigationChart *>(main.host()->find("Fdaohang1")); }
    // Takes the chart's parent to be its MDI frame; with no chart open chart() is null, so this is
    // only called after N810 has been triggered.
    QMdiSubWindow *chartFrame() const { return qobject_cast<QMdiSubWindow *>(chart()->parentWidget()); }

    // Members are built in declaration order, so the scripted dialogs exist before the main window
    // is built and outlive it on destruction.
    ScriptedDialogs dialogs;
    MainWindow main{"光明灯饰"};
    AppContext context;
};

// A session built from every key that PermissionKeys::all lists, so no menu item is disabled for
// rights.
QSet<QString> allKeys()
{
    const QStringList keys = PermissionKeys::all();
    return QSet<QString>(keys.begin(), keys.end());
}

} // namespace

// Each row pairs a widget object name in the chart with the menu item it must report. The links
// ending in 2 repeat the targets of the first five, and wz and Image1 both report N808.
void TestNavigationChart::linksClickTheirMenuItems_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("item");
    const QList<QPair<const char *, const char *>> rows = {
        {"cg", "N301"}, {"xs", "N302"}, {"pf", "N303"}, {"bd", "N304"}, {"kc", "N414"},
        {"ghs", "N202"}, {"kh", "N203"}, {"sp", "N201"}, {"help", "N804"}, {"wd", "N805"}, {"wz", "N808"},
        {"cg2", "N301"}, {"xs2", "N302"}, {"pf2", "N303"}, {"bd2", "N304"}, {"kc2", "N414"},
        {"Image1", "N808"}};
    for (const auto &[link, item] : rows)
        QTest::newRow(link) << QString(link) << QString(item);
}

// The chart only records the reported names, so no menu or main window is involved; each link must
// report its item exactly once.
void TestNavigationChart::linksClickTheirMenuItems()
{
    QFETCH(QString, link);
    QFETCH(QString, item);
    QStringList clicked;
    NavigationChart chart([&](const QString &name) { clicked << name; });
    chart.show();
    QWidget *w = chart.findChild<QWidget *>(link);
    QVERIFY(w);
    QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
    // The top picture answers a double click only; the links a single click.
    if (link == "Image1") {
        QCOMPARE(w->toolTip(), QString("双点图片，打开官方网站"));
        QTest::mouseClick(w, Qt::LeftButton);
        QVERIFY(clicked.isEmpty());
        // The single click before this must have reported nothing, so the one recorded name comes
        // from the double click.
        QTest::mouseDClick(w, Qt::LeftButton);
    } else {
        // A right click must report nothing, so only the left button leads anywhere.
        QTest::mouseClick(w, Qt::RightButton);
        QVERIFY(clicked.isEmpty());
        QTest::mouseClick(w, Qt::LeftButton);
    }
    QCOMPARE(clicked, QStringList{item});
    // Inside the chart, not hidden under another link or outside the window.
    QVERIFY(chart.rect().contains(w->geometry()));
    // childAt at the link's centre returning the link itself shows that no sibling covers it
    // there.
    QCOMPARE(chart.childAt(w->geometry().center()), w);
}

// Checks the eleven links that carry a caption: text and accessible name, a width that fits the
// caption, and a text colour that turns to (0, 128, 0) while hovered and returns to the palette's
// WindowText colour on leave.
void TestNavigationChart::captionsAndHover()
{
    NavigationChart chart([](const QString &) {});
    QCOMPARE(chart.objectName(), QString("Fdaohang1"));
    QCOMPARE(chart.windowTitle(), QString("业务导航图"));
    QCOMPARE(chart.size(), QSize(710, 468));
    const QMap<QString, QString> captions = {
        {"cg", "采购开单"}, {"xs", "零售开单"}, {"pf", "批发开单"}, {"bd", "异动开单"}, {"kc", "商品库存查询"},
        {"ghs", "△厂商"}, {"kh", "△客户"}, {"sp", "△商品"}, {"help", "△帮助"}, {"wd", "△问答"}, {"wz", "△网站"}};
    const QColor plain = QApplication::palette().color(QPalette::WindowText);
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        auto *link = chart.findChild<ChartLink *>(it.key());
        QVERIFY2(link, qPrintable(it.key()));
        QCOMPARE(link->text(), it.value());
        QCOMPARE(link->accessibleName(), it.value());
        // The whole caption shows.
        QVERIFY2(link->width() >= link->sizeHint().width(), qPrintable(it.key()));
        QCOMPARE(link->palette().color(QPalette::WindowText), plain);
        // Enter and Leave are sent straight to the link rather than by moving the pointer, so the
        // result does not depend on where the real mouse is.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(link, &enter);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QCOMPARE(link->palette().color(QPalette::WindowText), plain);
    }
    // The second retail link carries no caption of its own in this check, only an accessible name
    // that matches its twin xs.
    QCOMPARE(child<ChartLink>(&chart, "xs2")->accessibleName(), QString("零售开单"));
    QCOMPARE(child<QLabel>(&chart, "Label1")->text(), QString("Build 2014.01.12"));
}

// With only WholesaleEntry granted, the test expects N302 to be disabled and N303 to be enabled,
// and counts how often each fires.
void TestNavigationChart::disabledItemMakesItsCaptionDoNothing()
{
    Shop shop({PermissionKeys::WholesaleEntry});
    QMap<QString, int> triggered;
    for (const char *item : {"N302", "N303"})
        connect(shop.main.action(item), &QAction::triggered, [&triggered, item] { ++triggered[item]; });
    shop.main.action("N810")->trigger();
    NavigationChart *chart = shop.chart();
    QVERIFY(chart);
    // Three clicks: two on the retail links, which fire nothing, and one on pf, which fires N303
    // once.
    for (const char *link : {"xs", "xs2", "pf"})
        QTest::mouseClick(chart->findChild<QWidget *>(link), Qt::LeftButton);
    QCOMPARE(triggered.value("N302"), 0);
    QCOMPARE(triggered.value("N303"), 1);
    // A caption leads where its menu item does: here the web page.
    QTest::mouseClick(chart->findChild<QWidget *>("wz"), Qt::LeftButton);
    // The wz caption must end in exactly one scripted URL open and no message box.
    QCOMPARE(shop.dialogs.openedUrls, QList<QUrl>{QUrl("https://example.com/jxc")});
    QVERIFY(shop.dialogs.shown.isEmpty());
}

// N810 is checkable and opens the chart. Choosing it again while the chart is open keeps a single
// subwindow and leaves it checked. Closing the frame unchecks it and deletes the chart.
void TestNavigationChart::chartFollowsItsMenuItem()
{
    Shop shop(allKeys());
    QAction *item = shop.main.action("N810");
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    item->trigger();
    // QPointer lets the test see the chart being deleted after its frame closes.
    QPointer<NavigationChart> first = shop.chart();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(item->isChecked());
    // Chosen again while open: the same chart, still checked.
    item->trigger();
    QCOMPARE(shop.chart(), first.data());
    QCOMPARE(shop.main.mdiArea()->subWindowList().size(), 1);
    QVERIFY(item->isChecked());

    QVERIFY(shop.chartFrame()->close());
    QVERIFY(!item->isChecked());
    // The chart is not yet gone when close returns, so QTRY waits for the deletion.
    QTRY_VERIFY(first.isNull());
    QVERIFY(!shop.chart());

    item->trigger();
    QVERIFY(shop.chart());
    QVERIFY(shop.chart()->isVisible());
    QVERIFY(item->isChecked());
    QCOMPARE(shop.main.mdiArea()->subWindowList().size(), 1);
    // Closing the main window closes the chart too.
    shop.dialogs.answers << true << false;
    QVERIFY(shop.main.close());
    QVERIFY(!item->isChecked());
}

void TestNavigationChart::staysCentredUntilMoved()
{
    Shop shop(allKeys());
    shop.main.action("N810")->trigger();
    QMdiSubWindow *frame = shop.chartFrame();
    QWidget *area = frame->parentWidget();
    // The centred origin is half the spare room on each axis, clamped at zero. For example, an
    // area 1000 wide with a frame 700 wide gives x = 150; an area narrower than the frame gives 0.
    auto centred = [&] {
        return frame->pos() == QPoint(std::max(0, (area->width() - frame->width()) / 2),
                                      std::max(0, (area->height() - frame->height()) / 2));
    };
    QVERIFY(centred());
    // The frame grows (maximised after the chart opened): the chart follows.
    shop.main.resize(1400, 900);
    QTRY_VERIFY(centred());
    // After a manual move, later resizes must leave the frame where the user put it.
    frame->move(5, 5);
    const QSize before = area->size();
    shop.main.resize(1280, 800);
    // Waits until the area has really changed size; otherwise the position check below would pass
    // without any resize having happened.
    QTRY_VERIFY(area->size() != before);
    QCOMPARE(frame->pos(), QPoint(5, 5));
    // Only when JXC_GRAB_DIR is set does the test re-centre the frame and save screenshots of the
    // main window and the chart into that directory.
    if (qEnvironmentVariableIsSet("JXC_GRAB_DIR")) {
        const QString dir = qEnvironmentVariable("JXC_GRAB_DIR");
        frame->move((area->width() - frame->width()) / 2, (area->height() - frame->height()) / 2);
        shop.main.grab().save(dir + "/main_with_chart.png");
        shop.chart()->grab().save(dir + "/chart.png");
    }
}

QTEST_MAIN(TestNavigationChart)
#include "tst_navigation_chart.moc"
