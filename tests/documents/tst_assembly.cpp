/*
 * Tests for the assembly and split dialogs (RecipeDialog), the StockAssembly engine behind them
 * and the StockOperations entry points. Workshop seeds a shop of four products and the same recipe
 * rows in both recipe tables; Opened builds a dialog of one kind whose whole is picked through the
 * scripted chooser. Each test drives widgets by object name, then reads stock back as "kcsl kcje"
 * through `figures` or compares whole-database snapshots to show that a refused or failed run
 * writes nothing. Several tests also call StockAssembly directly with the same inputs so the
 * engine and the dialog are checked against one message.
 */
#include "assistive_text.h"
#include "database_snapshot.h"
#include "documents/recipe_dialog.h"
#include "documents/recipe_grid.h"
#include "documents/stock_assembly.h"
#include "documents/stock_operations.h"
#include "read_back.h"
#include "stock_dialog_fixture.h"
#include "widget_lookup.h"

#include "common/permission_keys.h"
#include "common/database/stored_figure.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Whole W (stock 0, cost 50.00) made of P (10 at 4.00, coefficient 2) and
// Q (5 at 1.50, coefficient 1), in both recipe tables; V is another whole
// that also uses P.
struct Workshop : StockShop {
    // Row ids of the whole W, its parts P and Q, and the second whole V, in insertion order.
    qint64 w, p, q, v;
    // Products must exist before the recipes, which refer to them by id; P is stored as 10 at
    // 4.00, so its kcje is 40.00.
    Workshop()
    {
        w = product("W", "整灯", "套", "0", "50");
        p = product("P", "灯罩", "个", "10", "4");
        q = product("Q", "灯泡", "个", "5", "1.5");
        v = product("V", "壁灯", "套", "0", "30");
        // The same three rows go into zu and chai, so each table starts with three rows and the
        // two recipe kinds can be edited apart.
        for (const char *table : {"zu", "chai"}) {
            recipe(table, w, p, "2");
            recipe(table, w, q, "1");
            recipe(table, v, p, "3");
        }
    }
    // Working quantity starts at 0; the dialog writes it once a whole is chosen.
    void recipe(const char *table, qint64 whole, qint64 part, const char *xs)
    {
        t.exec(QString("insert into %1 (spid1, spid2, xs, sl) values (?, ?, ?, 0)").arg(table),
               {whole, part, StoredFigure::bind(Money::parse(xs))});
    }
    // The working quantities of a whole's recipe rows, in entry order.
    QStringList working(const RecipeKind &kind, qint64 whole) const
    {
        QStringList out;
        // Ordering by rowid gives entry order, matching the grid's rows.
        QSqlQuery r = Database::exec(t.db(), QString("select sl from %1 where spid1 = ? order by rowid").arg(kind.recipeTable),
                                     {whole});
        while (r.next())
            out << readBack(r.value(0)).toShortString();
        return out;
    }
};

QLineEdit *edit(QWidget *d, const char *name) { return child<QLineEdit>(d, name); }

// Selecting and deleting before typing makes the keys replace the old text; typing by key rather
// than setText lets validators and edit handlers run, as with a user.
void retype(QLineEdit *e, const QString &text)
{
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

// The dialog of `kind` with the whole chosen in the picker.
struct Opened {
    RecipeDialog dialog;
    // A whole of 0 leaves the dialog with nothing chosen; otherwise the id is queued for the
    // chooser and the picker button is clicked, so the whole is chosen the way a user would.
    Opened(Workshop &shop, const RecipeKind &kind, qint64 whole = 0) : dialog(kind, shop.context, nullptr)
    {
        dialog.setChooser(shop.chooser());
        if (whole) {
            shop.picks << whole;
            child<QToolButton>(&dialog, "SpeedButton1")->click();
        }
    }
    // The assembly dialog is named Fzu1 and uses zz-prefixed fields; any other name is taken as
    // the split dialog with cf-prefixed fields.
    QLineEdit *quantity() { return edit(&dialog, qPrintable(dialog.objectName() == "Fzu1" ? "zzsl" : "cfsl")); }
    QLineEdit *coefficient() { return edit(&dialog, qPrintable(dialog.objectName() == "Fzu1" ? "zzxs" : "cfxs")); }
    // Texts of one grid column, top row first.
    QStringList gridColumn(int column) { return columnTexts(dialog.grid()->model(), column); }
};

// A session for a clerk with or without the permission to see stock prices, which the entry points
// require.
Session withPrices(bool granted)
{
    return Session("店员", granted ? QSet<QString>{PermissionKeys::StockPrices} : QSet<QString>{});
}

} // namespace

class TestAssembly : public QObject {
    Q_OBJECT
private slots:
    void assembleAndSplit_data();
    void assembleAndSplit();
    void workingQuantityFollowsTheQuantity();
    void duplicatePartCountsTwiceAndDeleteRemovesOneRow();
    void addPartChecks_data();
    void addPartChecks();
    void confirmChecks();
    void goneProducts();
    void partThatWouldNotMoveWritesNothing_data();
    void partThatWouldNotMoveWritesNothing();
    void partsMoveByTheirId();
    void failureMidwayWritesNothing_data();
    void failureMidwayWritesNothing();
    void figureBeyondMoneyWritesNothing_data();
    void figureBeyondMoneyWritesNothing();
    void resultBeyondTheRangeWritesNothing_data();
    void resultBeyondTheRangeWritesNothing();
    void keys();
    void entryPoints_data();
    void entryPoints();
};

// Worked example for "assemble 3": W gains 3 at 50.00 = 150.00; P loses 3 x 2 = 6, leaving 4 at
// 4.00 = 16.00; Q loses 3 x 1, leaving 2 at 1.50 = 3.00. Assembling 6 drives P to 10 - 12 = -2
// (-8.00), as stock may go below zero; 1.5 leaves Q at 5 - 1.5 = 3.5 (5.25).
void TestAssembly::assembleAndSplit_data()
{
    QTest::addColumn<const RecipeKind *>("kind");
    QTest::addColumn<QString>("start");      // kcsl of W, P, Q
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("expected");   // W, P, Q: kcsl kcje
    QTest::newRow("assemble 3") << &RecipeKind::assembly() << "0 10 5" << "3"
                                << QStringList{"3 150.00", "4 16.00", "2 3.00"};
    QTest::newRow("assemble 6 below zero") << &RecipeKind::assembly() << "0 10 5" << "6"
                                           << QStringList{"6 300.00", "-2 -8.00", "-1 -1.50"};
    QTest::newRow("assemble 1.5") << &RecipeKind::assembly() << "0 10 5" << "1.5"
                                  << QStringList{"1.5 75.00", "7 28.00", "3.5 5.25"};
    // The split row starts from the stock left by assembling 3 and must return W, P and Q to their
    // seeded figures.
    QTest::newRow("split 3 reverses assembling 3") << &RecipeKind::split() << "3 4 2" << "3"
                                                   << QStringList{"0 0.00", "10 40.00", "5 7.50"};
}

void TestAssembly::assembleAndSplit()
{
    QFETCH(const RecipeKind *, kind);
    QFETCH(QString, start);
    QFETCH(QString, quantity);
    QFETCH(QStringList, expected);
    Workshop shop;
    const QStringList s = start.split(' ');
    // kcje is set to kcsl times kcjg so the starting value matches the unit cost, as `product`
    // does.
    shop.t.exec("update sp set kcsl = ?, kcje = ? * kcjg where id = ?", {s[0], s[0], shop.w});
    shop.t.exec("update sp set kcsl = ?, kcje = ? * kcjg where id = ?", {s[1], s[1], shop.p});
    shop.t.exec("update sp set kcsl = ?, kcje = ? * kcjg where id = ?", {s[2], s[2], shop.q});

    Opened o(shop, *kind, shop.w);
    QCOMPARE(o.dialog.objectName(), kind->windowName);
    QCOMPARE(o.dialog.windowTitle(), kind->caption);
    // The fixed size and button captions are part of what each kind must look like.
    QCOMPARE(o.dialog.size(), QSize(732, 473));
    QCOMPARE(child<QPushButton>(&o.dialog, "BitBtn1")->text(), kind->confirmCaption);
    QCOMPARE(child<QPushButton>(&o.dialog, "BitBtn2")->accessibleName(), QString("取消"));
    QCOMPARE(o.dialog.grid()->model()->headerData(5, Qt::Horizontal).toString(), kind->workingTitle);
    // Choosing the whole opened the picker once, with the whole's caption.
    QCOMPARE(shop.pickerCaptions, QStringList{"选择整件"});
    QCOMPARE(edit(&o.dialog, "ppgg1")->text(), QString("整灯"));
    QCOMPARE(o.gridColumn(1), (QStringList{"灯罩", "灯泡"}));

    retype(o.quantity(), quantity);
    child<QPushButton>(&o.dialog, "BitBtn1")->click();

    // No message may be shown on success; if one was, its text becomes the failure note.
    QVERIFY2(shop.dialogs.shown.isEmpty(), qPrintable(shop.dialogs.lastText()));
    QCOMPARE((QStringList{shop.figures(shop.w), shop.figures(shop.p), shop.figures(shop.q)}), expected);
    // V shares P but was not run, so it stays at 0.
    QCOMPARE(shop.figures(shop.v), QString("0 0.00"));
    // Unit costs never change.
    QCOMPARE(shop.row(shop.p).kcjg.toString2(), QString("4.00"));
    // Ready for the next whole; the grid still shows the recipe used, with today's stock.
    QVERIFY(edit(&o.dialog, "txm1")->text().isEmpty());
    QVERIFY(edit(&o.dialog, "ppgg1")->text().isEmpty());
    QCOMPARE(edit(&o.dialog, "kcsl1")->text(), QString("0"));
    QCOMPARE(o.quantity()->text(), QString("1"));
    QCOMPARE(o.gridColumn(3), (QStringList{expected[1].section(' ', 0, 0), expected[2].section(' ', 0, 0)}));
    // changedStock reports that this dialog moved stock, for its caller.
    QVERIFY(o.dialog.changedStock());
}

// The working quantity is quantity times coefficient, shown in column 5 and written to the recipe
// table: 4 x 2 = 8 for P and 4 x 1 = 4 for Q.
void TestAssembly::workingQuantityFollowsTheQuantity()
{
    Workshop shop;
    Opened o(shop, RecipeKind::assembly(), shop.w);
    retype(o.quantity(), "4");
    QCOMPARE(o.gridColumn(5), (QStringList{"8", "4"}));
    QCOMPARE(shop.working(RecipeKind::assembly(), shop.w), (QStringList{"8", "4"}));
    // Another whole takes the quantity entered.
    shop.picks << shop.v;
    child<QToolButton>(&o.dialog, "SpeedButton1")->click();
    QCOMPARE(o.gridColumn(5), QStringList{"12"});
    QCOMPARE(shop.working(RecipeKind::assembly(), shop.v), QStringList{"12"});
    // The split recipes are their own.
    QCOMPARE(shop.working(RecipeKind::split(), shop.v), QStringList{"0"});
    // An emptied quantity reads 1.
    o.quantity()->clear();
    QCOMPARE(o.quantity()->text(), QString("1"));
    QCOMPARE(o.gridColumn(5), QStringList{"3"});
}

// A whole with no recipe rows, so deleting first warns and adding builds its recipe from nothing.
void TestAssembly::duplicatePartCountsTwiceAndDeleteRemovesOneRow()
{
    Workshop shop;
    const qint64 lamp = shop.product("L", "吊灯", "套", "0", "80");
    shop.recipe("zu", shop.v, shop.q, "5");
    Opened o(shop, RecipeKind::assembly(), lamp);
    QCOMPARE(o.dialog.grid()->rowCount(), 0);
    // Nothing to delete yet.
    child<QToolButton>(&o.dialog, "SB2")->click();
    QCOMPARE(shop.dialogs.shown.size(), 1);
    QCOMPARE(shop.dialogs.shown[0].caption, QString("警告"));
    QCOMPARE(shop.dialogs.lastText(), QString("当前无数据，不可删除！"));
    shop.dialogs.clear();

    // P is added twice with different coefficients; each add creates its own row rather than
    // merging.
    for (const char *coefficient : {"1", "1.5"}) {
        retype(edit(&o.dialog, "txm2"), "p");   // codes compare without letter case
        QCOMPARE(edit(&o.dialog, "ppgg2")->text(), QString("灯罩"));
        retype(o.coefficient(), coefficient);
        child<QToolButton>(&o.dialog, "SB1")->click();
    }
    QVERIFY2(shop.dialogs.shown.isEmpty(), qPrintable(shop.dialogs.lastText()));
    QCOMPARE(o.gridColumn(4), (QStringList{"1", "1.5"}));
    // The part fields are ready for the next part.
    QVERIFY(edit(&o.dialog, "txm2")->text().isEmpty());
    QCOMPARE(edit(&o.dialog, "kcsl2")->text(), QString("0"));
    QCOMPARE(o.coefficient()->text(), QString("0"));

    // Quantity 2 takes 2 x 1 + 2 x 1.5 = 5 from P and adds 2 lamps at 80.00 = 160.00.
    retype(o.quantity(), "2");
    child<QPushButton>(&o.dialog, "BitBtn1")->click();
    QCOMPARE(shop.figures(shop.p), QString("5 20.00"));   // 10 - 2 x 1 - 2 x 1.5
    QCOMPARE(shop.figures(lamp), QString("2 160.00"));

    // Deleting removes the selected row of this whole only.
    o.dialog.grid()->setCurrentIndex(o.dialog.grid()->model()->index(1, 0));
    child<QToolButton>(&o.dialog, "SB2")->click();
    QCOMPARE(o.gridColumn(4), QStringList{"1"});
    QCOMPARE(shop.t.scalar("select count(*) from zu where spid1 = ?", {lamp}).toInt(), 1);
    QCOMPARE(shop.t.scalar("select count(*) from zu where spid2 = ?", {shop.p}).toInt(), 3);
    QCOMPARE(shop.t.scalar("select count(*) from chai").toInt(), 3);
}

// Each row names the message expected and the field that must take focus; a lone "." in a quantity
// or coefficient reads as zero.
void TestAssembly::addPartChecks_data()
{
    QTest::addColumn<const RecipeKind *>("kind");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("part");       // code typed as part
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const RecipeKind *zu = &RecipeKind::assembly();
    QTest::newRow("no whole") << zu << false << "1" << "P" << "2" << "组装而成的整件不可为空！" << "txm1";
    QTest::newRow("quantity '.' is zero") << zu << true << "." << "P" << "2" << "组装数量不可为零！" << "zzsl";
    QTest::newRow("unknown part") << zu << true << "1" << "X" << "2" << "组装所需的零件不可为空！" << "txm2";
    QTest::newRow("the whole as part") << zu << true << "1" << "W" << "2" << "零件不可跟整件相同！" << "txm2";
    QTest::newRow("zero coefficient") << zu << true << "1" << "P" << "0.00" << "组装系数不可为零！" << "zzxs";
    const RecipeKind *chai = &RecipeKind::split();
    QTest::newRow("split: no whole") << chai << false << "1" << "P" << "2" << "拆分所需的整件不可为空！" << "txm1";
    QTest::newRow("split: quantity 0") << chai << true << "0" << "P" << "2" << "拆分数量不可为零！" << "cfsl";
    QTest::newRow("split: no part") << chai << true << "1" << "" << "2" << "拆分而成的零件不可为空！" << "txm2";
    QTest::newRow("split: coefficient '.'") << chai << true << "1" << "P" << "." << "拆分系数不可为零！" << "cfxs";
}

void TestAssembly::addPartChecks()
{
    QFETCH(const RecipeKind *, kind);
    QFETCH(bool, whole);
    QFETCH(QString, quantity);
    QFETCH(QString, part);
    QFETCH(QString, coefficient);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Workshop shop;
    // Without a whole the picker is never opened, so the "no whole" check runs first.
    Opened o(shop, *kind, whole ? shop.w : 0);
    o.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&o.dialog));
    retype(o.quantity(), quantity);
    retype(edit(&o.dialog, "txm2"), part);
    retype(o.coefficient(), coefficient);
    // The snapshot is taken after the fields are filled, so only what Enter does is compared.
    const QString before = databaseSnapshot(shop.t);
    // Enter in the coefficient field adds the part, which runs the checks in order.
    QTest::keyClick(o.coefficient(), Qt::Key_Return);
    QCOMPARE(shop.dialogs.texts(), QStringList{message});
    QCOMPARE(shop.dialogs.shown[0].caption, QString("提示"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(databaseSnapshot(shop.t), before);
}

// Three confirm clicks in a row: nothing chosen, a quantity of ".", then a whole with no recipe;
// each gives one message, in that order.
void TestAssembly::confirmChecks()
{
    Workshop shop;
    const qint64 bare = shop.product("B", "台灯", "个", "1", "20");
    Opened o(shop, RecipeKind::assembly());
    QPushButton *confirm = child<QPushButton>(&o.dialog, "BitBtn1");
    confirm->click();
    retype(edit(&o.dialog, "txm1"), "W");
    retype(o.quantity(), ".");
    confirm->click();
    // A whole without recipe rows.
    retype(edit(&o.dialog, "txm1"), "B");
    retype(o.quantity(), "2");
    // Taken after B is entered, so anything written by choosing it is excluded from the
    // comparison.
    const QString chosen = databaseSnapshot(shop.t);
    confirm->click();
    QCOMPARE(shop.dialogs.texts(), (QStringList{"组装而成的整件不可为空！", "组装数量不可为零！", "零件不可为空！"}));
    QCOMPARE(databaseSnapshot(shop.t), chosen);
    QCOMPARE(shop.figures(bare), QString("1 20.00"));
    QVERIFY(!o.dialog.changedStock());
}

void TestAssembly::goneProducts()
{
    Workshop shop;
    // Id 999 names no product; the grid shows a blank code and stock for it but still its working
    // quantity 1 x 4 = 4.
    shop.recipe("zu", shop.w, 999, "4");   // a part whose product was deleted
    Opened o(shop, RecipeKind::assembly(), shop.w);
    QCOMPARE(o.gridColumn(0), (QStringList{"P", "Q", ""}));
    QCOMPARE(o.gridColumn(3), (QStringList{"10", "5", ""}));
    QCOMPARE(o.gridColumn(5), (QStringList{"2", "1", "4"}));
    // Confirming with the default quantity 1 moves W and P (10 - 2 = 8, 32.00) and skips the
    // missing part without creating a product row.
    child<QPushButton>(&o.dialog, "BitBtn1")->click();
    QVERIFY(shop.dialogs.shown.isEmpty());
    QCOMPARE(shop.figures(shop.w), QString("1 50.00"));
    QCOMPARE(shop.figures(shop.p), QString("8 32.00"));
    QCOMPARE(shop.t.count("sp"), 4);

    // The whole deleted after it was chosen: nothing moves.
    retype(edit(&o.dialog, "txm1"), "W");
    shop.t.exec("delete from sp where id = ?", {shop.w});
    const QString before = databaseSnapshot(shop.t);
    child<QPushButton>(&o.dialog, "BitBtn1")->click();
    QCOMPARE(shop.dialogs.texts(), QStringList{RecipeKind::assembly().wholeGoneMessage});
    QCOMPARE(databaseSnapshot(shop.t), before);
}

// Coefficients written straight to the file, beyond what the coefficient field accepts, so the
// working quantity comes out as 0.
void TestAssembly::partThatWouldNotMoveWritesNothing_data()
{
    QTest::addColumn<const RecipeKind *>("kind");
    QTest::addColumn<QString>("part");       // code of the part whose coefficient the file holds
    QTest::addColumn<QString>("xs");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    // Coefficients no one can type, as an old or restored file may hold them.
    QTest::newRow("working quantity rounds to 0") << &RecipeKind::assembly() << "P" << "0.0001" << "0.4"
                                                  << "零件“灯罩”的组装所需数量为0，不可组装！请修改组装系数或组装数量。";
    QTest::newRow("coefficient reads as 0") << &RecipeKind::split() << "Q" << "0.00004" << "2"
                                            << "零件“灯泡”的拆分而成数量为0，不可拆分！请修改拆分系数或拆分数量。";
    QTest::newRow("coefficient 0") << &RecipeKind::split() << "P" << "0" << "1"
                                   << "零件“灯罩”的拆分而成数量为0，不可拆分！请修改拆分系数或拆分数量。";
}

void TestAssembly::partThatWouldNotMoveWritesNothing()
{
    QFETCH(const RecipeKind *, kind);
    QFETCH(QString, part);
    QFETCH(QString, xs);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    Workshop shop;
    // The raw double is bound directly, not through StoredFigure, to hold the value as such a file
    // would.
    shop.t.exec(QString("update %1 set xs = ? where spid1 = ? and spid2 = (select id from sp where txm = ?)")
                    .arg(kind->recipeTable),
                {xs.toDouble(), shop.w, part});
    Opened o(shop, *kind, shop.w);
    o.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&o.dialog));
    retype(o.quantity(), quantity);
    const QString before = databaseSnapshot(shop.t);
    // The engine is run directly first, then through the dialog; both must refuse with the same
    // message and write nothing.
    Failure failure;
    QCOMPARE(StockAssembly(shop.t.db(), *kind).run(shop.w, Money::parse(quantity), &failure),
             StockAssembly::Outcome::PartRefused);
    QCOMPARE(failure.message, message);
    QCOMPARE(databaseSnapshot(shop.t), before);

    child<QPushButton>(&o.dialog, "BitBtn1")->click();
    QCOMPARE(shop.dialogs.texts(), QStringList{message});
    QCOMPARE(shop.dialogs.shown[0].caption, QString("提示"));
    QCOMPARE(databaseSnapshot(shop.t), before);
    // Focus returns to the quantity so the user can change it.
    QCOMPARE(QApplication::focusWidget(), o.quantity());
    // The whole stays chosen, to change the quantity or the recipe.
    QCOMPARE(edit(&o.dialog, "ppgg1")->text(), QString("整灯"));
    QVERIFY(!o.dialog.changedStock());
}

// The twin shares P's code, name and unit; the recipe names P (coefficient 2) and the twin
// (coefficient 1), so quantity 1 leaves P at 8 (32.00) and the twin at 9 (36.00). Matching by code
// would put both moves on one row.
void TestAssembly::partsMoveByTheirId()
{
    Workshop shop;
    // A second row with the part's code, name and unit: the recipe names the first.
    const qint64 twin = shop.product("P", "灯罩", "个", "10", "4");
    shop.t.exec("delete from zu where spid1 = ? and spid2 = ?", {shop.w, shop.q});
    shop.recipe("zu", shop.w, twin, "1");
    Opened o(shop, RecipeKind::assembly(), shop.w);
    child<QPushButton>(&o.dialog, "BitBtn1")->click();
    QCOMPARE(shop.figures(shop.p), QString("8 32.00"));
    QCOMPARE(shop.figures(twin), QString("9 36.00"));
}

void TestAssembly::failureMidwayWritesNothing_data()
{
    QTest::addColumn<const RecipeKind *>("kind");
    QTest::newRow("assembly") << &RecipeKind::assembly();
    QTest::newRow("split") << &RecipeKind::split();
}

void TestAssembly::failureMidwayWritesNothing()
{
    QFETCH(const RecipeKind *, kind);
    Workshop shop;
    // The last part fails, after the whole and the first part were written.
    shop.t.exec(QString("create trigger fail_q before update on sp when new.id = %1 "
                        "begin select raise(abort, 'disk I/O error'); end").arg(shop.q));
    Opened o(shop, *kind, shop.w);
    retype(o.quantity(), "3");
    const QString before = databaseSnapshot(shop.t);
    // The engine run uses quantity 2; the dialog below uses the 3 typed.
    QCOMPARE(StockAssembly(shop.t.db(), *kind).run(shop.w, Money::fromInt(2), nullptr),
             StockAssembly::Outcome::Failed);
    QCOMPARE(databaseSnapshot(shop.t), before);

    child<QPushButton>(&o.dialog, "BitBtn1")->click();
    QCOMPARE(databaseSnapshot(shop.t), before);
    QCOMPARE(shop.dialogs.shown.size(), 1);
    QCOMPARE(shop.dialogs.shown[0].caption, QString("错误"));
    // The dialog shows an error caption but not the database's own text.
    QVERIFY(!shop.dialogs.lastText().contains("disk"));
    // The whole stays chosen, to try again.
    QCOMPARE(edit(&o.dialog, "ppgg1")->text(), QString("整灯"));
    QVERIFY(!o.dialog.changedStock());
}

// Stored figures too large for Money; the refusal names which figure of which product or part.
void TestAssembly::figureBeyondMoneyWritesNothing_data()
{
    QTest::addColumn<const RecipeKind *>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");
    QTest::newRow("whole's stock") << &RecipeKind::assembly() << "update sp set kcsl = 1e15 where txm = 'W'"
                                   << "商品“整灯”的库存数量";
    // Found after the whole was written.
    QTest::newRow("part's stock value") << &RecipeKind::split() << "update sp set kcje = -1e15 where txm = 'P'"
                                        << "商品“灯罩”的库存金额";
    QTest::newRow("part's stock in the recipe") << &RecipeKind::split() << "update sp set kcsl = 9e999 where txm = 'Q'"
                                                << "商品“灯泡”的库存数量";
    QTest::newRow("coefficient") << &RecipeKind::assembly()
                                 << "update zu set xs = 1e308 where spid2 = (select id from sp where txm = 'P')"
                                 << "零件“灯罩”的组装系数";
}

// Only the engine is run; the snapshot shows the whole run rolled back, including writes made
// before the bad figure was found.
void TestAssembly::figureBeyondMoneyWritesNothing()
{
    QFETCH(const RecipeKind *, kind);
    QFETCH(QString, change);
    QFETCH(QString, named);
    Workshop shop;
    shop.t.exec(change);
    const QString before = databaseSnapshot(shop.t);
    Failure failure;
    QCOMPARE(StockAssembly(shop.t.db(), *kind).run(shop.w, Money::fromInt(2), &failure),
             StockAssembly::Outcome::Failed);
    QCOMPARE(failure.message, StoredFigure::refusal(named));
    QCOMPARE(databaseSnapshot(shop.t), before);
}

void TestAssembly::resultBeyondTheRangeWritesNothing_data()
{
    QTest::addColumn<const RecipeKind *>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("adding");   // 新增 a part of coefficient 999999999, else 确定
    QTest::addColumn<QString>("named");
    // 999999999 pieces at 999999999: about 1e18, past Money itself.
    QTest::newRow("whole's stock value") << &RecipeKind::assembly() << "update sp set kcjg = 999999999 where txm = 'W'"
                                         << false << "商品“整灯”的库存金额";
    QTest::newRow("working quantity") << &RecipeKind::assembly()
                                      << "update zu set xs = 999999999 where spid2 = (select id from sp where txm = 'P')"
                                      << false << "零件“灯罩”的组装所需数量";
    // Found after the whole and the first part were written.
    QTest::newRow("last part's stock value") << &RecipeKind::split() << "update sp set kcjg = 999999999 where txm = 'Q'"
                                             << false << "商品“灯泡”的库存金额";
    // Adding Q to V with coefficient 999999999 at quantity 999999999 overflows the working
    // quantity before any row is written.
    QTest::newRow("working quantity of a part added") << &RecipeKind::split() << "" << true
                                                      << "零件“灯泡”的拆分而成数量";
}

void TestAssembly::resultBeyondTheRangeWritesNothing()
{
    QFETCH(const RecipeKind *, kind);
    QFETCH(QString, change);
    QFETCH(bool, adding);
    QFETCH(QString, named);
    Workshop shop;
    if (!change.isEmpty())
        shop.t.exec(change);
    const QString before = databaseSnapshot(shop.t);
    // Quantity 999999999 is used for every row, so each multiplication lands near 1e18.
    const Quantity quantity = Money::fromInt(999999999);
    StockAssembly assembly(shop.t.db(), *kind);
    Failure failure;
    if (adding)
        QVERIFY(!assembly.addPart(shop.v, shop.q, Money::fromInt(999999999), quantity, &failure));
    else
        QCOMPARE(assembly.run(shop.w, quantity, &failure), StockAssembly::Outcome::Failed);
    QCOMPARE(failure.message, StoredFigure::refusal(named));
    QCOMPARE(databaseSnapshot(shop.t), before);
}

// Walks the split dialog by keyboard: Enter in an empty code opens the picker, Enter in a filled
// field moves focus on, and Escape cancels.
void TestAssembly::keys()
{
    Workshop shop;
    Opened o(shop, RecipeKind::split());
    o.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&o.dialog));
    QLineEdit *txm1 = edit(&o.dialog, "txm1");
    QCOMPARE(QApplication::focusWidget(), txm1);
    // Enter in an empty whole opens the picker; closed without a choice, nothing is chosen.
    shop.picks << 0 << shop.v;
    QTest::keyClick(txm1, Qt::Key_Return);
    QVERIFY(edit(&o.dialog, "ppgg1")->text().isEmpty());
    // A name an assistive tool writes into the read-only field chooses
    // nothing: Enter still opens the picker.
    QVERIFY(setTextAccessibly(edit(&o.dialog, "ppgg1"), "灯罩"));
    QTest::keyClick(txm1, Qt::Key_Return);
    QCOMPARE(shop.pickerCaptions, (QStringList{"选择整件", "选择整件"}));
    QCOMPARE(txm1->text(), QString("V"));
    QCOMPARE(edit(&o.dialog, "kcsl1")->text(), QString("0"));
    QTest::keyClick(txm1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), o.quantity());
    // 2.345 is cut to 2.35 when focus leaves; with coefficient 4 the working quantities are 3 x
    // 2.35 = 7.05 for P and 4 x 2.35 = 9.4 for Q.
    retype(o.quantity(), "2.345");
    QTest::keyClick(o.quantity(), Qt::Key_Return);
    QCOMPARE(o.quantity()->text(), QString("2.35"));   // cut when left
    QLineEdit *txm2 = edit(&o.dialog, "txm2");
    QCOMPARE(QApplication::focusWidget(), txm2);
    shop.picks << shop.q;
    QVERIFY(setTextAccessibly(edit(&o.dialog, "ppgg2"), "灯泡"));
    QTest::keyClick(txm2, Qt::Key_Return);
    QCOMPARE(shop.pickerCaptions.last(), QString("选择零件"));
    QCOMPARE(edit(&o.dialog, "ppgg2")->text(), QString("灯泡"));
    QCOMPARE(edit(&o.dialog, "kcsl2")->text(), QString("5"));
    QTest::keyClick(txm2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), o.coefficient());
    // Only digits and one point; an emptied coefficient reads 0.
    retype(o.coefficient(), "-4a.5.");
    QCOMPARE(o.coefficient()->text(), QString("4.5"));
    o.coefficient()->clear();
    QCOMPARE(o.coefficient()->text(), QString("0"));
    retype(o.coefficient(), "4");
    QTest::keyClick(o.coefficient(), Qt::Key_Return);
    QCOMPARE(o.gridColumn(1), (QStringList{"灯罩", "灯泡"}));
    QCOMPARE(o.gridColumn(5), (QStringList{"7.05", "9.4"}));
    QCOMPARE(QApplication::focusWidget(), txm2);
    QTest::keyClick(txm2, Qt::Key_Escape);
    QVERIFY(!o.dialog.isVisible());
    QCOMPARE(o.dialog.result(), int(QDialog::Rejected));
}

void TestAssembly::entryPoints_data()
{
    // Which StockOperations call to make; conversion is opened on P.
    QTest::addColumn<int>("which");   // 0 组装, 1 拆零, 2 换算
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("window");
    QTest::newRow("组装") << 0 << "库存价格未显示，不可组装！" << "Fzu1";
    QTest::newRow("拆零") << 1 << "库存价格未显示，不可拆零！" << "Fchai1";
    QTest::newRow("换算") << 2 << "库存价格未显示，不可换算！" << "Fxgkcfx2";
}

void TestAssembly::entryPoints()
{
    QFETCH(int, which);
    QFETCH(QString, refusal);
    QFETCH(QString, window);
    Workshop shop;
    QWidget list;
    const auto open = [&] {
        switch (which) {
        case 0: return StockOperations::assemble(shop.context, &list);
        case 1: return StockOperations::split(shop.context, &list);
        default: return StockOperations::convert(shop.context, &list, shop.p);
        }
    };
    QString shown;
    // Queued to run once the dialog's modal loop starts; it records the dialog's name and title
    // and cancels it.
    const auto closeIt = [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = modal->objectName() + ' ' + modal->windowTitle();
            static_cast<QDialog *>(modal)->reject();
        }
    };

    // Without price permission each entry point refuses with a warning before any dialog opens, so
    // closeIt finds nothing.
    shop.context.session = withPrices(false);
    QTimer::singleShot(0, closeIt);
    QVERIFY(!open());
    // Lets the queued closeIt run now, so it cannot close the dialog opened in the second half.
    QCoreApplication::processEvents();
    QCOMPARE(shop.dialogs.texts(), QStringList{refusal});
    QCOMPARE(shop.dialogs.shown[0].caption, QString("警告"));
    QVERIFY(shown.isEmpty());

    shop.dialogs.clear();
    shop.context.session = withPrices(true);
    QTimer::singleShot(0, closeIt);
    // With permission the dialog opens and is cancelled, so open returns false and P's stock is
    // unchanged.
    QVERIFY(!open());
    QCOMPARE(shown.section(' ', 0, 0), window);
    QVERIFY(shop.dialogs.shown.isEmpty());
    QCOMPARE(shop.figures(shop.p), QString("10 40.00"));
}

// QTEST_MAIN supplies main and the application; the moc include is needed because TestAssembly is
// declared in this source file.
QTEST_MAIN(TestAssembly)
#include "tst_assembly.moc"
