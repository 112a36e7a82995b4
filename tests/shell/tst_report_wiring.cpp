/*
 * For each 查询 item in the table, triggers the menu on a window wired to a test database. It then
 * finds the list through the host and checks its object name, its caption and whether it starts
 * open. A second trigger must return the same window, and no message box may appear.
 */
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "scripted_dialogs.h"
#include "test_database.h"
#include "wired_main_window.h"

#include <QAction>
#include <QtTest>

// The 查询 menu opens the detail lists, statistics, commission and in/out statistics, one of each.
class TestReportWiring : public QObject {
    Q_OBJECT
private slots:
    void menuItemOpensItsList_data();
    void menuItemOpensItsList();
};

void TestReportWiring::menuItemOpensItsList_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    // True for the detail lists, which open on rows, and false for the statistics lists.
    QTest::addColumn<bool>("open");
    QTest::newRow("N402") << "N402" << "Fcgfx1" << "采购明细表" << true;
    QTest::newRow("N403") << "N403" << "Fcghz1" << "采购统计表" << false;
    QTest::newRow("N406") << "N406" << "Fxsfx1" << "销售明细表" << true;
    QTest::newRow("N407") << "N407" << "Fxshz1" << "销售统计表" << false;
    QTest::newRow("N408") << "N408" << "Fxstj3" << "员工提成表" << false;
    QTest::newRow("N411") << "N411" << "Frkfx1" << "库存异动明细表" << true;
    QTest::newRow("N412") << "N412" << "Frkhz1" << "库存异动统计表" << false;
    QTest::newRow("N415") << "N415" << "Fkctj1" << "商品进销存统计表" << false;
}

void TestReportWiring::menuItemOpensItsList()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(bool, open);
    TestDatabase t;
    ScriptedDialogs dialogs;
    WiredMainWindow wired(t.db());
    MainWindow &main = wired.main;
    main.show();
    main.action(item)->trigger();
    // The host knows each list as "T" plus its object name, for example "TFcgfx1" for N402;
    // qobject_cast yields null if the window is not a ListWindow.
    auto *list = qobject_cast<ListWindow *>(main.host()->find("T" + window));
    QVERIFY(list);
    QCOMPARE(list->objectName(), window);
    QCOMPARE(list->windowTitle(), caption);
    // Detail lists open on today's rows, the others empty until 统计.
    QCOMPARE(list->isOpen(), open);
    main.action(item)->trigger();
    // A second trigger brings back the existing window rather than opening another.
    QCOMPARE(main.host()->find("T" + window), list);
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestReportWiring)
#include "tst_report_wiring.moc"
