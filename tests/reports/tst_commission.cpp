// The employee commission table: per employee, slt per unit and jet on the
// amount of the products sold, each ledger row once, over an optional date
// range, with its conditions on the window.
#include "common/colors.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "ledger_rows.h"
#include "reports/commission.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

const QDate Today = QDate::currentDate();

void addProduct(const TestDatabase &t, const QString &txm, const QString &ppgg, const QVariant &slt, const QVariant &jet)
{
    t.exec("INSERT INTO sp (txm, ppgg, dw, slt, jet) VALUES (?, ?, '个', ?, ?)", {txm, ppgg, slt, jet});
}

void sell(const TestDatabase &t, const QString &txm, const QString &ppgg, double sl, double je, const QString &jsr,
          const QDate &rq = Today)
{
    addLedgerLine(t, "xsfx", {txm, ppgg, "个", sl, je, "客户", jsr, "XSD", rq});
}

QStringList rowOf(const ListWindow &w, const QString &employee)
{
    const int r = shownIn(w, "yuangong").indexOf(employee);
    if (r < 0)
        return {};
    return {shownIn(w, "sltc").at(r), shownIn(w, "jetc").at(r), shownIn(w, "ztc").at(r)};
}

} // namespace

class TestCommission : public QObject {
    Q_OBJECT
private slots:
    void unitsAndAmountEarnCommission();
    void eachLedgerRowCountsOnce();
    void productsSumExactly_data();
    void productsSumExactly();
    void filtersOnTheWindow();
    void nothingUntilCounted();
};

void TestCommission::unitsAndAmountEarnCommission()
{
    TestDatabase t;
    addProduct(t, "TD", "台灯", 2, 0.05);
    addProduct(t, "ZD", "桌灯", 0, 0);
    addProduct(t, "BD", "壁灯", QVariant(), 0.1);
    sell(t, "TD", "台灯", 10, 500, "张三");
    // Returns lower it; a product whose factors are 0 earns nothing but lists its seller.
    sell(t, "TD", "台灯", -2, -100, "张三");
    sell(t, "ZD", "桌灯", 5, 300, "李四");
    // An empty per-unit factor counts 0; the amount factor still counts.
    sell(t, "BD", "壁灯", 3, 90, "王五");
    // Returns beyond the sales: red.
    sell(t, "TD", "台灯", -1, -50, "赵六");
    ScriptedDialogs dialogs;
    const std::unique_ptr<ListWindow> window(Commission::create({t.db(), Session("张三", {}), nullptr, nullptr}));
    ListWindow &w = *window;
    QCOMPARE(w.totalText("ztc"), QString("0.00"));
    runOnWindow(w, "");
    QCOMPARE(rowOf(w, "张三"), (QStringList{"16", "20", "36"}));
    QCOMPARE(rowOf(w, "李四"), (QStringList{"0", "0", "0"}));
    QCOMPARE(rowOf(w, "王五"), (QStringList{"0", "9", "9"}));
    QCOMPARE(rowOf(w, "赵六"), (QStringList{"-2", "-2.5", "-4.5"}));
    QTRY_COMPARE(w.totalText("ztc"), QString("40.5"));
    QCOMPARE(w.totalText("sltc"), QString("14"));
    QCOMPARE(w.totalText("jetc"), QString("26.5"));
    QAbstractItemModel *m = w.grid()->model();
    const int zhao = shownIn(w, "yuangong").indexOf("赵六");
    QCOMPARE(m->index(zhao, 0).data(Qt::ForegroundRole).value<QColor>(), Colors::red());
    QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(dialogs.texts(), QStringList{"统计完毕！"});
}

void TestCommission::eachLedgerRowCountsOnce()
{
    TestDatabase t;
    // Two product rows share the triple; postings use the older one.
    addProduct(t, "TD", "台灯", 2, 0.05);
    addProduct(t, "TD", "台灯", 7, 0.5);
    // The code as stored in another case and a row kept without code: the same products.
    addProduct(t, "", "吸顶灯", 1, 0);
    sell(t, "td", "台灯", 10, 500, "张三");
    t.exec("INSERT INTO xsfx (txm, ppgg, dw, sl, je, jsr, rq) VALUES (NULL, '吸顶灯', '个', 4, 80, '张三', ?)",
           {Today.toString("yyyy-MM-dd")});
    // A product deleted since earns nothing.
    sell(t, "GONE", "已删除的灯", 3, 300, "张三");
    // A sale kept without its employee, as NULL or as '', and one whose
    // employee is written in another case: one employee each, as the
    // statistics group them.
    sell(t, "TD", "台灯", 1, 50, "");
    t.exec("INSERT INTO xsfx (txm, ppgg, dw, sl, je, jsr, rq) VALUES ('TD', '台灯', '个', 2, 100, NULL, ?)",
           {Today.toString("yyyy-MM-dd")});
    sell(t, "TD", "台灯", 1, 10, "Li");
    sell(t, "TD", "台灯", 1, 10, "LI");
    ScriptedDialogs dialogs;
    ListWindow w(Commission::spec(), t.db());
    runOnWindow(w, "");
    QCOMPARE(rowOf(w, "张三"), (QStringList{"24", "25", "49"}));
    QCOMPARE(shownIn(w, "yuangong").size(), 3);
    QCOMPARE(rowOf(w, ""), (QStringList{"6", "7.5", "13.5"}));
}

void TestCommission::productsSumExactly_data()
{
    // `times` ledger rows alike of one employee and one product.
    QTest::addColumn<double>("sl");
    QTest::addColumn<double>("je");
    QTest::addColumn<double>("slt");
    QTest::addColumn<double>("jet");
    QTest::addColumn<int>("times");
    QTest::addColumn<QStringList>("shown");   // sltc, jetc, ztc
    // Rounded row by row, each of these products of 0.0025 ten-thousandths
    // and more would add a ten-thousandth: 49.76 and 0.26.
    QTest::newRow("1.25 % of 200 x 19.90") << 1.0 << 19.9 << 0.0 << 0.0125 << 200
                                           << QStringList{"0", "49.75", "49.75"};
    QTest::newRow("1.25 % of 200 x 0.10") << 1.0 << 0.1 << 0.0 << 0.0125 << 200 << QStringList{"0", "0.25", "0.25"};
    QTest::newRow("both parts") << 0.5 << 19.9 << 0.0125 << 0.0125 << 200 << QStringList{"1.25", "49.75", "51"};
    QTest::newRow("returns") << -0.5 << -19.9 << 0.0125 << 0.0125 << 200 << QStringList{"-1.25", "-49.75", "-51"};
    // Each part rounds half a ten-thousandth up; the total is the two parts.
    QTest::newRow("total of the parts") << 0.0001 << 0.0001 << 0.5 << 0.5 << 1
                                        << QStringList{"0.0001", "0.0001", "0.0002"};
}

// The products are summed exactly and rounded once, so the grid, the totals
// and the workbook show the exact commission, and each 总提成额 is its two parts.
void TestCommission::productsSumExactly()
{
    QFETCH(double, sl);
    QFETCH(double, je);
    QFETCH(double, slt);
    QFETCH(double, jet);
    QFETCH(int, times);
    QFETCH(QStringList, shown);
    TestDatabase t;
    addProduct(t, "HY", "护眼台灯", slt, jet);
    t.exec("INSERT INTO xsfx (txm, ppgg, dw, sl, je, jsr, rq) "
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
           "SELECT 'HY', '护眼台灯', '个', ?, ?, '张三', ? FROM n",
           {times, sl, je, Today.toString("yyyy-MM-dd")});
    ScriptedDialogs dialogs;
    ListWindow w(Commission::spec(), t.db());
    runOnWindow(w, "");
    QCOMPARE(rowOf(w, "张三"), shown);
    QTRY_COMPARE(w.totalText("ztc"), shown[2]);
    QCOMPARE(w.totalText("sltc"), shown[0]);
    QCOMPARE(w.totalText("jetc"), shown[1]);
    QCOMPARE(w.buildSheet().rows.first(), QStringList{"张三"} + shown);
}

void TestCommission::filtersOnTheWindow()
{
    TestDatabase t;
    addProduct(t, "TD", "台灯", 1, 0);
    sell(t, "TD", "台灯", 1, 10, "张三", Today.addDays(-10));
    sell(t, "TD", "台灯", 2, 20, "张三", Today.addDays(-5));
    sell(t, "TD", "台灯", 4, 40, "张三", Today);
    sell(t, "TD", "台灯", 8, 80, "李四", Today);
    sell(t, "TD", "台灯", 16, 160, "O'Neil", Today);
    ScriptedDialogs dialogs;
    ListWindow w(Commission::spec(), t.db());
    QCOMPARE(w.windowTitle(), QString("员工提成表"));
    // One character keeps every name that holds it; a quote is only a quote.
    runOnWindow(w, "三");
    QCOMPARE(shownIn(w, "yuangong"), QStringList{"张三"});
    QCOMPARE(shownIn(w, "sltc"), QStringList{"7"});
    runOnWindow(w, "'");
    QCOMPARE(shownIn(w, "yuangong"), QStringList{"O'Neil"});
    // Both ends of the range count.
    runOnWindow(w, "", Today.addDays(-10), Today.addDays(-5));
    QCOMPARE(shownIn(w, "yuangong"), QStringList{"张三"});
    QCOMPARE(shownIn(w, "sltc"), QStringList{"3"});
    // Enter in the employee edit moves to 统计 without counting; Enter there counts.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QCheckBox>(&w, "CheckBox1")->setChecked(false);
    QTest::keyClick(child<QLineEdit>(&w, "Edit1"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QToolButton>(&w, "BB1"));
    QCOMPARE(shownIn(w, "yuangong"), QStringList{"张三"});
    QTest::keyClick(child<QToolButton>(&w, "BB1"), Qt::Key_Return);
    QCOMPARE(shownIn(w, "yuangong").size(), 3);
}

void TestCommission::nothingUntilCounted()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    ListWindow w(Commission::spec(), t.db());
    QVERIFY(!w.isOpen());
    // Empty, with its titles and its totals at 0.00.
    QCOMPARE(w.grid()->model()->columnCount(), 4);
    QCOMPARE(w.grid()->model()->headerData(3, Qt::Horizontal).toString(), QString("总提成额"));
    QCOMPARE(w.grid()->rowCount(), 0);
    QCOMPARE(w.totalText("sltc"), QString("0.00"));
    QCOMPARE(w.totalText("ztc"), QString("0.00"));
    for (const char *button : {"BB2", "BB3"}) {
        child<QToolButton>(&w, button)->click();
        QCOMPARE(dialogs.lastText(), QString("数据表未打开，请先统计！"));
    }
    runOnWindow(w, "");
    QVERIFY(w.isOpen());
    child<QToolButton>(&w, "BB2")->click();
    QCOMPARE(dialogs.previews.size(), 1);
    QStringList texts;
    for (const ReportItem &item : dialogs.previews.first().title.items)
        texts << item.text;
    QVERIFY2(texts.contains("光明灯饰商行销售统计表（提成）"), qPrintable(texts.join('|')));
}

QTEST_MAIN(TestCommission)
#include "tst_commission.moc"
