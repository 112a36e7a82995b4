// The purchase, sales and movement statistics: grouped totals under the
// conditions, the grouping choice, "统计完毕！", the drill-down into the
// detail list, cost and profit for the administrator only, and the
// statements' use of the ledgers' indexes.
#include "common/colors.h"
#include "common/database/database.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "grid_clicks.h"
#include "ledger_rows.h"
#include "reports/detail_lists.h"
#include "reports/statistics.h"
#include "scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

const QDate Today = QDate::currentDate();

// The windows of one test: a window host over an MDI area, and who works.
struct Shop {
    TestDatabase t;
    QMdiArea area;
    WindowHost host{&area};
    AppContext context;
    ScriptedDialogs dialogs;

    explicit Shop(const QString &operatorName = QStringLiteral("系统管理员"))
    {
        context = AppContext{t.db(), Session(operatorName, {}), &host, nullptr};
    }
    ListWindow *statistics(const LedgerKind &kind)
    {
        return qobject_cast<ListWindow *>(
            host.show(kind.statisticsWindow(), [&] { return Statistics::create(kind, context); }));
    }
    ListWindow *details(const LedgerKind &kind) { return qobject_cast<ListWindow *>(host.find(kind.detailWindow())); }
};

// A date range from `from` to `to`, and a grouping (0 none, 1 partner, 2 employee).
std::function<void(QueryDialog *)> conditions(int grouping, const QDate &from = {}, const QDate &to = {},
                                              int type = 0)
{
    return [=](QueryDialog *d) {
        if (from.isValid()) {
            child<QCheckBox>(d, "CheckBox1")->setChecked(true);
            child<QDateEdit>(d, "DateTimePicker1")->setDate(from);
            child<QDateEdit>(d, "DateTimePicker2")->setDate(to);
        }
        child<QComboBox>(d, "ComboBox1")->setCurrentIndex(type);
        child<QRadioButton>(d, QByteArray("RB" + QByteArray::number(grouping + 1)).constData())->setChecked(true);
    };
}

QString planOf(const QSqlDatabase &db, const ListStatement &s)
{
    QVariantList values;
    const QString sql = s.page(QString(), 200, 0, &values);
    QSqlQuery q = Database::exec(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
    QStringList steps;
    while (q.next())
        steps << q.value(3).toString();
    return steps.join('\n');
}

// The steps of the plan that read the ledger itself: those of the subquery
// that groups its rows.
QStringList ledgerSteps(const QSqlDatabase &db, const ListStatement &s)
{
    QVariantList values;
    const QString sql = s.page(QString(), 200, 0, &values);
    QSqlQuery q = Database::exec(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
    QList<int> inside;
    QStringList steps;
    while (q.next()) {
        const QString step = q.value(3).toString();
        if (inside.isEmpty() && step.endsWith(" jxc_g") && !step.startsWith("SCAN"))
            inside << q.value(0).toInt();
        else if (inside.contains(q.value(1).toInt())) {
            inside << q.value(0).toInt();
            steps << step;
        }
    }
    return steps;
}

void addKinds()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("purchase") << "cgfx";
    QTest::newRow("sales") << "xsfx";
    QTest::newRow("movement") << "rkfx";
}

const LedgerKind &kindOf(const QString &table)
{
    return table == QLatin1String("xsfx") ? LedgerKind::sales()
        : table == QLatin1String("rkfx")  ? LedgerKind::movement()
                                          : LedgerKind::purchase();
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void boughtAndReturnedMakeOneRow();
    void groupedBySupplierDrillsDownToThatSupplier();
    void movementDrillDownKeepsTheDateRange();
    void drillDownNeedsARun();
    void choosingAGroupingEmptiesTheStatistics_data() { addKinds(); }
    void choosingAGroupingEmptiesTheStatistics();
    void costAndProfitForTheAdministratorOnly_data();
    void costAndProfitForTheAdministratorOnly();
    void groupsComeFromTheLedgersOwnColumns();
    void statementsUseTheIndexes();
    void sumsExactToTheCent_data() { addKinds(); }
    void sumsExactToTheCent();
    void absentAndEmptyAreOneRow_data();
    void absentAndEmptyAreOneRow();
};

void TestStatistics::boughtAndReturnedMakeOneRow()
{
    Shop shop;
    const LedgerKind &k = LedgerKind::purchase();
    addLedgerLine(shop.t, "cgfx", {"TD", "台灯", "个", 10, 500, "光明灯具厂", "张三", "CGD1", Today.addDays(-3)});
    addLedgerLine(shop.t, "cgfx", {"TD", "台灯", "个", -4, -200, "光明灯具厂", "张三", "CGD2", Today});
    ListWindow *w = shop.statistics(k);
    QCOMPARE(w->windowTitle(), QString("采购统计表"));
    // Empty until 统计, with empty totals.
    QVERIFY(!w->isOpen());
    QCOMPARE(w->totalText("zsl"), QString());
    runConditions(*w, conditions(0, Today.addDays(-3), Today));
    QCOMPARE(shownIn(*w, "zsl"), QStringList{"6"});
    QCOMPARE(shownIn(*w, "zje"), QStringList{"300"});
    QCOMPARE(shownIn(*w, "ppgg"), QStringList{"台灯"});
    QTRY_COMPARE(w->totalText("zsl"), QString("6"));
    QVERIFY(w->grid()->isColumnHidden(w->grid()->columnOf("fenzu")));
    QCOMPARE(shop.dialogs.texts(), QStringList{"统计完毕！"});
    QCOMPARE(shop.dialogs.shown.last().caption, QString("提示"));
    // The returns alone: -4, in red.
    runConditions(*w, conditions(0, {}, {}, 2));
    QCOMPARE(shownIn(*w, "zsl"), QStringList{"-4"});
    QAbstractItemModel *m = w->grid()->model();
    for (int c = 0; c < m->columnCount(); ++c)
        QCOMPARE(m->index(0, c).data(Qt::ForegroundRole).value<QColor>(), Colors::red());
    // The date range leaves out the purchase three days ago; both ends count.
    runConditions(*w, conditions(0, Today.addDays(-2), Today));
    QCOMPARE(shownIn(*w, "zsl"), QStringList{"-4"});
    runConditions(*w, conditions(0, Today.addDays(-3), Today.addDays(-3)));
    QCOMPARE(shownIn(*w, "zsl"), QStringList{"10"});
}

void TestStatistics::groupedBySupplierDrillsDownToThatSupplier()
{
    Shop shop;
    const LedgerKind &k = LedgerKind::purchase();
    addLedgerLine(shop.t, "cgfx", {"TD", "台灯", "个", 10, 500, "光明灯具厂", "张三", "CGD1"});
    addLedgerLine(shop.t, "cgfx", {"TD", "台灯", "个", 3, 150, "华艺照明", "李四", "CGD2"});
    addLedgerLine(shop.t, "cgfx", {"TD", "台灯", "个", 1, 50, "华艺照明", "李四", "CGD3"});
    addLedgerLine(shop.t, "cgfx", {"DD", "吊灯", "个", 1, 900, "华艺照明", "李四", "CGD3"});
    ListWindow *w = shop.statistics(k);
    runConditions(*w, conditions(1));
    const int group = w->grid()->columnOf("fenzu");
    QVERIFY(!w->grid()->isColumnHidden(group));
    QCOMPARE(w->grid()->model()->headerData(group, Qt::Horizontal).toString(), QString("厂商"));
    // Suppliers in Chinese order (光 guang before 华 hua), then the products.
    QCOMPARE(shownIn(*w, "fenzu"), (QStringList{"光明灯具厂", "华艺照明", "华艺照明"}));
    QCOMPARE(shownIn(*w, "txm"), (QStringList{"TD", "DD", "TD"}));
    QCOMPARE(shownIn(*w, "zsl"), (QStringList{"10", "1", "4"}));
    // 明细 on 华艺照明's lamps lists their two rows only.
    w->grid()->selectRow(2);
    child<QToolButton>(w, "SB66")->click();
    ListWindow *details = shop.details(k);
    QVERIFY(details);
    QCOMPARE(shownIn(*details, "dh"), (QStringList{"CGD2", "CGD3"}));
    QCOMPARE(shownIn(*details, "ghs"), (QStringList{"华艺照明", "华艺照明"}));
    QTRY_COMPARE(details->totalText("sl"), QString("4"));
    // Ungrouped afterwards, a double click drills down by the product alone.
    runConditions(*w, conditions(0));
    QVERIFY(w->grid()->isColumnHidden(group));
    QCOMPARE(shownIn(*w, "txm"), (QStringList{"DD", "TD"}));
    w->grid()->selectRow(1);
    doubleClickRow(w->grid(), 1);
    QCOMPARE(shownIn(*details, "dh"), (QStringList{"CGD1", "CGD2", "CGD3"}));
    QTRY_COMPARE(details->totalText("sl"), QString("14"));
}

void TestStatistics::movementDrillDownKeepsTheDateRange()
{
    Shop shop;
    const LedgerKind &k = LedgerKind::movement();
    addLedgerLine(shop.t, "rkfx", {"TD", "台灯", "个", -1, -50, "损坏", "张三", "YDD1", Today.addDays(-40)});
    addLedgerLine(shop.t, "rkfx", {"TD", "台灯", "个", -2, -100, "损坏", "张三", "YDD2", Today.addDays(-5)});
    addLedgerLine(shop.t, "rkfx", {"TD", "台灯", "个", 5, 250, "盘盈", "李四", "YDD3", Today});
    ListWindow *w = shop.statistics(k);
    runConditions(*w, conditions(1, Today.addDays(-10), Today));
    QCOMPARE(shownIn(*w, "fenzu"), (QStringList{"盘盈", "损坏"}));
    QCOMPARE(w->grid()->model()->headerData(w->grid()->columnOf("fenzu"), Qt::Horizontal).toString(),
             QString("异动原因"));
    w->grid()->selectRow(1);
    child<QToolButton>(w, "SB66")->click();
    ListWindow *details = shop.details(k);
    QVERIFY(details);
    QCOMPARE(shownIn(*details, "dh"), QStringList{"YDD2"});
    // Grouped by employee, the title says so.
    runConditions(*w, conditions(2));
    QCOMPARE(w->grid()->model()->headerData(w->grid()->columnOf("fenzu"), Qt::Horizontal).toString(),
             QString("经办人"));
    QCOMPARE(shownIn(*w, "fenzu"), (QStringList{"李四", "张三"}));
}

// A radio choice empties the shown statistics before anything runs: the
// totals read 0 (the sales statistics leaves them empty), the group column
// shows under the grouping's title; Enter in a radio button goes back to Edit1.
void TestStatistics::choosingAGroupingEmptiesTheStatistics()
{
    QFETCH(QString, table);
    const LedgerKind &k = kindOf(table);
    Shop shop;
    addLedgerLine(shop.t, table, {"TD", "台灯", "个", 2, 100, "甲", "张三", "D1"});
    ListWindow *w = shop.statistics(k);
    runConditions(*w, conditions(0));
    QTRY_COMPARE(w->totalText("zsl"), QString("2"));
    w->openQuery();
    QueryDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = shownConditions(*w)) != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *byPartner = child<QRadioButton>(dialog, "RB2");
    QTest::mouseClick(byPartner, Qt::LeftButton);
    QVERIFY(!w->isOpen());
    const QString zero = k.hasCost ? QString() : QString("0");
    QCOMPARE(w->totalText("zsl"), zero);
    QCOMPARE(w->totalText("zje"), zero);
    const int group = w->grid()->columnOf("fenzu");
    QVERIFY(!w->grid()->isColumnHidden(group));
    QCOMPARE(w->grid()->model()->headerData(group, Qt::Horizontal).toString(), k.partnerTitle);
    QTest::mouseClick(child<QRadioButton>(dialog, "RB1"), Qt::LeftButton);
    QVERIFY(w->grid()->isColumnHidden(group));
    byPartner->setFocus();
    QTest::keyClick(byPartner, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(dialog, "Edit1"));
    child<QPushButton>(dialog, "BitBtn2")->click();
}

void TestStatistics::drillDownNeedsARun()
{
    Shop shop;
    addLedgerLine(shop.t, "xsfx", {"TD", "台灯", "个", 1, 50, "王五", "张三", "XSD1"});
    ListWindow *w = shop.statistics(LedgerKind::sales());
    for (const char *button : {"SB66", "SB88", "SB99"}) {
        child<QToolButton>(w, button)->click();
        QCOMPARE(shop.dialogs.lastText(), QString("数据表未打开，请先统计！"));
        QCOMPARE(shop.dialogs.shown.last().caption, QString("警告"));
    }
    runConditions(*w, conditions(0));
    QVERIFY(w->isOpen());
    // Opening the dialog clears the statistics, even when it is closed without running.
    w->openQuery();
    QueryDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = shownConditions(*w)) != nullptr);
    QCOMPARE(dialog->objectName(), QString("Fcxxshz1"));
    QCOMPARE(dialog->windowTitle(), QString("按条件统计"));
    QVERIFY(!w->isOpen());
    child<QPushButton>(dialog, "BitBtn2")->click();
    shop.dialogs.clear();
    child<QToolButton>(w, "SB66")->click();
    QCOMPARE(shop.dialogs.texts(), QStringList{"数据表未打开，请先统计！"});
    QVERIFY(!shop.details(LedgerKind::sales()));
    // A statistics that finds nothing has no row to drill into.
    runConditions(*w, [](QueryDialog *d) { child<QLineEdit>(d, "Edit5")->setText("没有这一单"); });
    child<QToolButton>(w, "SB66")->click();
    QCOMPARE(shop.dialogs.lastText(), QString("没有数据可查阅！"));
}

void TestStatistics::costAndProfitForTheAdministratorOnly_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("sees");
    QTest::newRow("administrator") << "系统管理员" << true;
    QTest::newRow("clerk") << "张三" << false;
}

void TestStatistics::costAndProfitForTheAdministratorOnly()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, sees);
    Shop shop(operatorName);
    addLedgerLine(shop.t, "xsfx", {"TD", "台灯", "个", 2, 100, "王五", "张三", "XSD1", Today, 60});
    ListWindow *w = shop.statistics(LedgerKind::sales());
    const auto hidden = [](ListWindow *list, const char *field) {
        const int column = list->grid()->columnOf(field);
        return column < 0 || list->grid()->isColumnHidden(column);
    };
    QCOMPARE(hidden(w, "zcb"), !sees);
    runConditions(*w, conditions(1));
    QTRY_COMPARE(w->totalText("zje"), QString("100"));
    for (const char *field : {"zcb", "zmaoli"}) {
        QCOMPARE(hidden(w, field), !sees);
        // Withheld, not hidden: no row read holds it either.
        QCOMPARE(w->grid()->rows()->recordAt(0).contains(field), sees);
        QCOMPARE(w->totalText(field), sees ? QString(field == QByteArray("zcb") ? "60" : "40") : QString());
    }
    const ExcelExport::Sheet sheet = w->buildSheet();
    QCOMPARE(sheet.titles.contains("成本额"), sees);
    QCOMPARE(sheet.titles.contains("毛利润"), sees);
    // Nor in the detail list the drill-down opens.
    child<QToolButton>(w, "SB66")->click();
    ListWindow *details = shop.details(LedgerKind::sales());
    QVERIFY(details);
    QTRY_COMPARE(details->totalText("je"), QString("100"));
    QCOMPARE(hidden(details, "cbje"), !sees);
    QCOMPARE(hidden(details, "maoli"), !sees);
    QCOMPARE(details->totalText("maoli").isEmpty(), !sees);
    const ExcelExport::Sheet detailSheet = details->buildSheet();
    QCOMPARE(detailSheet.titles.contains("成本额"), sees);
}

void TestStatistics::groupsComeFromTheLedgersOwnColumns()
{
    const LedgerKind &k = LedgerKind::sales();
    const ListSpec spec = Statistics::spec(k);
    QueryValues values;
    for (int i = 0; i < spec.conditions.fields.size(); ++i)
        values << QueryValue::ofText(QString());
    const int radios = spec.conditions.indexOf("RB");
    QVERIFY(radios >= 0);
    // Whatever text arrives as the choice, the statement groups by a column
    // of the program: a text that is no choice groups by nothing.
    const QList<QPair<QString, QString>> groupings = {{"客户分组统计", "kh, txm, ppgg, dw"},
                                                      {"员工分组统计", "jsr, txm, ppgg, dw"},
                                                      {"kh; DROP TABLE xsfx", "txm, ppgg, dw"}};
    for (const auto &[chosen, groupBy] : groupings) {
        values[radios].text = chosen;
        const ListStatement statement = Statistics::statementFor(k, spec.conditions, values);
        // The ledger's own grouping, inside; the rows it gives are grouped again by product.
        QVERIFY2(statement.from.contains(" GROUP BY " + groupBy + ") SELECT "), qPrintable(statement.from));
        QVERIFY(!statement.from.contains("DROP") && !statement.groupBy.contains("DROP"));
    }
    // A typed quote or percent sign is a bound value, not SQL.
    Shop shop;
    addLedgerLine(shop.t, "xsfx", {"TD", "台灯", "个", 2, 100, "O'Neil灯行", "张三", "XSD1"});
    addLedgerLine(shop.t, "xsfx", {"TD", "台灯", "个", 1, 50, "王五", "张三", "XSD2"});
    ListWindow *w = shop.statistics(k);
    runConditions(*w, [](QueryDialog *d) { child<QLineEdit>(d, "Edit1")->setText("O'Neil"); });
    QCOMPARE(shownIn(*w, "zsl"), QStringList{"2"});
}

void TestStatistics::statementsUseTheIndexes()
{
    TestDatabase t;
    for (const LedgerKind *k : {&LedgerKind::purchase(), &LedgerKind::sales(), &LedgerKind::movement()}) {
        const ListSpec details = DetailLists::spec(*k);
        const QString table = k->table;
        // Today's rows through the date index.
        QVERIFY2(planOf(t.db(), details.statement.where(details.opening.filter)).contains(table + "_rq"),
                 qPrintable(table));
        // The rows behind a statistics row through the product index.
        const ListSpec stats = Statistics::spec(*k);
        QueryValues values;
        for (int i = 0; i < stats.conditions.fields.size(); ++i)
            values << QueryValue::ofText(QString());
        QSqlRecord row;
        for (const char *field : {"txm", "ppgg", "dw"})
            row.append(QSqlField(field, QMetaType(QMetaType::QString)));
        const ListFilter drill = Statistics::drillFilter(*k, stats.conditions, values, row);
        QVERIFY2(planOf(t.db(), details.statement.where(drill)).contains(table + "_product"), qPrintable(table));
        // Ungrouped statistics, and those by employee, walk the product
        // index alone (it carries the employee and the figures) instead of
        // sorting the ledger or reading its rows; only the rows that gives,
        // one per product, are sorted to be grouped again.
        for (const QString &grouping : {QString("不分组统计"), QString("员工分组统计")}) {
            values.last() = QueryValue::ofText(grouping);
            const ListStatement statement = Statistics::statementFor(*k, stats.conditions, values);
            const QString ledger = ledgerSteps(t.db(), statement).join('\n');
            QVERIFY2(ledger.contains("COVERING INDEX " + table + "_product") && !ledger.contains("TEMP B-TREE"),
                     qPrintable(ledger));
            QCOMPARE(planOf(t.db(), statement).count("TEMP B-TREE FOR GROUP BY"), 1);
        }
    }
}

// Ten years of one lamp at 99999.99 (10,000 lines): added as doubles the
// amount reads 999999900.0001; the row and the total show it to the cent.
void TestStatistics::sumsExactToTheCent()
{
    QFETCH(QString, table);
    Shop shop;
    shop.t.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                               "INSERT INTO %1 (rq, txm, ppgg, dw, sl, je, jsr) "
                               "SELECT ?, 'TD', '台灯', '个', 1, 99999.99, '张三' FROM n").arg(table),
                {Today.toString("yyyy-MM-dd")});
    ListWindow *w = shop.statistics(kindOf(table));
    runConditions(*w, conditions(2));
    QCOMPARE(shownIn(*w, "zje"), QStringList{"999999900"});
    QTRY_COMPARE(w->totalText("zje"), QString("999999900"));
    QCOMPARE(w->totalText("zsl"), QString("10000"));
}

void TestStatistics::absentAndEmptyAreOneRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("grouping");
    // The columns txm, ppgg, dw, partner, jsr of the two rows; "NULL" is none.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    const struct {
        const char *name;
        int grouping;
        QStringList first, second;
    } cases[] = {
        {"unit", 0, {"A", "甲灯", "NULL", "光明", "张三"}, {"A", "甲灯", "", "光明", "张三"}},
        {"code", 0, {"NULL", "甲灯", "个", "光明", "张三"}, {"", "甲灯", "个", "光明", "张三"}},
        {"unit, code in other case", 0, {"A", "甲灯", "NULL", "光明", "张三"}, {"a", "甲灯", "", "光明", "张三"}},
        {"unit by partner", 1, {"A", "甲灯", "NULL", "光明", "张三"}, {"A", "甲灯", "", "光明", "张三"}},
        // "a" before "B", as the codes compare.
        {"unit, small code, by partner", 1, {"a", "甲灯", "NULL", "光明", "张三"}, {"a", "甲灯", "", "光明", "张三"}},
        {"unit by employee", 2, {"A", "甲灯", "NULL", "光明", "张三"}, {"A", "甲灯", "", "光明", "张三"}},
        {"partner", 1, {"A", "甲灯", "个", "NULL", "张三"}, {"A", "甲灯", "个", "", "张三"}},
        {"employee", 2, {"A", "甲灯", "个", "光明", "NULL"}, {"A", "甲灯", "个", "光明", ""}},
    };
    for (const char *table : {"cgfx", "xsfx", "rkfx"})
        for (const auto &c : cases)
            QTest::addRow("%s %s", table, c.name) << QString(table) << c.grouping << c.first << c.second;
}

// A product without a code or unit is the one with an empty one, as postings
// and the drill-down take it (and so is a row without a partner or
// employee): one row, whose drill-down lists both.
void TestStatistics::absentAndEmptyAreOneRow()
{
    QFETCH(QString, table);
    QFETCH(int, grouping);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    Shop shop;
    const LedgerKind &k = kindOf(table);
    const auto add = [&](const QStringList &columns, int sl, int je, const QString &dh) {
        QVariantList values;
        for (const QString &c : columns)
            values << (c == "NULL" ? QVariant() : QVariant(c));
        values << sl << je << dh << Today.toString("yyyy-MM-dd");
        shop.t.exec(QString("INSERT INTO %1 (txm, ppgg, dw, %2, jsr, sl, je, dh, rq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(table, k.partnerColumn),
                    values);
    };
    add(first, 1, 10, "D1");
    add(second, 2, 20, "D2");
    // A product with all its texts, grouped once.
    add({"B", "乙灯", "个", "光明", "张三"}, 5, 50, "D3");
    ListWindow *w = shop.statistics(k);
    runConditions(*w, conditions(grouping));
    QCOMPARE(shownIn(*w, "ppgg"), (QStringList{"甲灯", "乙灯"}));
    QCOMPARE(shownIn(*w, "zsl"), (QStringList{"3", "5"}));
    QCOMPARE(shownIn(*w, "zje"), (QStringList{"30", "50"}));
    QTRY_COMPARE(w->totalText("zsl"), QString("8"));
    QCOMPARE(w->totalText("zje"), QString("80"));
    w->grid()->selectRow(0);
    child<QToolButton>(w, "SB66")->click();
    ListWindow *details = shop.details(k);
    QVERIFY(details);
    QCOMPARE(shownIn(*details, "dh"), (QStringList{"D1", "D2"}));
    QTRY_COMPARE(details->totalText("sl"), QString("3"));
    QCOMPARE(details->totalText("je"), QString("30"));
}

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
