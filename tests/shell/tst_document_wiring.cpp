/*
 * Walks the document entry forms through a main window whose menus are all wired (Shop). It checks
 * that each kind opens once from its action or toolbar button and that the purchase form sits
 * centred in the work area. It also runs a full purchase: picking the parties and products, then
 * holding, resuming, editing, printing and approving, all checked against the test database.
 * onModal drives the modal pickers and editors. ScriptedDialogs records message boxes and print
 * previews.
 */
#include "common/app_context.h"
#include "common/widgets/window_host.h"
#include "documents/document_entry_form.h"
#include "documents/line_editor_dialog.h"
#include "documents/pending_picker.h"
#include "masterdata/code_list_window.h"
#include "masterdata/partner_picker.h"
#include "masterdata/product_picker.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"
#include "test_database.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

class TestDocumentWiring : public QObject {
    Q_OBJECT
private slots:
    void purchaseOpensOnce();
    void purchaseEndToEnd();
    void eachKindOpensFromItsMenu_data();
    void eachKindOpensFromItsMenu();
    void partiesComeFromTheirPickers();
};

namespace {

// Runs `act` on the modal window that `open` brings up; the main window is
// active again afterwards, as when the user closes a dialog.
template <typename Window>
bool onModal(QWidget *main, const std::function<void()> &open, const std::function<void(Window *)> &act)
{
    // seen is set only if the expected window type came up; any other modal is closed so that
    // open() returns instead of blocking the test.
    bool seen = false;
    // A zero-delay timer fires on the first event-loop pass, which is inside the modal's own loop
    // started by open().
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
        if (w) {
            seen = true;
            act(w);
        } else if (QWidget *other = QApplication::activeModalWidget()) {
            other->close();
        }
    });
    open();
    // Activating the main window again lets the next key clicks reach the form.
    main->activateWindow();
    return QTest::qWaitForWindowActive(main) && seen;
}

// A shop's main window with its menus wired, shown on the screen.
struct Shop {
    TestDatabase t;
    ScriptedDialogs dialogs;
    MainWindow main{QStringLiteral("光明灯饰")};
    // Members are built in declaration order, so t and main exist before context takes t.db() and
    // main.host().
    AppContext context{t.db(), Session(QStringLiteral("系统管理员"), {}), main.host(), &main};

    Shop()
    {
        // wireMenus wires every menu, unlike the help-only wiring used for the smaller windows.
        wireMenus(main, context);
        main.resize(1024, 700);
        main.show();
    }
    bool active()
    {
        // onModal and the key clicks need the main window active first.
        main.activateWindow();
        return QTest::qWaitForWindowActive(&main);
    }
};

// With JXC_GRAB_DIR set, the screens of the walk are saved there to look at.
void grab(QWidget *w, const QString &name)
{
    if (qEnvironmentVariableIsSet("JXC_GRAB_DIR"))
        w->grab().save(qEnvironmentVariable("JXC_GRAB_DIR") + "/" + name + ".png");
}

} // namespace

void TestDocumentWiring::purchaseEndToEnd()
{
    Shop shop;
    TestDatabase &t = shop.t;
    ScriptedDialogs &dialogs = shop.dialogs;
    MainWindow &main = shop.main;
    // One product at jj 12, one employee and one supplier, so each picker's first choice is known.
    t.exec("insert into sp (txm, ppgg, dw, jj) values ('XDD', '吸顶灯 18W', '个', 12)");
    t.exec("insert into yg (xm) values ('张三')");
    t.exec("insert into ghs (mc) values ('光明灯具厂')");
    QVERIFY(shop.active());
    main.action("N301")->trigger();
    auto *form = qobject_cast<DocumentEntryForm *>(main.host()->find("Ftjcgd1"));
    QVERIFY(form);
    auto w = [&](const char *name) { return form->findChild<QWidget *>(name); };
    auto text = [&](const char *name) { return form->findChild<QLineEdit *>(name)->text(); };
    // Opened from the menu, the first key goes to 经办人.
    QTRY_COMPARE(QApplication::focusWidget(), w("jsr"));

    auto pick = [](PartnerPicker *p) { p->frame()->chooseButton()->click(); };
    // Return in the jsr field opens the partner picker, and choosing fills the field with the
    // picked name.
    QVERIFY(onModal<PartnerPicker>(&main, [&] { QTest::keyClick(w("jsr"), Qt::Key_Return); }, pick));
    QCOMPARE(text("jsr"), QString("张三"));
    QVERIFY(onModal<PartnerPicker>(&main, [&] { QTest::keyClick(w("ghs"), Qt::Key_Return); }, pick));
    QCOMPARE(text("ghs"), QString("光明灯具厂"));

    // The product picker opens beside the form and appends a line per choice.
    qobject_cast<QAbstractButton *>(w("SpeedButton3"))->click();
    // The product picker is not modal; it is found through the host by its Kind and stays open
    // beside the form.
    auto *products = qobject_cast<ProductPicker *>(main.host()->find(ProductPicker::Kind));
    QVERIFY(products);
    products->frame()->chooseButton()->click();
    // One choice adds one line at price 12, so the total hjje is 12.
    QCOMPARE(text("hjje"), QString("12"));
    main.host()->bringToFront("Ftjcgd1");   // back to the form, as a click on it does
    // A typed code and quantity add the next line.
    w("txm")->setFocus();
    QTest::keyClicks(w("txm"), "XDD");
    QTest::keyClick(w("txm"), Qt::Key_Return);
    // Return after a code moves focus to the quantity.
    QCOMPARE(QApplication::focusWidget(), w("sl"));
    form->findChild<QLineEdit *>("sl")->selectAll();
    QTest::keyClicks(w("sl"), "2");
    QTest::keyClick(w("sl"), Qt::Key_Return);
    // The second line adds 2 × 12, so the total is 12 + 24 = 36.
    QCOMPARE(text("hjje"), QString("36"));
    grab(&main, "entered");

    // Hold, resume with F6, edit with F12, print with F7, approve with F8.
    QTest::keyClick(w("txm"), Qt::Key_F9);
    const QString held = t.scalar("select dh from cgglz where shbj = '未审核'").toString();
    // On failure, the box texts are printed to show why no row was held.
    QVERIFY2(!held.isEmpty(), qPrintable(dialogs.texts().join("|")));
    // F6 opens the document picker, and choosing loads the held document, so the form shows its
    // number dh.
    QVERIFY(onModal<DocumentPicker>(&main, [&] { QTest::keyClick(w("txm"), Qt::Key_F6); },
                                   [](DocumentPicker *p) { grab(p, "pending"); p->choose(); }));
    QCOMPARE(text("dh"), held);
    // F12 opens the line editor on the current line; save stores the quantity 3, then reject
    // closes the dialog.
    QVERIFY(onModal<LineEditorDialog>(&main, [&] { QTest::keyClick(w("txm"), Qt::Key_F12); }, [](LineEditorDialog *d) {
        d->findChild<QLineEdit *>("sl")->setText("3");
        grab(d, "line_editor");
        d->save();
        d->reject();
    }));
    // The first line went from 1 to 3: 3 × 12 + 2 × 12 = 60.
    QCOMPARE(text("hjje"), QString("60"));
    grab(&main, "resumed");
    // The preview count is read first, so F7 must add exactly one preview, with one row per line.
    const int previews = dialogs.previews.size();
    QTest::keyClick(w("txm"), Qt::Key_F7);
    QCOMPARE(dialogs.previews.size(), previews + 1);
    QCOMPARE(dialogs.previews.last().rows.size(), 2);
    // The spy is set before F8, so only the approval's signal is counted.
    QSignalSpy changed(main.host(), &WindowHost::dataChanged);
    QTest::keyClick(w("txm"), Qt::Key_F8);
    QCOMPARE(t.scalar("select shbj from cgglz where dh = ?", {held}).toString(), QString("已审核"));
    // Open lists hear which tables the approval wrote.
    QCOMPARE(changed.size(), 1);
    // A single dataChanged names every table the approval wrote, in this order.
    QCOMPARE(changed.first().first().toStringList(), (QStringList{"cgglz", "cgglc", "cgfx", "sp", "fkfx"}));
    QCOMPARE(t.scalar("select hjje from cgglz where dh = ?", {held}).toDouble(), 60.0);
    // Stock reaches 5, the two lines' quantities 3 + 2 received.
    QCOMPARE(t.scalar("select kcsl from sp where txm = 'XDD'").toDouble(), 5.0);

    // The product picker goes with its document.
    QPointer<QWidget> picker(products);
    form->close();
    // Closing the form must also delete the product picker and drop it from the host.
    QTRY_VERIFY(!picker);
    QTRY_VERIFY(!main.host()->find(ProductPicker::Kind));
}

void TestDocumentWiring::purchaseOpensOnce()
{
    Shop shop;
    MainWindow &main = shop.main;

    main.action("N301")->trigger();
    auto *form = qobject_cast<DocumentEntryForm *>(main.host()->find("Ftjcgd1"));
    QVERIFY(form);
    QCOMPARE(main.mdiArea()->activeSubWindow()->windowTitle(), QString("新增采购入库单"));
    // Whole, in the middle of the work area.
    const QRect area = main.mdiArea()->viewport()->rect();
    const QRect placed = main.mdiArea()->activeSubWindow()->geometry();
    // The sub-window must fit whole inside the viewport, with its centre within 2 pixels of the
    // viewport's centre to allow for rounding.
    QVERIFY(area.contains(placed));
    QVERIFY(qAbs(placed.center().x() - area.center().x()) <= 2);
    QVERIFY(qAbs(placed.center().y() - area.center().y()) <= 2);
    // Its border is fixed: nothing to maximise.
    QVERIFY(!(main.mdiArea()->activeSubWindow()->windowFlags() & Qt::WindowMaximizeButtonHint));
    // After toolbar SpeedButton4 is clicked, there must still be one sub-window holding the same
    // form.
    main.findChild<QToolButton *>("SpeedButton4")->click();
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(main.host()->find("Ftjcgd1"), form);
    // JXC_GRAB names a single file for this screenshot.
    if (qEnvironmentVariableIsSet("JXC_GRAB"))
        main.grab().save(qEnvironmentVariable("JXC_GRAB"));
    form->close();
    // The host drops the form only after the close is processed, hence the polling.
    QTRY_VERIFY(!main.host()->find("Ftjcgd1"));
}

void TestDocumentWiring::eachKindOpensFromItsMenu_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("button");     // the toolbar button that clicks the action, if any
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("retail") << "N302" << "SpeedButton6" << "Ftjxsd1" << "新增零售出库单";
    QTest::newRow("wholesale") << "N303" << "SpeedButton5" << "Ftjpfd1" << "新增批发出库单";
    QTest::newRow("movement") << "N304" << "" << "Ftjrkd1" << "新增库存异动单";
}

void TestDocumentWiring::eachKindOpensFromItsMenu()
{
    QFETCH(QString, action);
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    Shop shop;
    MainWindow &main = shop.main;
    // An empty button column means the form is opened through the menu action.
    if (button.isEmpty())
        main.action(action)->trigger();
    else
        main.findChild<QToolButton *>(button)->click();
    auto *form = qobject_cast<DocumentEntryForm *>(main.host()->find(window));
    QVERIFY(form);
    QCOMPARE(main.mdiArea()->activeSubWindow()->windowTitle(), caption);
    // Triggering the action again must keep a single sub-window.
    main.action(action)->trigger();
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    form->close();
    QTRY_VERIFY(!main.host()->find(window));
}

void TestDocumentWiring::partiesComeFromTheirPickers()
{
    Shop shop;
    MainWindow &main = shop.main;
    // The customer row carries an address and a phone, both copied into bz when it is picked.
    shop.t.exec("insert into kh (mc, lxdz, lxdh) values ('东方酒店', '长江路8号', '13900001111')");
    shop.t.exec("insert into rklx (lx) values ('报损')");
    QVERIFY(shop.active());

    main.action("N303")->trigger();
    auto *wholesale = qobject_cast<DocumentEntryForm *>(main.host()->find("Ftjpfd1"));
    QVERIFY(wholesale);
    QWidget *kh = wholesale->findChild<QWidget *>("kh");
    QVERIFY(onModal<PartnerPicker>(&main, [&] { QTest::keyClick(kh, Qt::Key_Return); },
                                   [](PartnerPicker *p) { p->frame()->chooseButton()->click(); }));
    QCOMPARE(wholesale->findChild<QLineEdit *>("kh")->text(), QString("东方酒店"));
    // bz is the address and phone joined with nothing between them.
    QCOMPARE(wholesale->findChild<QLineEdit *>("bz")->text(), QString("长江路8号13900001111"));
    wholesale->close();

    main.action("N304")->trigger();
    auto *movement = qobject_cast<DocumentEntryForm *>(main.host()->find("Ftjrkd1"));
    QVERIFY(movement);
    QWidget *lx = movement->findChild<QWidget *>("lx");
    // Return in the lx field opens the Frklx1 code list modally, and choosing copies the entry
    // into the field.
    QVERIFY(onModal<CodeListWindow>(&main, [&] { QTest::keyClick(lx, Qt::Key_Return); }, [](CodeListWindow *w) {
        QCOMPARE(w->objectName(), QString("Frklx1"));
        w->choose();
    }));
    QCOMPARE(movement->findChild<QLineEdit *>("lx")->text(), QString("报损"));
}

QTEST_MAIN(TestDocumentWiring)
#include "tst_document_wiring.moc"
