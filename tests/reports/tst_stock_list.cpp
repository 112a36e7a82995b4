// The stock detail list: by category with its totals, the stock-price right
// over columns, totals and printouts, zeroing of the shown rows in one
// transaction, the stock dialogs it opens, and re-querying its own rows.
#include "category_click.h"
#include "common/colors.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/permission_keys.h"
#include "common/lists/query_dialog.h"
#include "common/widgets/window_host.h"
#include "database_snapshot.h"
#include "documents/stock_zeroing.h"
#include "documents/unit_conversion.h"
#include "masterdata/category_tree.h"
#include "masterdata/product_list.h"
#include "read_back.h"
#include "reports/stock_list.h"
#include "cursor_during_writes.h"
#include "printed_rows.h"
#include "scripted_dialogs.h"
#include "test_database.h"
#include "widget_lookup.h"
#include "wired_main_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Builds a clerk's session whose keys hold the stock-price right, the zeroing right, both or
// neither. Shop::context and menuOpensOneList take their rights from here, so each test picks an
// operator with two flags.
Session operatorWith(bool prices, bool zeroing)
{
    QSet<QString> keys;
    // Without StockPrices, the tests below expect kcjg and kcje to be left out of the list's
    // model, totals, export and rows read for printing.
    if (prices)
        keys << PermissionKeys::StockPrices;
    // The zeroing right is checked before any other refusal: zeroingRefusals expects the no-right
    // message even for a closed or empty list.
    if (zeroing)
        keys << PermissionKeys::StockZeroing;
    return Session(QStringLiteral("店员"), keys);
}

// Two categories; one product below zero and one at zero.
struct Shop {
    // Members are built in declaration order, so area exists before host takes its address. They
    // are destroyed in reverse, so host goes first.
    TestDatabase t;
    // Collects every message and preview raised while the shop lives. Tests queue answers into it
    // before a question box appears.
    ScriptedDialogs dialogs;
    QMdiArea area;
    WindowHost host{&area};

    Shop()
    {
        // The shop name that opens the printed title, as printsWithAndWithoutPrices expects.
        t.exec("UPDATE danwei SET mcdy = '古镇灯饰城'");
        // The layout test expects the category tree to show the two categories in this order.
        t.exec("INSERT INTO lb (lb) VALUES ('吸顶灯'), ('台灯')");
        // Worked totals: kcsl 3 − 2 + 4 + 0 = 5 and kcje 9.99 − 120 + 80 + 0 = −30.01. For 吸顶灯
        // alone they are 1 and −110.01. X1 and T2 share nothing below zero; X2 is the only
        // negative stock, T2 the only one at zero.
        t.exec("INSERT INTO sp (lb, txm, ppgg, dw, xjpf, xjls, kcsl, kcjg, kcje) VALUES "
               "('吸顶灯', 'X1', '圆形吸顶灯', '个', 80, 99.5, 3, 3.33, 9.99),"
               "('吸顶灯', 'X2', '方形吸顶灯', '套', 90, 120, -2, 60, -120),"
               "('台灯', 'T1', '护眼台灯', '个', 35, 45, 4, 20, 80),"
               "('台灯', 'T2', '长臂台灯', '个', 50, 65, 0, 12.5, 0)");
    }
    AppContext context(bool prices, bool zeroing)
    {
        // Each call makes a new session, so two windows in one shop can hold different rights.
        return AppContext{t.db(), operatorWith(prices, zeroing), &host, nullptr};
    }
    // "kcsl kcjg kcje" of every product, by code.
    QStringList figures() const
    {
        QStringList out;
        // Ordered by code, so the expected lists compare as plain strings.
        QSqlQuery q = Database::exec(t.db(), "select txm, kcsl, kcjg, kcje from sp order by txm");
        // The read-back shortens what is shown but not what is stored: a kcjg stored as 3.33333
        // reads here as 3.3333.
        while (q.next())
            out << q.value(0).toString() + ' ' + readBack(q.value(1)).toShortString() + ' '
                       + readBack(q.value(2)).toShortString() + ' '
                       + readBack(q.value(3)).toShortString();
        return out;
    }
};

QStringList column(const ListWindow &list, const QString &field)
{
    // Compares the texts the model shows, so the sorting and rounding checks see displayed values
    // rather than stored ones.
    return columnTexts(list.grid()->model(), list.grid()->columnOf(field));
}

// 查询 in the product query dialog, as the stock list opens it.
void query(ListWindow &list, const QString &name, int stock)
{
    // SB77 opens the query dialog as a child of the list named Fcxsp1. The wait covers a dialog
    // that becomes visible only after events are processed.
    child<QToolButton>(&list, "SB77")->click();
    auto *dialog = list.findChild<QueryDialog *>("Fcxsp1");
    // A failing QVERIFY returns from this helper only; the calling test goes on and fails on its
    // own checks.
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    child<QLineEdit>(dialog, "Edit3")->setText(name);
    // The tests pass 3 for stock below zero, and 0 together with a name no product has to get an
    // empty list.
    child<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(stock);
    child<QPushButton>(dialog, "BitBtn1")->click();
}

QAction *menuItem(ListWindow &list, const char *name)
{
    // N1 is the priced print and N2 the plain one, as printsWithAndWithoutPrices uses them. A
    // button without a menu gives null.
    QMenu *menu = child<QToolButton>(&list, "SB88")->menu();
    return menu ? child<QAction>(menu, name) : nullptr;
}

QStringList texts(const QList<ReportItem> &items)
{
    // Flattens a report band to its texts so that a whole band compares in one QCOMPARE.
    QStringList out;
    for (const ReportItem &item : items)
        out << item.text;
    return out;
}

QString red(const ListWindow &list, int row)
{
    // Only the first column's foreground is read. A row reads as "red" or empty, so several rows
    // compare as one string list.
    const QModelIndex index = list.grid()->model()->index(row, 0);
    return index.data(Qt::ForegroundRole).value<QColor>() == Colors::red() ? "red" : "";
}

} // namespace

// Every slot builds its own Shop, so no database, window or queued answer carries from one test
// into the next.
class TestStockList : public QObject {
    Q_OBJECT
private slots:
    void layoutRowsColoursAndTotals();
    void priceRightHidesCostsAfterEveryLoad_data();
    void priceRightHidesCostsAfterEveryLoad();
    void printsWithAndWithoutPrices();
    void zeroingRuleKeepsUnitCostsAsStored();
    void zeroingOneCategoryKeepsUnitCosts();
    void zeroedShortStockStaysInView();
    void zeroingRefusals_data();
    void zeroingRefusals();
    void failureMidZeroingChangesNothing();
    void stockDialogsAfterTheListsChecks_data();
    void stockDialogsAfterTheListsChecks();
    void writesElsewhereRequeryTheListsOwnRows();
    void menuOpensOneList();
};

void TestStockList::layoutRowsColoursAndTotals()
{
    Shop shop;
    ListWindow list(StockList::spec(), shop.context(true, true));
    // The list is sized and shown so that button and grid positions hold real coordinates.
    list.resize(list.sizeHint());
    list.show();
    QCOMPARE(list.objectName(), QString("Fkcfx1"));
    QCOMPARE(list.windowTitle(), QString("库存明细表"));
    QCOMPARE(child<QLabel>(&list, "Legend")->text(), QString("数量＜=0：不正常库存"));
    QStringList captions;
    // Starting below zero lets the first button pass. Each later button must stand to the right of
    // the one before it.
    int x = -1;
    for (const char *b : {"SB55", "SB66", "SB77", "SB88", "SB99", "SB100", "SB33", "SB44"}) {
        auto *button = child<QToolButton>(&list, b);
        captions << button->text();
        QVERIFY(button->x() > x);
        x = button->x();
    }
    QCOMPARE(captions, (QStringList{"归零", "换算", "查询", "打印", "导出", "关闭", "拆零", "组装"}));
    QStringList printItems;
    for (QAction *a : child<QToolButton>(&list, "SB88")->menu()->actions())
        printItems << a->text();
    QCOMPARE(printItems, (QStringList{"1、带库存价格打印", "2、不带库存价格打印"}));
    QStringList popup;
    for (QAction *a : list.popupMenu()->actions())
        popup << a->text();
    QCOMPARE(popup, QStringList{"单位换算"});
    QStringList titles;
    for (int c = 0; c < list.grid()->model()->columnCount(); ++c)
        titles << list.grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"编码", "商品名称", "单位", "库存数量", "库存单价", "库存金额", "批发单价", "零售单价",
                                  "商品描述", "备注", "类别"}));
    // The category tree stands to the left of the grid.
    QVERIFY(ProductList::categoryTree(list)->x() < list.grid()->x());
    QCOMPARE(ProductList::categoryTree(list)->categories(), (QStringList{"吸顶灯", "台灯"}));

    // Every product by name in pinyin order; at or below zero in red.
    QCOMPARE(column(list, "ppgg"), (QStringList{"长臂台灯", "方形吸顶灯", "护眼台灯", "圆形吸顶灯"}));
    QCOMPARE(column(list, "kcsl"), (QStringList{"0", "-2", "4", "3"}));
    QCOMPARE(column(list, "kcje"), (QStringList{"0", "-120", "80", "9.99"}));
    // Zero and −2 are red; 4 and 3 are not. At or below zero counts as abnormal, which the legend
    // also says.
    QCOMPARE((QStringList{red(list, 0), red(list, 1), red(list, 2), red(list, 3)}),
             (QStringList{"red", "red", "", ""}));
    // Row 2 is 护眼台灯 in name order; its quantity cell has the figure background.
    const QModelIndex quantity = list.grid()->model()->index(2, list.grid()->columnOf("kcsl"));
    QCOMPARE(quantity.data(Qt::BackgroundRole).value<QColor>(), Colors::figureBlue());
    // The negative stock lowers the quantity total.
    QCOMPARE(list.totalText("kcsl"), QString("5"));
    QCOMPARE(list.totalText("kcje"), QString("-30.01"));

    // The category filter also limits the totals: 4 + 0 = 4 and 80 + 0 = 80.
    clickCategory(list, "台灯");
    QCOMPARE(column(list, "ppgg"), (QStringList{"长臂台灯", "护眼台灯"}));
    QCOMPARE(list.totalText("kcsl"), QString("4"));
    QCOMPARE(list.totalText("kcje"), QString("80"));

    // A title click orders by that column, then the other way.
    list.grid()->titleClicked(list.grid()->columnOf("kcsl"));
    QCOMPARE(column(list, "kcsl"), (QStringList{"0", "4"}));
    list.grid()->titleClicked(list.grid()->columnOf("kcsl"));
    QCOMPARE(column(list, "kcsl"), (QStringList{"4", "0"}));

    // Returning to all categories brings back all four products.
    clickCategory(list, CategoryTree::AllCategories);
    QCOMPARE(list.grid()->rowCount(), 4);
    QVERIFY(shop.dialogs.shown.isEmpty());
}

void TestStockList::priceRightHidesCostsAfterEveryLoad_data()
{
    // value is the expected kcje total after the query: −120 with the right, empty text without
    // it.
    QTest::addColumn<bool>("prices");
    QTest::addColumn<QString>("value");
    QTest::newRow("显示价格") << true << "-120";
    QTest::newRow("不显价格") << false << "";
}

void TestStockList::priceRightHidesCostsAfterEveryLoad()
{
    QFETCH(bool, prices);
    QFETCH(QString, value);
    Shop shop;
    ListWindow list(StockList::spec(), shop.context(prices, true));
    list.show();
    const QStringList costs{"kcjg", "kcje"};
    // With the right, both cost columns must exist in the grid and not be hidden.
    const auto costsShown = [&] {
        for (const QString &field : costs)
            if (list.grid()->columnOf(field) < 0 || list.grid()->isColumnHidden(list.grid()->columnOf(field)))
                return false;
        return true;
    };
    // Not hidden but never there: no column of the model, no field of a row
    // read, no cell text (assistive technology reads the model, not the screen).
    const auto costsWithheld = [&] {
        const QAbstractItemModel *model = list.grid()->model();
        for (const QString &field : costs)
            if (list.grid()->columnOf(field) >= 0)
                return false;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QSqlRecord record = list.grid()->rows()->recordAt(row);
            for (const QString &field : costs)
                if (record.contains(field))
                    return false;
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString text = model->index(row, c).data().toString();
                if (text == "3.33" || text == "9.99" || text == "-120" || text == "12.5")
                    return false;
            }
        }
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            if (title == "库存单价" || title == "库存金额")
                return false;
        }
        return true;
    };
    // Either the columns show or they are absent everywhere; a merely hidden column fails both
    // branches.
    const auto asTheRightSays = [&] { return prices ? costsShown() : costsWithheld(); };

    // Checked after the first load, after a category click and after a query, since each of these
    // reloads the rows.
    QVERIFY(asTheRightSays());
    QCOMPARE(list.totalText("kcsl"), QString("5"));
    QCOMPARE(list.totalText("kcje"), prices ? QString("-30.01") : QString());

    clickCategory(list, "台灯");
    QVERIFY(asTheRightSays());
    QCOMPARE(list.totalText("kcsl"), QString("4"));
    QCOMPARE(list.totalText("kcje"), prices ? QString("80") : QString());

    // The product query in its stock use: name contains 灯, stock below zero.
    query(list, "灯", 3);
    QCOMPARE(column(list, "ppgg"), QStringList{"方形吸顶灯"});
    QVERIFY(asTheRightSays());
    QCOMPARE(list.totalText("kcsl"), QString("-2"));
    QCOMPARE(list.totalText("kcje"), value);
    // The export carries the costs only for whoever sees them.
    const ExcelExport::Sheet sheet = list.buildSheet();
    QCOMPARE(sheet.titles.contains("库存金额"), prices);
    QCOMPARE(sheet.rows.first().contains("-120"), prices);
    // In the export, the cost column sits at the same index as in the grid.
    if (prices)
        QCOMPARE(sheet.rows.first().at(list.grid()->columnOf("kcje")), value);
    // Nor does a row read for printing or zeroing hold them.
    bool held = false;
    Failure failure;
    // Rows handed out for printing or zeroing hold the costs exactly when the operator has the
    // right.
    QVERIFY(list.forEachShownRow([&](const QSqlRecord &row) { held = held || row.contains("kcjg") || row.contains("kcje"); },
                                 &failure));
    QCOMPARE(held, prices);
    QVERIFY(shop.dialogs.shown.isEmpty());
}

void TestStockList::printsWithAndWithoutPrices()
{
    Shop shop;
    ListWindow priced(StockList::spec(), shop.context(true, false));
    // Two rows: X2 and X1. Summary quantity is 3 − 2 = 1 and amount 9.99 − 120 = −110.01.
    clickCategory(priced, "吸顶灯");
    menuItem(priced, "N1")->trigger();
    QCOMPARE(shop.dialogs.previews.size(), 1);
    Report report = shop.dialogs.previews.takeFirst();
    QCOMPARE(texts(report.title.items), QStringList{"古镇灯饰城商品库存表"});
    QCOMPARE(texts(report.columnHeader.items),
             (QStringList{"编码", "商品名称", "单位", "库存数量", "库存单价", "库存金额"}));
    QCOMPARE(printedRows(report).size(), 2);
    // The first printed row is X2 (方形吸顶灯), the same name order as the grid.
    QCOMPARE(printedRows(report).first().value("kcje").toString(), QString("-120"));
    QCOMPARE(texts(report.summary.items), (QStringList{"总计", "", "", "1", "", "-110.01"}));
    QCOMPARE(report.jobName, QString("打印预览"));
    QCOMPARE(report.orientation, QPageLayout::Portrait);

    // Without the price right the priced print is refused, the other prints.
    ListWindow plain(StockList::spec(), shop.context(false, false));
    clickCategory(plain, "吸顶灯");
    menuItem(plain, "N1")->trigger();
    // The priced print is refused with a warning and no preview. The plain print then shows
    // wholesale and retail prices instead of costs.
    QCOMPARE(shop.dialogs.texts(), QStringList{"库存价格未显示，不可打印！"});
    QCOMPARE(shop.dialogs.shown.first().caption, QString("警告"));
    QVERIFY(shop.dialogs.previews.isEmpty());
    menuItem(plain, "N2")->trigger();
    QCOMPARE(shop.dialogs.previews.size(), 1);
    report = shop.dialogs.previews.takeFirst();
    QCOMPARE(texts(report.title.items), QStringList{"古镇灯饰城商品库存表"});
    QCOMPARE(texts(report.columnHeader.items),
             (QStringList{"编码", "商品名称", "单位", "库存数量", "批发单价", "零售单价"}));
    QCOMPARE(printedRows(report).last().value("xjls").toString(), QString("99.5"));
    QVERIFY(!printedRows(report).first().contains("kcje"));
    // The plain summary totals only the quantity.
    QCOMPARE(texts(report.summary.items), (QStringList{"总计", "", "", "1", "", ""}));

    // An empty or closed list prints nothing.
    shop.dialogs.clear();
    query(plain, "没有这种灯", 0);
    menuItem(plain, "N2")->trigger();
    plain.closeRows();
    menuItem(plain, "N2")->trigger();
    child<QToolButton>(&plain, "SB99")->click();
    // An empty list and a closed list give different messages. Exporting a closed list (SB99) is
    // refused like printing it.
    QCOMPARE(shop.dialogs.texts(), (QStringList{"没有数据可打印，请先查询！", "数据表未打开，请先查询！",
                                                "数据表未打开，请先查询！"}));
    QVERIFY(shop.dialogs.previews.isEmpty());
}

void TestStockList::zeroingRuleKeepsUnitCostsAsStored()
{
    Shop shop;
    // A unit cost with more decimals than the list shows, to prove that zeroing leaves it
    // untouched rather than recomputing or rounding it.
    shop.t.exec("UPDATE sp SET kcjg = 3.33333 WHERE txm = 'X1'");
    const qint64 x1 = shop.t.scalar("select id from sp where txm = 'X1'").toLongLong();
    const qint64 t1 = shop.t.scalar("select id from sp where txm = 'T1'").toLongLong();
    Failure failure;
    // A row deleted meanwhile is passed over.
    QVERIFY(StockZeroing(shop.t.db()).run({x1, 999, t1}, &failure));
    QVERIFY(failure.isEmpty());
    QCOMPARE(shop.t.scalar("select kcjg from sp where id = ?", {x1}).toDouble(), 3.33333);
    // X1 and T1 drop to zero quantity and amount. T2 was already zero, and X2 keeps −2 and −120
    // because its id was not passed.
    QCOMPARE(shop.figures(), (QStringList{"T1 0 20 0", "T2 0 12.5 0", "X1 0 3.3333 0", "X2 -2 60 -120"}));
}

void TestStockList::zeroingOneCategoryKeepsUnitCosts()
{
    Shop shop;
    ListWindow list(StockList::spec(), shop.context(true, true));
    clickCategory(list, "吸顶灯");
    // Answers yes to the confirmation question.
    shop.dialogs.answers << true;
    {
        // Thousands of rows take seconds: the cursor waits meanwhile.
        const CursorDuringWrites cursor(shop.t.db());
        child<QToolButton>(&list, "SB55")->click();
        QCOMPARE(cursor.shapes(), QSet<int>{Qt::WaitCursor});
    }
    QCOMPARE(shop.dialogs.shown.size(), 1);
    QCOMPARE(shop.dialogs.shown.first().icon, Dialogs::Icon::Question);
    QCOMPARE(shop.dialogs.shown.first().caption, QString("提示"));
    QCOMPARE(shop.dialogs.lastText(),
             QString("确定要归零本批库存么？\n\n1、一旦归零，当前显示的这批库存会统一为0  \n\n"
                     "2、归零只对当前显示的这批库存操作，建议先查询后归零"));
    // Only that category; every unit cost stays.
    QCOMPARE(shop.figures(), (QStringList{"T1 4 20 80", "T2 0 12.5 0", "X1 0 3.33 0", "X2 0 60 0"}));
    // The list shows its own rows again: 0 and 0, in red, totals 0.
    QCOMPARE(column(list, "ppgg"), (QStringList{"方形吸顶灯", "圆形吸顶灯"}));
    QCOMPARE(column(list, "kcsl"), (QStringList{"0", "0"}));
    QCOMPARE(column(list, "kcje"), (QStringList{"0", "0"}));
    QCOMPARE(column(list, "kcjg"), (QStringList{"60", "3.33"}));
    QCOMPARE((QStringList{red(list, 0), red(list, 1)}), (QStringList{"red", "red"}));
    QCOMPARE(list.totalText("kcsl"), QString("0"));
    QCOMPARE(list.totalText("kcje"), QString("0"));
    // Zeroing posts no line to any of the three ledgers.
    QCOMPARE(shop.t.count("cgfx") + shop.t.count("xsfx") + shop.t.count("rkfx"), 0);
}

// A list of the products below zero keeps its rows after zeroing, at 0 and
// in red, though asking again would find none of them; another open list
// of the products reads the stock again.
void TestStockList::zeroedShortStockStaysInView()
{
    Shop shop;
    ListWindow list(StockList::spec(), shop.context(true, true));
    // A second list over all products, to see a write made by the first one reach it.
    ListWindow other(StockList::spec(), shop.context(true, true));
    query(list, "灯", 3);
    QCOMPARE(column(list, "ppgg"), QStringList{"方形吸顶灯"});
    QTRY_COMPARE(list.totalText("kcsl"), QString("-2"));
    QTRY_COMPARE(other.totalText("kcsl"), QString("5"));
    shop.dialogs.answers << true;
    child<QToolButton>(&list, "SB55")->click();
    // Only X2, the one row shown, is zeroed.
    QCOMPARE(shop.figures(), (QStringList{"T1 4 20 80", "T2 0 12.5 0", "X1 3 3.33 9.99", "X2 0 60 0"}));
    QCOMPARE(column(list, "ppgg"), QStringList{"方形吸顶灯"});
    QCOMPARE(column(list, "kcsl"), QStringList{"0"});
    QCOMPARE(column(list, "kcje"), QStringList{"0"});
    QCOMPARE(column(list, "kcjg"), QStringList{"60"});
    QCOMPARE(red(list, 0), QString("red"));
    QCOMPARE(list.totalText("kcsl"), QString("0"));
    QCOMPARE(list.totalText("kcje"), QString("0"));
    // The other list re-reads the stock without being asked: 3 + 4 + 0 + 0 = 7. QTRY waits because
    // the update arrives through events.
    QTRY_COMPARE(other.totalText("kcsl"), QString("7"));
}

void TestStockList::zeroingRefusals_data()
{
    QTest::addColumn<bool>("mayZero");
    // The messages are checked as prefixes, since the cancel question has further lines. The order
    // is right, then closed, then empty, then question.
    QTest::addColumn<int>("rows");        // 0 none shown, 1 some, -1 the list closed
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("message");
    QTest::newRow("no right, empty list") << false << 0 << QList<bool>{} << "你无权归零库存！";
    QTest::newRow("no right, closed list") << false << -1 << QList<bool>{} << "你无权归零库存！";
    QTest::newRow("no right, rows") << false << 1 << QList<bool>{} << "你无权归零库存！";
    QTest::newRow("closed list") << true << -1 << QList<bool>{} << "数据表未打开，请先查询！";
    QTest::newRow("empty list") << true << 0 << QList<bool>{} << "没有数据可归零，请先查询！";
    QTest::newRow("cancelled") << true << 1 << QList<bool>{false} << "确定要归零本批库存么？";
}

void TestStockList::zeroingRefusals()
{
    QFETCH(bool, mayZero);
    QFETCH(int, rows);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, message);
    Shop shop;
    ListWindow list(StockList::spec(), shop.context(true, mayZero));
    if (rows == 0)
        query(list, "没有这种灯", 0);
    if (rows < 0)
        list.closeRows();
    // The snapshot is taken after the list is set up, so any change made by the click shows up as
    // a difference.
    const QString before = databaseSnapshot(shop.t);
    shop.dialogs.answers.append(answers);
    child<QToolButton>(&list, "SB55")->click();
    QCOMPARE(shop.dialogs.shown.size(), 1);
    QVERIFY2(shop.dialogs.lastText().startsWith(message), qPrintable(shop.dialogs.lastText()));
    // Only refusals carry the warning caption and icon; the cancelled question uses its own.
    if (answers.isEmpty()) {
        QCOMPARE(shop.dialogs.shown.first().caption, QString("警告"));
        QCOMPARE(shop.dialogs.shown.first().icon, Dialogs::Icon::Warning);
    }
    QCOMPARE(databaseSnapshot(shop.t), before);
}

void TestStockList::failureMidZeroingChangesNothing()
{
    Shop shop;
    ListWindow list(StockList::spec(), shop.context(true, true));
    // The third row shown refuses to be written.
    shop.t.exec("CREATE TRIGGER refuse BEFORE UPDATE ON sp WHEN old.txm = 'T1' "
                "BEGIN SELECT raise(ABORT, 'disk I/O error'); END");
    const QString before = databaseSnapshot(shop.t);
    shop.dialogs.answers << true;
    child<QToolButton>(&list, "SB55")->click();
    QCOMPARE(databaseSnapshot(shop.t), before);
    QCOMPARE(shop.dialogs.shown.last().caption, QString("错误"));
    // The error shown does not carry the database's own message.
    QVERIFY(!shop.dialogs.lastText().contains("disk I/O error"));
    // The list keeps its old figures and totals after the failure.
    QCOMPARE(column(list, "kcsl"), (QStringList{"0", "-2", "4", "3"}));
    QCOMPARE(list.totalText("kcsl"), QString("5"));
}

void TestStockList::stockDialogsAfterTheListsChecks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("prices");
    QTest::addColumn<int>("rows");        // 0 none shown, 1 some, -1 the list closed
    QTest::addColumn<QString>("message"); // empty: the dialog opens
    QTest::addColumn<QString>("window");
    // 换算 refuses an empty list, while 拆零 and 组装 open with no rows shown. The price right is
    // checked before whether the list is open.
    QTest::newRow("换算 no prices, closed") << "SB66" << false << -1 << "库存价格未显示，不可换算！" << "";
    QTest::newRow("换算 closed") << "SB66" << true << -1 << "数据表未打开，请先查询！" << "";
    QTest::newRow("换算 empty") << "SB66" << true << 0 << "没有数据可换算，请先查询！" << "";
    QTest::newRow("换算") << "SB66" << true << 1 << "" << "Fxgkcfx2";
    QTest::newRow("单位换算") << "N3" << true << 1 << "" << "Fxgkcfx2";
    QTest::newRow("拆零 no prices, closed") << "SB33" << false << -1 << "库存价格未显示，不可拆零！" << "";
    QTest::newRow("拆零 closed") << "SB33" << true << -1 << "数据表未打开，请先查询！" << "";
    QTest::newRow("拆零") << "SB33" << true << 0 << "" << "Fchai1";
    QTest::newRow("组装 no prices, closed") << "SB44" << false << -1 << "库存价格未显示，不可组装！" << "";
    QTest::newRow("组装 closed") << "SB44" << true << -1 << "数据表未打开，请先查询！" << "";
    QTest::newRow("组装") << "SB44" << true << 0 << "" << "Fzu1";
}

void TestStockList::stockDialogsAfterTheListsChecks()
{
    QFETCH(QString, button);
    QFETCH(bool, prices);
    QFETCH(int, rows);
    QFETCH(QString, message);
    QFETCH(QString, window);
    Shop shop;
    ListWindow list(StockList::spec(), shop.context(prices, true));
    list.show();
    if (rows == 0)
        query(list, "没有这种灯", 0);
    if (rows < 0)
        list.closeRows();
    // Row 2 in name order is 护眼台灯, code T1, the source the conversion dialog is expected to show.
    if (rows > 0)
        list.grid()->selectRow(2);
    QString shown, source;
    // The dialogs are modal and block inside the click, so this zero-delay timer runs in their
    // event loop, records the name and code and rejects the dialog. If nothing opens, it runs at
    // processEvents below and leaves shown empty.
    QTimer::singleShot(0, [&] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = modal->objectName();
            if (auto *code = modal->findChild<QLineEdit *>("Edit1"))
                source = code->text();
            modal->reject();
        }
    });
    // Toolbar buttons are clicked; N3 is the popup menu's action.
    if (button.startsWith("SB"))
        child<QToolButton>(&list, qPrintable(button))->click();
    else
        child<QAction>(list.popupMenu(), qPrintable(button))->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(shown, window);
    QCOMPARE(shop.dialogs.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    // The conversion starts from the row marked in the list.
    if (window == "Fxgkcfx2")
        QCOMPARE(source, QString("T1"));
}

void TestStockList::writesElsewhereRequeryTheListsOwnRows()
{
    Shop shop;
    ListWindow list(StockList::spec(), shop.context(true, true));
    clickCategory(list, "吸顶灯");
    // A conversion elsewhere moves stock out of this category and into another.
    const qint64 x1 = shop.t.scalar("select id from sp where txm = 'X1'").toLongLong();
    Failure failure;
    // After the conversion, X1's figures go from 3 and 9.99 to 2 and 6.66, so the category totals
    // become −2 + 2 = 0 and −120 + 6.66 = −113.34.
    QCOMPARE(UnitConversion(shop.t.db(), &shop.host).run(x1, {"T1", "护眼台灯", "个"}, Money::fromInt(1), Money::fromInt(2), &failure),
             UnitConversion::Outcome::Done);
    // The list keeps showing its category, with the new figures (once the conversion is done).
    QTRY_COMPARE(column(list, "kcsl"), (QStringList{"-2", "2"}));
    QCOMPARE(column(list, "ppgg"), (QStringList{"方形吸顶灯", "圆形吸顶灯"}));
    QCOMPARE(list.totalText("kcsl"), QString("0"));
    QCOMPARE(list.totalText("kcje"), QString("-113.34"));
}

void TestStockList::menuOpensOneList()
{
    Shop shop;
    WiredMainWindow wired(shop.t.db());
    // The session is replaced before the menu action, so the opened list has neither right and no
    // kcjg column.
    wired.context.session = operatorWith(false, false);
    wired.main.action("N414")->trigger();
    auto *list = wired.main.findChild<ListWindow *>("Fkcfx1");
    QVERIFY(list);
    QCOMPARE(list->grid()->columnOf("kcjg"), -1);
    // The toolbar's 库存 brings the same window back.
    child<QToolButton>(&wired.main, "SpeedButton7")->click();
    QCOMPARE(wired.main.findChildren<ListWindow *>("Fkcfx1").size(), 1);
    QCOMPARE(wired.main.host()->area()->subWindowList().size(), 1);
}

QTEST_MAIN(TestStockList)
#include "tst_stock_list.moc"
