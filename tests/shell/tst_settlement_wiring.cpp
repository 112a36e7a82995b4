/*
 * Triggers each of five finance menu items twice on a wired window, then collects the object names
 * of all MDI subwindows. Exactly five distinct names mean one list per item and no duplicate from
 * the repeat.
 */
#include "common/app_context.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"
#include "test_database.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

// The finance menu's items open their settlement lists, one of each.
class TestSettlementWiring : public QObject {
    Q_OBJECT
private slots:
    void menuOpensOneListEach();
};

void TestSettlementWiring::menuOpensOneListEach()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    MainWindow main("店");
    AppContext context{t.db(), Session("系统管理员", {}), main.host(), &main};
    wireMenus(main, context);
    for (const char *item : {"N601", "N602", "N603", "N604", "N606"}) {
        main.action(item)->trigger();
        // The repeat would add a second subwindow if an item did not reuse its open list.
        main.action(item)->trigger();
    }
    QStringList names;
    for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
        names << sub->widget()->objectName();
    // Sorting makes the comparison independent of the order in which subwindows are listed.
    names.sort();
    QCOMPARE(names, (QStringList{"Ffkfx1", "Fskfx1", "Fszfx1", "Fyffx1", "Fysfx1"}));
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestSettlementWiring)
#include "tst_settlement_wiring.moc"
