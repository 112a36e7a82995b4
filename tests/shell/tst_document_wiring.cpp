#include "common/app_context.h"
#include "common/window_host.h"
#include "documents/document_entry_form.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"
#include "test_database.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

class TestDocumentWiring : public QObject {
    Q_OBJECT
private slots:
    void purchaseOpensOnce();
};

void TestDocumentWiring::purchaseOpensOnce()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    MainWindow main("光明灯饰");
    AppContext context{t.db(), Session("系统管理员", {}), main.host(), &main};
    wireMenus(main, context);
    main.resize(1024, 700);
    main.show();

    main.action("N301")->trigger();
    auto *form = qobject_cast<DocumentEntryForm *>(main.host()->find("Ftjcgd1"));
    QVERIFY(form);
    QCOMPARE(main.mdiArea()->activeSubWindow()->windowTitle(), QString("新增采购入库单"));
    main.findChild<QToolButton *>("SpeedButton4")->click();
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(main.host()->find("Ftjcgd1"), form);
    if (qEnvironmentVariableIsSet("JXC_GRAB"))
        main.grab().save(qEnvironmentVariable("JXC_GRAB"));
    form->close();
    QTRY_VERIFY(!main.host()->find("Ftjcgd1"));
}

QTEST_MAIN(TestDocumentWiring)
#include "tst_document_wiring.moc"
