// The stock in/out statistics: purchases, sales and movements per product in
// an optional date range, the balance, the products found by name or code,
// the totals and legend, the landscape printout.
#include "common/colors.h"
#include "common/database/database.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_totals_bar.h"
#include "common/lists/list_window.h"
#include "ledger_rows.h"
#include "pdf_output.h"
#include "reports/stock_in_out.h"
#include "scripted_dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const QDate Today = QDate::currentDate();

QStringList figuresOf(const ListWindow &w, int row)
{
    QStringList out;
    for (const char *f : {"cgsl", "cgje", "xssl", "xsje", "rksl", "rkje", "ysl", "yje"})
        out << shownIn(w, f).value(row);
    return out;
}

// The lamp of the example: bought 10 for 50, sold 4 for 30, moved out 1 for 5.
void addLamp(const TestDatabase &t, const QDate &day)
{
    addLedgerLine(t, "cgfx", {"TD", "台灯", "个", 10, 50, "光明灯具厂", "张三", "CGD1", day});
    addLedgerLine(t, "xsfx", {"TD", "台灯", "个", 4, 30, "王五", "张三", "XSD1", day});
    addLedgerLine(t, "rkfx", {"TD", "台灯", "个", -1, -5, "损坏", "张三", "YDD1", day});
}

} // namespace

class TestStockInOut : public QObject {
    Q_OBJECT
private slots:
    void balanceIsBoughtLessSoldPlusMoved();
    void productsByNameOrCodeInTheRange();
    void printsLandscapeAfterCounting();
    void statementGroupsEachLedgerAlongItsIndex();
    void absentAndEmptyAreOneProduct_data();
    void absentAndEmptyAreOneProduct();
    void equalBalancesAreEqual();
};

void TestStockInOut::balanceIsBoughtLessSoldPlusMoved()
{
    TestDatabase t;
    addLamp(t, Today);
    // Sold only, below zero: red.
    addLedgerLine(t, "xsfx", {"DD", "吊灯", "个", 2, 400, "王五", "张三", "XSD2", Today});
    // In the products but in no ledger: not listed.
    t.exec("INSERT INTO sp (txm, ppgg, dw, kcsl) VALUES ('BD', '壁灯', '个', 9)");
    ScriptedDialogs dialogs;
    ListWindow w(StockInOut::spec(), t.db());
    QCOMPARE(w.windowTitle(), QString("商品进销存统计表"));
    QCOMPARE(w.totalText("ysl"), QString("0"));
    runOnWindow(w, "");
    QCOMPARE(shownIn(w, "txm"), (QStringList{"DD", "TD"}));
    QCOMPARE(figuresOf(w, 1), (QStringList{"10", "50", "4", "30", "-1", "-5", "5", "15"}));
    QCOMPARE(figuresOf(w, 0), (QStringList{"0", "0", "2", "400", "0", "0", "-2", "-400"}));
    QTRY_COMPARE(w.totalText("ysl"), QString("3"));
    QCOMPARE(w.totalText("yje"), QString("-385"));
    // The legend stands before the totals, which stay whole under their columns.
    w.resize(1000, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *note = w.totalsBar()->findChild<QLabel *>("Note");
    QVERIFY(note);
    QCOMPARE(note->text(), QString("结存＝采购－销售＋异动"));
    QVERIFY(note->isVisible());
    QLabel *balance = w.totalsBar()->label("ysl");
    QVERIFY(note->geometry().right() < balance->geometry().left());
    QCOMPARE(balance->width(), w.grid()->columnWidth(w.grid()->columnOf("ysl")));
    QAbstractItemModel *m = w.grid()->model();
    QCOMPARE(m->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), Colors::red());
    QCOMPARE(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(m->index(1, w.grid()->columnOf("yje")).data(Qt::BackgroundRole).value<QColor>(), Colors::figureBlue());
    QVERIFY(dialogs.shown.isEmpty());
}

void TestStockInOut::productsByNameOrCodeInTheRange()
{
    TestDatabase t;
    addLamp(t, Today.addDays(-30));
    addLamp(t, Today.addDays(-10));
    addLamp(t, Today.addDays(-9));
    addLamp(t, Today);
    addLedgerLine(t, "cgfx", {"XDD", "O'Neil吸顶灯", "个", 1, 100, "光明灯具厂", "张三", "CGD9", Today});
    ScriptedDialogs dialogs;
    ListWindow w(StockInOut::spec(), t.db());
    // Both ends of the range count, whichever ledger the row is in.
    runOnWindow(w, "", Today.addDays(-10), Today.addDays(-9));
    QCOMPARE(shownIn(w, "txm"), QStringList{"TD"});
    QCOMPARE(figuresOf(w, 0), (QStringList{"20", "100", "8", "60", "-2", "-10", "10", "30"}));
    // By code alone: "XD" is in no name; by name alone, a quote is only a quote.
    runOnWindow(w, "xd");
    QCOMPARE(shownIn(w, "ppgg"), QStringList{"O'Neil吸顶灯"});
    runOnWindow(w, "'Neil");
    QCOMPARE(shownIn(w, "txm"), QStringList{"XDD"});
    // Name or code, then the range: the code match outside the range stays out.
    runOnWindow(w, "TD", Today, Today);
    QCOMPARE(shownIn(w, "ysl"), QStringList{"5"});
    // Enter in the edit counts.
    child<QLineEdit>(&w, "Edit1")->setText("台灯");
    QTest::keyClick(child<QLineEdit>(&w, "Edit1"), Qt::Key_Return);
    QCOMPARE(shownIn(w, "ysl"), QStringList{"5"});
}

void TestStockInOut::printsLandscapeAfterCounting()
{
    TestDatabase t;
    addLamp(t, Today);
    ScriptedDialogs dialogs;
    ListWindow w(StockInOut::spec(), t.db());
    for (const char *button : {"BB2", "BB3"}) {
        child<QToolButton>(&w, button)->click();
        QCOMPARE(dialogs.lastText(), QString("统计表未打开，请先统计！"));
        QCOMPARE(dialogs.shown.last().caption, QString("警告"));
    }
    runOnWindow(w, "");
    child<QToolButton>(&w, "BB2")->click();
    QCOMPARE(dialogs.previews.size(), 1);
    const Report &r = dialogs.previews.first();
    QCOMPARE(r.orientation, QPageLayout::Landscape);
    QStringList header;
    for (const ReportItem &item : r.columnHeader.items)
        header << item.text;
    QCOMPARE(header, (QStringList{"商品名称", "单位", "采购数量", "采购金额", "销售数量", "销售金额", "变动数量",
                                  "变动金额", "结存数量", "结存金额"}));
    QStringList summary;
    for (const ReportItem &item : r.summary.items)
        summary << item.text;
    QCOMPARE(summary.first(), QString("总　　计"));
    QVERIFY2(summary.contains("5"), qPrintable(summary.join('|')));
    QVERIFY2(summary.contains("15"), qPrintable(summary.join('|')));
    // On paper: an A4 page on its side, the code left out.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("kctj.pdf");
    const QString text = printedText(r, pdf);
    QVERIFY2(text.contains("光明灯饰商行商品进销存统计表"), qPrintable(text));
    QVERIFY(text.contains("台灯"));
    QVERIFY(!text.contains("TD"));
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(programOutput("pdfinfo", {pdf}));
    QVERIFY(size.hasMatch());
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
    // The export takes the code too.
    const ExcelExport::Sheet sheet = w.buildSheet();
    QCOMPARE(sheet.titles.first(), QString("编码"));
    QCOMPARE(sheet.rows.first().first(), QString("TD"));
}

void TestStockInOut::statementGroupsEachLedgerAlongItsIndex()
{
    TestDatabase t;
    QVariantList values;
    const QString sql = StockInOut::statementFor("", false, {}, {}).page(QString(), 200, 0, &values);
    QSqlQuery q = Database::exec(t.db(), "EXPLAIN QUERY PLAN " + sql, values);
    QString plan;
    while (q.next())
        plan += q.value(3).toString() + '\n';
    for (const char *index : {"cgfx_product", "xsfx_product", "rkfx_product"})
        QVERIFY2(plan.contains(index), qPrintable(plan));
    // With a range, each ledger reads only the days asked for.
    values.clear();
    const QString ranged = StockInOut::statementFor("", true, Today, Today).page(QString(), 200, 0, &values);
    q = Database::exec(t.db(), "EXPLAIN QUERY PLAN " + ranged, values);
    plan.clear();
    while (q.next())
        plan += q.value(3).toString() + '\n';
    for (const char *index : {"cgfx_rq", "xsfx_rq", "rkfx_rq"})
        QVERIFY2(plan.contains(index), qPrintable(plan));
}

void TestStockInOut::absentAndEmptyAreOneProduct_data()
{
    // Each row: the ledger, then txm and dw ("NULL" is none), then sl and je.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("unit, one ledger") << QStringList{"cgfx", "A", "NULL", "1", "10"}
                                      << QStringList{"cgfx", "A", "", "2", "20"}
                                      << QStringList{"3", "30", "0", "0", "0", "0", "3", "30"};
    QTest::newRow("unit, two ledgers") << QStringList{"cgfx", "A", "NULL", "3", "30"}
                                       << QStringList{"xsfx", "A", "", "1", "5"}
                                       << QStringList{"3", "30", "1", "5", "0", "0", "2", "25"};
    QTest::newRow("code") << QStringList{"rkfx", "NULL", "个", "1", "10"} << QStringList{"rkfx", "", "个", "2", "20"}
                          << QStringList{"0", "0", "0", "0", "3", "30", "3", "30"};
    QTest::newRow("unit, code in other case") << QStringList{"cgfx", "A", "NULL", "1", "10"}
                                              << QStringList{"rkfx", "a", "", "2", "20"}
                                              << QStringList{"1", "10", "0", "0", "2", "20", "3", "30"};
}

// A product without a code or unit is the one with an empty one, as postings
// and the drill-down of the statistics take it: one row.
void TestStockInOut::absentAndEmptyAreOneProduct()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, figures);
    TestDatabase t;
    for (const QStringList &row : {first, second}) {
        const auto text = [](const QString &v) { return v == "NULL" ? QVariant() : QVariant(v); };
        t.exec(QString("INSERT INTO %1 (txm, ppgg, dw, sl, je, rq) VALUES (?, '甲灯', ?, ?, ?, ?)").arg(row[0]),
               {text(row[1]), text(row[2]), row[3].toInt(), row[4].toInt(), Today.toString("yyyy-MM-dd")});
    }
    ScriptedDialogs dialogs;
    ListWindow w(StockInOut::spec(), t.db());
    runOnWindow(w, "");
    QCOMPARE(shownIn(w, "ppgg"), QStringList{"甲灯"});
    QCOMPARE(figuresOf(w, 0), figures);
    QTRY_COMPARE(w.totalText("ysl"), figures[6]);
    QCOMPARE(w.totalText("yje"), figures[7]);
}

// A balance is reckoned exactly: ordered by it, two products of the same
// balance stand in the order of their codes.
void TestStockInOut::equalBalancesAreEqual()
{
    TestDatabase t;
    addLedgerLine(t, "cgfx", {"B", "乙灯", "个", 0.3, 0.3, "光明灯具厂", "张三", "CGD1", Today});
    addLedgerLine(t, "xsfx", {"B", "乙灯", "个", 0.2, 0.2, "王五", "张三", "XSD1", Today});
    addLedgerLine(t, "cgfx", {"A", "甲灯", "个", 0.1, 0.1, "光明灯具厂", "张三", "CGD2", Today});
    ScriptedDialogs dialogs;
    ListWindow w(StockInOut::spec(), t.db());
    runOnWindow(w, "");
    QCOMPARE(shownIn(w, "ysl"), (QStringList{"0.1", "0.1"}));
    for (const char *balance : {"ysl", "yje"}) {
        emit w.grid()->horizontalHeader()->sectionClicked(w.grid()->columnOf(balance));
        QCOMPARE(shownIn(w, "txm"), (QStringList{"A", "B"}));
    }
}

QTEST_MAIN(TestStockInOut)
#include "tst_stock_in_out.moc"
