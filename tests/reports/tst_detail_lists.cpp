// The purchase, sales and movement detail lists: today's rows at opening,
// the condition dialog with bound values, returns in red, cost and profit for
// the administrator only, totals that follow the rows, printout and export.
#include "common/colors.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "documents/document_session.h"
#include "ledger_rows.h"
#include "reports/detail_lists.h"
#include "reports/document_unapprove.h"
#include "printed_rows.h"
#include "scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QToolButton>
#include <QtTest>

namespace {

// Maps a data tag to its ledger kind; any name other than "sales" or "movement", a misspelt one
// included, runs as purchase.
const LedgerKind &kindNamed(const QString &name)
{
    if (name == QLatin1String("sales"))
        return LedgerKind::sales();
    if (name == QLatin1String("movement"))
        return LedgerKind::movement();
    return LedgerKind::purchase();
}

// Shared by the three _data slots: one row per ledger kind, named by the string that kindNamed
// turns back into a kind.
void addKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("purchase") << "purchase";
    QTest::newRow("sales") << "sales";
    QTest::newRow("movement") << "movement";
}

// Read once when the program starts, so every row these tests date today carries the same date.
const QDate Today = QDate::currentDate();

// Today: 10 in and 4 back of one lamp; yesterday: 2 more of it.
void addLamp(const TestDatabase &t, const LedgerKind &kind)
{
    // Today's two rows sum to 10 - 4 = 6 units, 500 - 200 = 300 in amount and 300 - 120 = 180 in
    // the last field, which the administrator test reads back as the cost, leaving 300 - 180 = 120
    // profit; adding yesterday's row gives 12 units and 400.
    addLedgerLine(t, kind.table, {"TD", "台灯", "个", 10, 500, "光明灯具厂", "张三", "D001", Today, 300});
    // The negative row is the return the list paints red, and its partner holds a quote so a typed
    // condition must be bound, not pasted into the statement.
    addLedgerLine(t, kind.table, {"TD", "台灯", "个", -4, -200, "O'Neil灯行", "李四", "D002", Today, -120});
    addLedgerLine(t, kind.table, {"TD", "台灯", "个", 2, 100, "光明灯具厂", "张三", "D003", Today.addDays(-1), 60});
}

} // namespace

class TestDetailLists : public QObject {
    Q_OBJECT
private slots:
    void opensOnTodaysRowsWithReturnsInRed_data() { addKinds(); }
    void opensOnTodaysRowsWithReturnsInRed();
    void conditionsBindWhatIsTyped_data() { addKinds(); }
    void conditionsBindWhatIsTyped();
    void costAndProfitForTheAdministratorOnly_data();
    void costAndProfitForTheAdministratorOnly();
    void listEmptiedByAnUnapproveShowsZeroTotals();
    void totalBeyondRangeKeepsTheCount_data() { addKinds(); }
    void totalBeyondRangeKeepsTheCount();
    void printsDateToAmountWithTotals();
};

void TestDetailLists::opensOnTodaysRowsWithReturnsInRed()
{
    QFETCH(QString, kind);
    const LedgerKind &k = kindNamed(kind);
    TestDatabase t;
    addLamp(t, k);
    ScriptedDialogs dialogs;
    // Built without running a query, the list already holds today's rows, so D003 of yesterday is
    // absent.
    ListWindow w(DetailLists::spec(k), t.db());
    QCOMPARE(w.objectName(), k.detailName());
    QCOMPARE(w.windowTitle(), k.detailCaption());
    QCOMPARE(shownIn(w, "dh"), (QStringList{"D001", "D002"}));
    QCOMPARE(shownIn(w, k.partnerColumn), (QStringList{"光明灯具厂", "O'Neil灯行"}));
    // Polled, as the totals are not asserted to be ready when the constructor returns; 6 and 300
    // are today's two rows netted.
    QTRY_COMPARE(w.totalText("sl"), QString("6"));
    QCOMPARE(w.totalText("je"), QString("300"));
    QAbstractItemModel *m = w.grid()->model();
    // Colour goes by row, not by cell: every column of the sale is black and every column of the
    // return is red.
    for (int c = 0; c < m->columnCount(); ++c) {
        QCOMPARE(m->index(0, c).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QCOMPARE(m->index(1, c).data(Qt::ForegroundRole).value<QColor>(), Colors::red());
    }
    // The summed figures, amount and quantity, stand on light blue under their totals.
    QCOMPARE(m->index(0, w.grid()->columnOf("je")).data(Qt::BackgroundRole).value<QColor>(), Colors::figureBlue());
    QCOMPARE(m->index(0, w.grid()->columnOf("sl")).data(Qt::BackgroundRole).value<QColor>(), Colors::figureBlue());
    // The price is no figure of the totals: it keeps the grid's own background.
    QVERIFY(m->index(0, w.grid()->columnOf("jg")).data(Qt::BackgroundRole).value<QColor>() != Colors::figureBlue());
    // Opening asks and reports nothing.
    QVERIFY(dialogs.shown.isEmpty());
}

void TestDetailLists::conditionsBindWhatIsTyped()
{
    QFETCH(QString, kind);
    const LedgerKind &k = kindNamed(kind);
    TestDatabase t;
    addLamp(t, k);
    ScriptedDialogs dialogs;
    ListWindow w(DetailLists::spec(k), t.db());
    // A quote is only a quote; the returns choice keeps the negative rows.
    runConditions(w, [](QueryDialog *d) { child<QLineEdit>(d, "Edit1")->setText("O'Neil"); });
    QCOMPARE(shownIn(w, "dh"), QStringList{"D002"});
    // The third choice of ComboBox1 is the kind's own out-item; picking it keeps just the -4 row,
    // so the amount total falls to -200.
    runConditions(w, [&](QueryDialog *d) {
        auto *type = child<QComboBox>(d, "ComboBox1");
        QCOMPARE(type->itemText(2), k.outItem);
        type->setCurrentIndex(2);
    });
    QCOMPARE(shownIn(w, "sl"), QStringList{"-4"});
    QTRY_COMPARE(w.totalText("je"), QString("-200"));
    // Earlier days come through the date range, both ends included.
    runConditions(w, [](QueryDialog *d) {
        child<QCheckBox>(d, "CheckBox1")->setChecked(true);
        child<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
        child<QLineEdit>(d, "Edit2")->setText("张");
    });
    QCOMPARE(shownIn(w, "dh"), (QStringList{"D001", "D003"}));
    QTRY_COMPARE(w.totalText("sl"), QString("12"));
    QVERIFY(dialogs.shown.isEmpty());
}

void TestDetailLists::costAndProfitForTheAdministratorOnly_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("sees");
    QTest::newRow("administrator") << "系统管理员" << true;
    QTest::newRow("clerk") << "张三" << false;
}

// The same sales rows opened under each operator; only 系统管理员 may see cost and profit.
void TestDetailLists::costAndProfitForTheAdministratorOnly()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, sees);
    TestDatabase t;
    addLamp(t, LedgerKind::sales());
    ScriptedDialogs dialogs;
    // No window host and no main window: the list stands alone on this database and session.
    AppContext context{t.db(), Session(operatorName, {}), nullptr, nullptr};
    ListWindow w(DetailLists::spec(LedgerKind::sales()), context);
    // Each check holds in both directions: for the clerk the column, the field in the first
    // record, its total and the export titles are all absent; for the administrator all present.
    const auto check = [&] {
        for (const char *field : {"cbje", "maoli"}) {
            // Withheld, not hidden: no column, and no row read holds the field.
            const int column = w.grid()->columnOf(field);
            QCOMPARE(column >= 0 && !w.grid()->isColumnHidden(column), sees);
            QCOMPARE(w.grid()->rows()->recordAt(0).contains(field), sees);
            QCOMPARE(!w.totalText(field).isEmpty(), sees);
        }
        const ExcelExport::Sheet sheet = w.buildSheet();
        QCOMPARE(sheet.titles.contains("成本额"), sees);
        QCOMPARE(sheet.titles.contains("毛利润"), sees);
    };
    // Opening shows today's rows, 500 - 200 = 300.
    QTRY_COMPARE(w.totalText("je"), QString("300"));
    check();
    if (sees) {
        // Cost 300 - 120 = 180; profit 300 - 180 = 120.
        QCOMPARE(w.totalText("cbje"), QString("180"));
        QCOMPARE(w.totalText("maoli"), QString("120"));
    }
    // Accepted with its default settings, the dialog brings yesterday's D003 in as well (400), and
    // the withholding still holds after a new query.
    runConditions(w);
    QTRY_COMPARE(w.totalText("je"), QString("400"));
    check();
}

// Two amounts within range whose sum is not: no total stands, the list says
// so, and its 记录数 still counts the rows it shows.
void TestDetailLists::totalBeyondRangeKeepsTheCount()
{
    QFETCH(QString, kind);
    const LedgerKind &k = kindNamed(kind);
    TestDatabase t;
    addLamp(t, k);
    // Every row's amount set to one large value: each stays in range, but today's two together do
    // not.
    t.exec(QString("UPDATE %1 SET je = 60000000000").arg(k.table));
    ScriptedDialogs dialogs;
    ListWindow w(DetailLists::spec(k), t.db());
    // Both rows are still listed even though no total can be shown.
    QCOMPARE(w.grid()->rowCount(), 2);
    QCOMPARE(w.totalText("je"), QString());
    QCOMPARE(w.totalText("sl"), QString());
    QCOMPARE(w.shownCount(), 2);
    // One message, no matter how many totals fail.
    QCOMPARE(dialogs.texts(), QStringList{"总计超出可显示的范围，不能显示！请检查数据中过大的数值。"});
}

void TestDetailLists::listEmptiedByAnUnapproveShowsZeroTotals()
{
    TestDatabase t;
    const DocumentKind &kind = DocumentKind::purchase();
    // The product starts with no stock, so approving the purchase below has a row to post into.
    t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values ('灯具', 'TD', '台灯', '个', 0, 0, 0)");
    // Today's purchase, approved: its ledger rows are what the list shows.
    DocumentSession session(t.db(), kind);
    session.start(Today);
    // addLine returns something truthy only on failure, hence the negation.
    QVERIFY(!session.addLine(LineInput{"TD", "台灯", "个", Money::parse("6"), Money::parse("50"), Money()}));
    DocumentHeader h;
    h.rq = Today;
    h.jsr = "张三";
    h.party = "光明灯具厂";
    // Saved approved by the administrator, so its ledger rows exist when the list opens.
    const auto saved = session.save(h, true, "系统管理员", Today);
    QVERIFY(saved.saved());
    QMdiArea area;
    // The host over the MDI area is what lets DetailLists::show find an open list again and pass
    // data changes on to it.
    WindowHost host(&area);
    AppContext context{t.db(), Session("系统管理员", {}), &host, nullptr};
    ListWindow *w = DetailLists::show(LedgerKind::purchase(), context);
    QVERIFY(w);
    QCOMPARE(shownIn(*w, "dh"), QStringList{saved.savedNumber});
    QTRY_COMPARE(w->totalText("sl"), QString("6"));
    // Un-approving takes the document's ledger rows away and says so.
    const DocumentChange change = DocumentUnapprove::run(t.db(), kind, saved.savedNumber);
    QVERIFY2(change.done(), qPrintable(change.failure.message));
    // Passing on the tables the unapprove touched makes the list read again.
    host.notifyDataChanged(change.tables);
    QTRY_COMPARE(w->grid()->rowCount(), 0);
    // An emptied list totals to 0, not to the blank that an overflow leaves.
    QTRY_COMPARE(w->totalText("sl"), QString("0"));
    QCOMPARE(w->totalText("je"), QString("0"));
    // Asking again brings the same window back.
    QCOMPARE(DetailLists::show(LedgerKind::purchase(), context), w);
}

void TestDetailLists::printsDateToAmountWithTotals()
{
    TestDatabase t;
    addLamp(t, LedgerKind::sales());
    ScriptedDialogs dialogs;
    AppContext context{t.db(), Session("系统管理员", {}), nullptr, nullptr};
    ListWindow w(DetailLists::spec(LedgerKind::sales()), context);
    QTRY_COMPARE(w.totalText("je"), QString("300"));
    // SB88 is the print command; the preview is caught by the scripted dialogs instead of being
    // shown.
    child<QToolButton>(&w, "SB88")->click();
    QCOMPARE(dialogs.previews.size(), 1);
    const Report &r = dialogs.previews.first();
    QStringList texts;
    // Texts from the title, column header and summary bands, so both the column titles and the
    // totals 6 and 300 can be looked for.
    for (const ReportBand *band : {&r.title, &r.columnHeader, &r.summary})
        for (const ReportItem &item : band->items)
            texts << item.text;
    QVERIFY2(texts.contains("光明灯饰商行销售明细表"), qPrintable(texts.join('|')));
    for (const char *title : {"日期", "编码", "商品名称", "单位", "数量", "单价", "金额", "总计", "6", "300"})
        QVERIFY2(texts.contains(QString::fromUtf8(title)), title);
    // Cost and profit are never printed, not even for the administrator.
    QVERIFY(!texts.contains("成本额"));
    // Nor is the partner column among the printed ones.
    QVERIFY(!texts.contains("客户"));
    // Today's two rows, not yesterday's.
    QCOMPARE(printedRows(r).size(), 2);
}

QTEST_MAIN(TestDetailLists)
#include "tst_detail_lists.moc"
