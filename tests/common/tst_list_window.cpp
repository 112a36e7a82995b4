// The one list window: lazy pages over a million ledger rows, totals from the
// sum statement, title sort in the database, row colours, the condition
// dialog, rights, printout and export, and re-querying when tables change.
#include "common/database/chinese_order.h"
#include "common/colors.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_row_reader.h"
#include "common/lists/list_totals_bar.h"
#include "common/lists/list_window.h"
#include "common/money.h"
#include "common/database/native_statement.h"
#include "common/printing/print_preview_window.h"
#include "common/lists/query_dialog.h"
#include "common/printing/report_document.h"
#include "common/printing/report_pages.h"
#include "common/widgets/window_host.h"
#include "common/widgets/work_progress.h"
#include "grid_clicks.h"
#include "other_program.h"
#include "read_back.h"
#include "sales_ledger.h"
#include "printed_rows.h"
#include "scripted_dialogs.h"
#include "test_database.h"
#include "widget_lookup.h"
#include "xlsx_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

namespace {

// The sales ledger as a detail list shows it, on all rows.
ListSpec salesLedger()
{
    ListSpec s;
    s.objectName = QStringLiteral("Fxsfx1");
    s.caption = QStringLiteral("销售明细表");
    s.legend = {Colors::red(), QStringLiteral("数量＜0：销售退货")};
    s.columns = {
        ListColumn::text("rq", "日期", 80).printed(22),
        ListColumn::text("txm", "编码", 70).printed(20),
        ListColumn::text("ppgg", "商品名称", 120).printed(40),
        ListColumn::number("sl", "数量", 60).printed(15).on(Colors::figureBlue()),
        ListColumn::number("je", "金额", 80).printed(20).on(Colors::figureBlue()),
        ListColumn::number("cbje", "成本额", 80).on(Colors::figureBlue()).onlyFor(ListRight::administrator()),
        ListColumn::text("kh", "客户", 80),
        ListColumn::text("dh", "单号", 110),
    };
    s.statement = ListStatement::table(QStringLiteral("xsfx"));
    s.tables = {QStringLiteral("xsfx")};
    s.rowColours = RowColour::red(QStringLiteral("sl"), RowColour::When::Negative);
    s.totals = {{QStringLiteral("sl"), {}}, {QStringLiteral("je"), {}}, {QStringLiteral("cbje"), {}}};
    s.print.title = QStringLiteral("销售明细表");
    s.actions = {ListAction::query(), ListAction::print(), ListAction::exporting(), ListAction::close()};
    return s;
}

// The purchase document list's shape: pending documents on green, arrears in red.
ListSpec purchaseDocuments()
{
    ListSpec s;
    s.objectName = QStringLiteral("Fcggl1");
    s.caption = QStringLiteral("采购单据");
    s.legend = {Colors::pendingGreen(), QStringLiteral("未审核单据")};
    s.columns = {
        ListColumn::text("rq", "采购日期", 80).printed(25, "日期"),
        ListColumn::text("dh", "单号", 120).printed(35),
        ListColumn::text("ghs", "厂商", 120).printed(40),
        ListColumn::number("hjsl", "合计数量", 70).printed(20).on(Colors::figureBlue()),
        ListColumn::number("hjje", "合计金额", 80).printed(25).on(Colors::figureBlue()),
        ListColumn::number("qk", "欠款", 80).printed(25).on(Colors::figureBlue()),
        ListColumn::text("jsr", "经办人", 70),
        ListColumn::text("shbj", "审核", 60),
    };
    s.statement = ListStatement::table(QStringLiteral("cgglz"), QStringLiteral("dh"));
    s.tables = {QStringLiteral("cgglz")};
    s.opening = ListOpening::pending();
    s.rowColours = RowColour::both(RowColour::red(QStringLiteral("qk"), RowColour::When::NotZero),
                                   RowColour::pendingGreen());
    s.totals = {{QStringLiteral("hjsl"), {}}, {QStringLiteral("hjje"), {}}, {QStringLiteral("qk"), {}}};
    s.conditions.objectName = QStringLiteral("Fcxcg1");
    QueryField status = QueryField::choice(
        "ComboBox1", "审　核",
        {{QStringLiteral("全部"), {}, {}},
         {QStringLiteral("未审核"), QStringLiteral("shbj = ?"), {QStringLiteral("未审核")}},
         {QStringLiteral("已审核"), QStringLiteral("shbj = ?"), {QStringLiteral("已审核")}}});
    s.conditions.fields = {QueryField::dateRange(), status, QueryField::likeAlways("Edit1", "厂　　商", "ghs"),
                           QueryField::likeAlways("Edit2", "员　　工", "jsr"),
                           QueryField::likeAlways("Edit3", "单　　号", "dh"),
                           QueryField::check("CheckBox2", "只显示欠款单据", "qk <> 0")};
    s.conditions.focusField = QStringLiteral("Edit1");
    s.print.title = QStringLiteral("采购单据汇总表");
    s.actions = {ListAction::custom("SB55", "查单", [](ListWindow &w) { w.requireCurrent(QStringLiteral("没有单据可查阅！")); })
                     .onDoubleClickToo()
                     .inPopup("N3"),
                 ListAction::query(), ListAction::print(), ListAction::exporting(), ListAction::close()};
    return s;
}

void addDocuments(const TestDatabase &t)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    t.exec("INSERT INTO cgglz (dh, rq, ghs, jsr, shbj, hjsl, hjje, qk) VALUES "
           "('CGD001', '2026-03-01', '光明灯具厂', '张三', '未审核', 10, 1250, 250),"
           "('CGD002', '2026-03-02', 'O''Neil灯行', '李四', '已审核', 2.5, 12.5, 0),"
           "('CGD003', '2026-03-05', '华艺照明', '张三', '已审核', 1, 100, -20),"
           "('CGD004', ?, '光明灯具厂', '王五', '未审核', 3, 30, 0)",
           {today});
}

// The sales ledger of 1,000 lines over 40 days as a list in pages of 64: in
// the statement's own `order`, within 2020-01-01 to 2020-01-20 when `ranged`,
// after `clicks` on the title 客户, `pages` of it read.
struct PagedLedger {
    TestDatabase t;
    std::unique_ptr<ListWindow> w;
    RowsModel *rows = nullptr;

    PagedLedger(const QString &order, bool ranged, int clicks, int pages, bool someWithout = false)
    {
        if (!fillSalesLedger(t.db(), 1000))
            qFatal("the ledger was not filled");
        t.exec("UPDATE xsfx SET rq = date('2020-01-01', '+' || (id % 40) || ' days')");
        if (someWithout)
            t.exec("UPDATE xsfx SET kh = NULL WHERE id % 3 = 0");
        ListSpec spec = salesLedger();
        spec.pageSize = 64;
        spec.statement.order = order;
        w = std::make_unique<ListWindow>(spec, t.db());
        if (ranged) {
            ListFilter range;
            range.addDateRange(QStringLiteral("rq"), QDate(2020, 1, 1), QDate(2020, 1, 20));
            if (!w->runFilter(range))
                qFatal("the range did not run");
        }
        for (int i = 0; i < clicks; ++i)
            w->grid()->titleClicked(w->grid()->columnOf("kh"));
        rows = w->grid()->rows();
        for (int i = 1; i < pages; ++i)
            rows->fetchMore();
    }

    // Every row of the list, scrolled to its end, by id in the order shown.
    QList<qint64> idsToTheEnd() const
    {
        while (rows->canFetchMore())
            rows->fetchMore();
        QList<qint64> ids;
        for (int r = 0; r < rows->rowCount(); ++r)
            ids << rows->idAt(r);
        return ids;
    }

    // The ids a statement gives, in its order.
    QList<qint64> idsOf(const QString &sql) const
    {
        QList<qint64> ids;
        QSqlQuery q = Database::exec(t.db(), sql);
        while (q.next())
            ids << q.value(0).toLongLong();
        return ids;
    }
};

QStringList shown(const ListWindow &w, const QString &field)
{
    return columnTexts(w.grid()->model(), w.grid()->columnOf(field));
}

// The export's column of a grid column: its place among the list's columns,
// the withheld ones counted.
int sheetColumn(const ListWindow &w, int gridColumn)
{
    int place = gridColumn;
    for (int withheld : w.spec().withheldPlaces)
        if (withheld <= place)
            ++place;
    return place;
}

// Runs the condition dialog with `fill` setting its inputs, then 查询.
void query(ListWindow &w, const std::function<void(QueryDialog *)> &fill)
{
    w.openQuery();
    auto *dialog = w.findChild<QueryDialog *>(w.spec().conditions.objectName);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    fill(dialog);
    child<QPushButton>(dialog, "BitBtn1")->click();
}

} // namespace

class TestListWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void millionRowsOpenAtOnce();
    void pagesNeitherRepeatNorSkip();
    void noStatementOutlivesAPage();
    void titleClicksToggleInTheDatabase();
    void pendingDocumentWithArrearsIsRedOnGreen();
    void totalsUnderTheirColumns_data();
    void totalsUnderTheirColumns();
    void groupedTotalsComeWithTheFirstPage();
    void groupedPagesGroupOnce();
    void conditionPagesKeepTheirOrder_data();
    void conditionPagesKeepTheirOrder();
    void addedAndChangedRowsShowOnce_data();
    void addedAndChangedRowsShowOnce();
    void rowsAnotherProgramWroteShowOnce_data();
    void rowsAnotherProgramWroteShowOnce();
    void readAgainKeepsTheClerksPlace();
    void aCommitWhileTheLastPageIsReadShows_data();
    void aCommitWhileTheLastPageIsReadShows();
    void totalsExactToTheCent();
    void failedTotalsLeaveNoneStanding();
    void figureBeyondTheTypeIsNoOtherNumber_data();
    void figureBeyondTheTypeIsNoOtherNumber();
    void conditionsBindDatesAndQuotes();
    void typedRangeInsideOutMatchesNothing();
    void pickerFieldFillsItsEdit();
    void rightsHideColumnsTotalsAndPrint();
    void withheldColumnsKeepTheirPlaceEmpty_data();
    void withheldColumnsKeepTheirPlaceEmpty();
    void printAndExportReadTheWholeResult();
    void previewShowsPagesAsTheyAreProduced();
    void exportWritesEveryShownRowAsRead();
    void exportCellsAreTheGridsTexts();
    void longWorkShowsRowsDoneOfRowsToDo();
    void openingModes();
    void listInFrontRereadsOnceTheSenderReturns();
    void listBehindRereadsWhenItComesToTheFront();
    void rereadAfterAChangeReadsTheFirstPageOnly();
    void actionsToolbarPopupAndDoubleClick();
    void hostPlacesAndClosesWindows();
};

void TestListWindow::millionRowsOpenAtOnce()
{
    TestDatabase t;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(fillSalesLedger(t.db(), 1000000));
    qInfo("1,000,000 ledger rows written in %lld ms", clock.restart());

    ListWindow w(salesLedger(), t.db());
    // The first screen does not wait for the totals.
    QCOMPARE(w.totalsBar()->text("sl"), QString());
    w.resize(900, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    qInfo("list open and shown in %lld ms", clock.elapsed());
    RowsModel *rows = w.grid()->rows();
    // The first screen, from the first page only.
    QCOMPARE(rows->pagesRead(), 1);
    QCOMPARE(rows->rowCount(), rows->pageSize());
    QCOMPARE(shown(w, "dh").first(), QString("XSD00000000"));
    // The totals follow, from the sum statement, not from the rows read.
    QSqlQuery sums = Database::exec(t.db(), "SELECT sum(sl), sum(je) FROM xsfx");
    QVERIFY(sums.next());
    QTRY_COMPARE(w.totalsBar()->text("sl"), readBack(sums.value(0)).toShortString());
    QCOMPARE(w.totalsBar()->text("je"), readBack(sums.value(1)).toShortString());
    QCOMPARE(w.totalText("sl"), QString("3499984"));
    QCOMPARE(w.shownCount(), 1000000);
    QCOMPARE(rows->pagesRead(), 1);
    // Scrolling to the end of what is read reads one page more.
    w.grid()->verticalScrollBar()->setValue(w.grid()->verticalScrollBar()->maximum());
    QTRY_COMPARE(rows->pagesRead(), 2);
    QCOMPARE(rows->rowCount(), 2 * rows->pageSize());
}

void TestListWindow::pagesNeitherRepeatNorSkip()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    ListSpec spec = salesLedger();
    spec.pageSize = 64;
    ListWindow w(spec, t.db());
    // Sorted by a column of few values: the id breaks the ties, page after page.
    w.grid()->titleClicked(w.grid()->columnOf("kh"));
    RowsModel *rows = w.grid()->rows();
    const int before = rows->pagesRead();
    while (rows->canFetchMore())
        rows->fetchMore();
    QCOMPARE(rows->rowCount(), 1000);
    QSet<qint64> ids;
    for (int r = 0; r < rows->rowCount(); ++r)
        ids.insert(rows->idAt(r));
    QCOMPARE(ids.size(), 1000);
    // One statement a page, and no empty page at the end.
    QCOMPARE(rows->pagesRead() - before, (1000 - 64 + 63) / 64);
}

void TestListWindow::noStatementOutlivesAPage()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 5000));
    ListWindow w(salesLedger(), t.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.grid()->rows()->fetchMore();
    QCoreApplication::processEvents();
    // Nothing left running on the connection: no read lock is held while the user looks.
    sqlite3 *handle = Database::nativeHandle(t.db());
    QVERIFY(handle);
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        QVERIFY2(!sqlite3_stmt_busy(s), sqlite3_sql(s));
    // A second program writes meanwhile, and the list shows it after the write.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "second-program");
        other.setDatabaseName(t.path());
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("BEGIN IMMEDIATE"));
        QVERIFY(q.exec("DELETE FROM xsfx WHERE id > 10"));
        QVERIFY2(q.exec("COMMIT"), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase("second-program");
    QVERIFY(w.reload());
    QCOMPARE(w.shownCount(), 10);
    QCOMPARE(w.grid()->rowCount(), 10);
}

void TestListWindow::titleClicksToggleInTheDatabase()
{
    TestDatabase t;
    addDocuments(t);
    ListWindow w(purchaseDocuments(), t.db());
    QVERIFY(w.runFilter({}));
    QCOMPARE(shown(w, "dh"), (QStringList{"CGD001", "CGD002", "CGD003", "CGD004"}));
    QHeaderView *header = w.grid()->horizontalHeader();
    const int amount = w.grid()->columnOf("hjje");
    emit header->sectionClicked(amount);
    // By value, not by text: 12.5 < 30 < 100 < 1250.
    QCOMPARE(shown(w, "hjje"), (QStringList{"12.5", "30", "100", "1250"}));
    QVERIFY(w.grid()->rows()->orderBy().startsWith("hjje ASC"));
    emit header->sectionClicked(amount);
    QCOMPARE(shown(w, "hjje"), (QStringList{"1250", "100", "30", "12.5"}));
    emit header->sectionClicked(amount);
    QCOMPARE(shown(w, "hjje"), (QStringList{"12.5", "30", "100", "1250"}));
    // Another column starts ascending; only its title is bold.
    const int supplier = w.grid()->columnOf("ghs");
    emit header->sectionClicked(supplier);
    QCOMPARE(w.grid()->sortedColumn(), supplier);
    QCOMPARE(w.grid()->sortedOrder(), Qt::AscendingOrder);
    QCOMPARE(shown(w, "ghs").first(), QString("O'Neil灯行"));
    QVERIFY(w.grid()->model()->headerData(supplier, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!w.grid()->model()->headerData(amount, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // A new statement shows its own order again.
    QVERIFY(w.runFilter({}));
    QCOMPARE(w.grid()->sortedColumn(), -1);
    QCOMPARE(shown(w, "dh"), (QStringList{"CGD001", "CGD002", "CGD003", "CGD004"}));
}

void TestListWindow::pendingDocumentWithArrearsIsRedOnGreen()
{
    TestDatabase t;
    addDocuments(t);
    ListWindow w(purchaseDocuments(), t.db());
    QVERIFY(w.runFilter({}));
    QAbstractItemModel *m = w.grid()->model();
    const int amount = w.grid()->columnOf("hjje");
    const auto text = [&](int row, int column) { return m->index(row, column).data(Qt::ForegroundRole).value<QColor>(); };
    const auto back = [&](int row, int column) { return m->index(row, column).data(Qt::BackgroundRole).value<QColor>(); };
    // CGD001: pending with arrears, every cell red on 0xE1FFE1.
    for (int c = 0; c < m->columnCount(); ++c) {
        QCOMPARE(text(0, c), QColor(255, 0, 0));
        QCOMPARE(back(0, c), QColor(0xE1, 0xFF, 0xE1));
    }
    // CGD002: approved, paid: black on white, the figures on 0xFEFDDE.
    QCOMPARE(text(1, 0), QColor(Qt::black));
    QCOMPARE(back(1, 0), QColor(Qt::white));
    QCOMPARE(back(1, amount), QColor(0xDE, 0xFD, 0xFE));
    // CGD003: approved, overpaid: red on the usual background.
    QCOMPARE(text(2, 0), QColor(255, 0, 0));
    QCOMPARE(back(2, 0), QColor(Qt::white));
    // CGD004: pending, paid: green only.
    QCOMPARE(text(3, 0), QColor(Qt::black));
    QCOMPARE(back(3, amount), QColor(0xE1, 0xFF, 0xE1));
}

void TestListWindow::totalsUnderTheirColumns_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("all") << "" << QStringList{"16.5", "1392.5", "230"};
    QTest::newRow("two") << "光明" << QStringList{"13", "1280", "250"};
    QTest::newRow("none") << "没有这家" << QStringList{"0", "0", "0"};
}

void TestListWindow::totalsUnderTheirColumns()
{
    QFETCH(QString, supplier);
    QFETCH(QStringList, totals);
    TestDatabase t;
    addDocuments(t);
    ScriptedDialogs dialogs;
    ListWindow w(purchaseDocuments(), t.db());
    w.resize(900, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Opened on the pending documents.
    QCOMPARE(shown(w, "dh"), (QStringList{"CGD001", "CGD004"}));
    QCOMPARE(w.totalText("hjje"), QString("1280"));
    query(w, [&](QueryDialog *d) { child<QLineEdit>(d, "Edit1")->setText(supplier); });
    QCOMPARE(QStringList({w.totalText("hjsl"), w.totalText("hjje"), w.totalText("qk")}), totals);
    QVERIFY(dialogs.shown.isEmpty());
    // Each total sits under its column, as wide as it.
    ListTotalsBar *bar = w.totalsBar();
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QString("StatusBar1"));
    for (const QString &field : {QString("hjsl"), QString("hjje"), QString("qk")}) {
        const int column = w.grid()->columnOf(field);
        const QPoint cell = w.grid()->viewport()->mapTo(&w, QPoint(w.grid()->columnViewportPosition(column), 0));
        QLabel *label = bar->label(field);
        QCOMPARE(label->mapTo(&w, QPoint(0, 0)).x(), cell.x());
        QCOMPARE(label->width(), w.grid()->columnWidth(column));
        QVERIFY(label->alignment() & Qt::AlignRight);
    }
    QCOMPARE(child<QLabel>(bar, "Panel0")->text(), QString("总计"));
}

namespace {

// The statements a connection runs, as SQLite reports them.
QStringList *traced = nullptr;
int traceStatement(unsigned, void *, void *statement, void *)
{
    if (traced)
        *traced << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
    return 0;
}

// A statistics by customer: on fillSalesLedger's rows, 10 products x 50
// customers, 500 rows of sums, 20 to a page.
ListSpec salesByCustomer()
{
    ListSpec spec;
    spec.objectName = QStringLiteral("Fxshz1");
    spec.columns = {ListColumn::text("fenzu", "客户", 80), ListColumn::text("txm", "编码", 70),
                    ListColumn::number("zsl", "数量", 60), ListColumn::number("zje", "金额", 80)};
    spec.statement.select = QStringLiteral("kh AS fenzu, txm, ppgg, dw, sum(sl) AS zsl, sum(je) AS zje");
    spec.statement.from = QStringLiteral("xsfx");
    spec.statement.groupBy = QStringLiteral("kh, txm, ppgg, dw");
    spec.statement.order = ChineseOrder::sortKey(QStringLiteral("fenzu"));
    spec.statement.key = QStringLiteral("fenzu, txm, ppgg, dw");
    spec.tables = {QStringLiteral("xsfx")};
    spec.totals = {{QStringLiteral("zsl"), {}}, {QStringLiteral("zje"), {}}};
    spec.pageSize = 20;
    return spec;
}

// Every row a model shows, as "customer code quantity".
QStringList allRows(RowsModel *rows)
{
    while (rows->canFetchMore())
        rows->fetchMore();
    QStringList all;
    for (int r = 0; r < rows->rowCount(); ++r)
        all << rows->textAt(r, 0) + " " + rows->textAt(r, 1) + " " + rows->textAt(r, 2);
    return all;
}

} // namespace

void TestListWindow::groupedTotalsComeWithTheFirstPage()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    const ListSpec spec = salesByCustomer();
    const QString sums = t.scalar("SELECT CAST(sum(sl) AS INTEGER) || ' ' || CAST(sum(je) AS INTEGER) FROM xsfx").toString();

    QStringList statements;
    traced = &statements;
    sqlite3_trace_v2(Database::nativeHandle(t.db()), SQLITE_TRACE_STMT, traceStatement, nullptr);
    ListWindow w(spec, t.db());
    QCOMPARE(w.totalText("zsl") + " " + w.totalText("zje"), sums);
    QCOMPARE(w.shownCount(), 500);
    sqlite3_trace_v2(Database::nativeHandle(t.db()), 0, nullptr, nullptr);
    traced = nullptr;
    // The grouping ran once, for the first page and the totals together.
    QCOMPARE(statements.filter("GROUP BY").size(), 1);
    // The rows carry their own columns only, and read on page by page.
    QCOMPARE(w.grid()->rows()->recordAt(0).count(), 6);
    QCOMPARE(w.grid()->rowCount(), 20);
    QCOMPARE(shown(w, "fenzu").first(), QString("客户0"));
    w.grid()->rows()->fetchMore();
    QCOMPARE(w.grid()->rowCount(), 40);
    // Ordered again by a title: the same totals.
    w.grid()->titleClicked(w.grid()->columnOf("zsl"));
    QCOMPARE(w.totalText("zsl") + " " + w.totalText("zje"), sums);
    // Nothing grouped: no row, totals 0.
    ListFilter none;
    none.addEquals(QStringLiteral("kh"), QStringLiteral("没有这家"));
    QVERIFY(w.runFilter(none));
    QCOMPARE(w.grid()->rowCount(), 0);
    QCOMPARE(w.shownCount(), 0);
    QCOMPARE(w.totalText("zsl") + " " + w.totalText("zje"), QString("0 0"));
}

// Scrolling a statistics over years of ledger must not group it again: the
// later pages read the result the first run grouped, and so neither repeat
// nor skip a row when the ledger changes while the user scrolls.
void TestListWindow::groupedPagesGroupOnce()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    const ListSpec spec = salesByCustomer();
    QStringList whole;
    {
        QSqlQuery q(t.db());
        QVERIFY(q.exec("SELECT kh, txm, sum(sl) FROM xsfx GROUP BY kh, txm, ppgg, dw "
                       "ORDER BY pinyin_key(kh), kh, txm, ppgg, dw"));
        while (q.next())
            whole << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString();
    }
    QCOMPARE(whole.size(), 500);

    QStringList statements;
    traced = &statements;
    sqlite3_trace_v2(Database::nativeHandle(t.db()), SQLITE_TRACE_STMT, traceStatement, nullptr);
    auto w = std::make_unique<ListWindow>(spec, t.db());
    RowsModel *rows = w->grid()->rows();
    QCOMPARE(rows->rowCount(), 20);
    // Another program sells meanwhile, to a customer who sorts first.
    t.exec("INSERT INTO xsfx (rq, txm, ppgg, dw, sl, je, kh) VALUES ('2026-03-01', 'NEW', '新灯', '只', 1, 1, '阿')");
    const QStringList scrolled = allRows(rows);
    // Print and export read the rows shown, from the kept result too.
    QStringList printed;
    QVERIFY(ListRowReader(*rows).forEach([&](const QSqlRecord &r) {
        printed << r.value("fenzu").toString() + " " + r.value("txm").toString() + " "
                + RowsModel::cellText(spec.columns.at(2), r.value("zsl"));
    }));
    sqlite3_trace_v2(Database::nativeHandle(t.db()), 0, nullptr, nullptr);
    traced = nullptr;
    QCOMPARE(scrolled, whole);
    QCOMPARE(printed, whole);
    // One grouping for the first page, its totals, every later page, the printout and the export.
    QCOMPARE(statements.filter("GROUP BY").size(), 1);
    QCOMPARE(rows->pagesRead(), 25);
    QCOMPARE(rows->recordAt(30).count(), 6);

    // Read again from the start (a title click, a change told by the host): the new sale is there,
    // in the order clicked, and later pages still follow it.
    w->grid()->titleClicked(w->grid()->columnOf("zsl"));
    w->grid()->titleClicked(w->grid()->columnOf("zsl"));
    const QStringList descending = allRows(rows);
    QCOMPARE(descending.size(), 501);
    for (int r = 1; r < rows->rowCount(); ++r)
        QVERIFY(readBack(rows->recordAt(r - 1).value("zsl")) >= readBack(rows->recordAt(r).value("zsl")));
    QVERIFY(descending.contains("阿 NEW 1"));

    // The kept result goes with the list.
    QVERIFY(t.scalar("SELECT count(*) FROM sqlite_temp_master WHERE type = 'table'").toInt() > 0);
    w.reset();
    QCOMPARE(t.scalar("SELECT count(*) FROM sqlite_temp_master").toInt(), 0);
}

void TestListWindow::conditionPagesKeepTheirOrder_data()
{
    QTest::addColumn<bool>("byTitle");
    QTest::newRow("date range, own order") << false;
    QTest::newRow("date range, by customer") << true;
}

// Under a condition (a date range of years, say) the rows are ordered once,
// at the second page: later pages read the next rows of that order by
// position instead of ordering the whole range again. So a row deleted
// behind the reader does not shift the rest: nothing is skipped or repeated.
void TestListWindow::conditionPagesKeepTheirOrder()
{
    QFETCH(bool, byTitle);
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    // Forty days, each row on its own.
    t.exec("UPDATE xsfx SET rq = date('2020-01-01', '+' || (id % 40) || ' days')");
    ListSpec spec = salesLedger();
    spec.pageSize = 64;
    ListWindow w(spec, t.db());
    ListFilter range;
    range.addDateRange(QStringLiteral("rq"), QDate(2020, 1, 1), QDate(2020, 1, 20));
    QVERIFY(w.runFilter(range));
    if (byTitle)
        w.grid()->titleClicked(w.grid()->columnOf("kh"));
    RowsModel *rows = w.grid()->rows();
    QList<qint64> expected;
    {
        QSqlQuery q(t.db());
        QVERIFY(q.exec(byTitle ? "SELECT id FROM xsfx WHERE rq >= '2020-01-01' AND rq <= '2020-01-20' "
                                 "ORDER BY pinyin_key(kh) ASC, id"
                               : "SELECT id FROM xsfx WHERE rq >= '2020-01-01' AND rq <= '2020-01-20' ORDER BY id"));
        while (q.next())
            expected << q.value(0).toLongLong();
    }
    QVERIFY(expected.size() > 3 * 64);
    QVERIFY(expected.size() < 1000);
    rows->fetchMore();
    QCOMPARE(rows->rowCount(), 128);
    // Another program deletes two rows already shown, and one not yet shown.
    t.exec("DELETE FROM xsfx WHERE id IN (?, ?, ?)", {expected.at(3), expected.at(100), expected.at(150)});
    while (rows->canFetchMore())
        rows->fetchMore();
    QList<qint64> shownIds;
    for (int r = 0; r < rows->rowCount(); ++r)
        shownIds << rows->idAt(r);
    expected.removeAt(150);
    QCOMPARE(shownIds, expected);
}

void TestListWindow::addedAndChangedRowsShowOnce_data()
{
    QTest::addColumn<QString>("order");       // the statement's own order
    QTest::addColumn<bool>("ranged");
    QTest::addColumn<int>("clicks");          // on the title 客户
    QTest::addColumn<bool>("someWithout");    // rows without a customer (NULL)
    QTest::addColumn<QString>("expected");    // the list's rows, as the list orders them
    QTest::addColumn<int>("pagesBefore");     // read before the list writes
    const QString range = "WHERE rq >= '2020-01-01' AND rq <= '2020-01-20' ";
    QTest::newRow("own order") << "id" << false << 0 << false << "SELECT id FROM xsfx ORDER BY id" << 2;
    QTest::newRow("own order by a key") << "pinyin_key(kh)" << false << 0 << false
                                        << "SELECT id FROM xsfx ORDER BY pinyin_key(kh), id" << 2;
    QTest::newRow("own order by a key, some without") << "pinyin_key(kh)" << false << 0 << true
                                                      << "SELECT id FROM xsfx ORDER BY pinyin_key(kh), id" << 1;
    for (int pages : {1, 2}) {
        const QString read = pages == 1 ? " (first page read)" : " (two pages read)";
        QTest::newRow(qPrintable("by title" + read))
            << "id" << false << 1 << false << "SELECT id FROM xsfx ORDER BY pinyin_key(kh), id" << pages;
        QTest::newRow(qPrintable("date range" + read))
            << "id" << true << 0 << false << "SELECT id FROM xsfx " + range + "ORDER BY id" << pages;
        QTest::newRow(qPrintable("date range, by title descending, some without" + read))
            << "id" << true << 2 << true << "SELECT id FROM xsfx " + range + "ORDER BY pinyin_key(kh) DESC, id"
            << pages;
    }
}

// Whatever the list itself added or changed while only some pages are read,
// scrolling to the end shows each row of its statement once, and the count
// says as many: a new row that sorts first is shown after the rows read, a
// changed one where it was, and the later pages leave both out. The other
// rows keep the list's order.
void TestListWindow::addedAndChangedRowsShowOnce()
{
    QFETCH(QString, order);
    QFETCH(bool, ranged);
    QFETCH(int, clicks);
    QFETCH(bool, someWithout);
    QFETCH(QString, expected);
    QFETCH(int, pagesBefore);
    PagedLedger ledger(order, ranged, clicks, pagesBefore, someWithout);
    auto [t, w, rows] = std::tie(ledger.t, *ledger.w, ledger.rows);
    const int read = 64 * pagesBefore;
    QCOMPARE(rows->rowCount(), read);

    // A row added from the list that sorts first, whatever the order (and
    // outside the date range: the list shows what it wrote all the same).
    t.exec("INSERT INTO xsfx (txm, ppgg, dw, sl, je, kh, dh, rq) VALUES ('P0', '灯', '个', 1, 1, ?, 'XSD1', '2020-03-01')",
           {clicks == 2 ? QString("做新客户") : QString("阿新客户")});
    const qint64 added = t.scalar("SELECT max(id) FROM xsfx").toLongLong();
    w.showAdded(added, {});
    // A row of the first page changed so that it sorts last.
    const qint64 changed = rows->idAt(5);
    t.exec("UPDATE xsfx SET kh = ? WHERE id = ?", {clicks == 2 ? QString("阿客户") : QString("做客户"), changed});
    w.showChanged(changed, {});
    QCOMPARE(rows->idAt(5), changed);
    QCOMPARE(rows->idAt(read), added);

    QList<qint64> shownIds = ledger.idsToTheEnd();
    QList<qint64> wanted = ledger.idsOf(expected);
    if (ranged)
        wanted << added;   // outside the statement's condition but the list's own
    QCOMPARE(QSet<qint64>(shownIds.cbegin(), shownIds.cend()).size(), shownIds.size());
    QCOMPARE(QSet<qint64>(shownIds.cbegin(), shownIds.cend()), QSet<qint64>(wanted.cbegin(), wanted.cend()));
    QCOMPARE(w.shownCount(), int(wanted.size()));
    shownIds.removeAll(added);
    shownIds.removeAll(changed);
    wanted.removeAll(added);
    wanted.removeAll(changed);
    QCOMPARE(shownIds, wanted);
}

void TestListWindow::rowsAnotherProgramWroteShowOnce_data()
{
    QTest::addColumn<QString>("order");       // the statement's own order
    QTest::addColumn<bool>("ranged");
    QTest::addColumn<int>("clicks");          // on the title 客户
    QTest::addColumn<int>("pagesBefore");     // read before the other program writes
    QTest::addColumn<QString>("expected");    // the list's rows, in its order
    const QString range = "WHERE rq >= '2020-01-01' AND rq <= '2020-01-20' ";
    for (int pages : {1, 2}) {
        const QString read = pages == 1 ? " (first page read)" : " (two pages read)";
        QTest::newRow(qPrintable("own order by a key" + read))
            << "pinyin_key(kh)" << false << 0 << pages << "SELECT id FROM xsfx ORDER BY pinyin_key(kh), id";
        QTest::newRow(qPrintable("by title" + read))
            << "id" << false << 1 << pages << "SELECT id FROM xsfx ORDER BY pinyin_key(kh), id";
        QTest::newRow(qPrintable("date range" + read))
            << "id" << true << 0 << pages << "SELECT id FROM xsfx " + range + "ORDER BY id";
        QTest::newRow(qPrintable("date range, by title" + read))
            << "id" << true << 1 << pages << "SELECT id FROM xsfx " + range + "ORDER BY pinyin_key(kh), id";
    }
}

// Another program (the sqlite3 shell) changes a row the list has not read so
// that it sorts before the rows read, and adds one that does, between two
// pages: the program learns of it from the file and reads again from the
// start, so scrolling to the end shows every row once, in the list's order,
// the count says as many, and the clerk's current row stays current.
void TestListWindow::rowsAnotherProgramWroteShowOnce()
{
    QFETCH(QString, order);
    QFETCH(bool, ranged);
    QFETCH(int, clicks);
    QFETCH(int, pagesBefore);
    QFETCH(QString, expected);
    PagedLedger ledger(order, ranged, clicks, pagesBefore);
    auto [t, w, rows] = std::tie(ledger.t, *ledger.w, ledger.rows);
    QCOMPARE(rows->rowCount(), 64 * pagesBefore);
    const int before = w.shownCount();
    w.grid()->selectRow(10);
    const qint64 current = w.currentId();

    // Row 25 (客户25, 2020-01-26) is read neither by name nor in the range's
    // first pages; it comes first by name and into the range among the ids read.
    QVERIFY(anotherProgramRuns(t.path(),
                               "UPDATE xsfx SET kh = '阿客户', rq = '2020-01-05' WHERE id = 25;"
                               "INSERT INTO xsfx (txm, ppgg, dw, sl, je, kh, dh, rq) "
                               "VALUES ('P0', '灯', '个', 1, 1, '阿新客户', 'XSD1', '2020-01-03');"));
    const QList<qint64> wanted = ledger.idsOf(expected);
    QCOMPARE(ledger.idsToTheEnd(), wanted);
    QCOMPARE(w.shownCount(), int(wanted.size()));
    QCOMPARE(w.shownCount(), before + (ranged ? 2 : 1));
    QCOMPARE(w.currentId(), current);
}

// Read again from the start after another program wrote, the list keeps the
// clerk's place: the current row by its id, and the row at the top of the view.
void TestListWindow::readAgainKeepsTheClerksPlace()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    ListSpec spec = salesLedger();
    spec.pageSize = 64;
    spec.statement.order = "pinyin_key(kh)";
    ListWindow w(spec, t.db());
    w.resize(900, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ListGrid *grid = w.grid();
    RowsModel *rows = grid->rows();
    rows->fetchMore();
    QCOMPARE(rows->rowCount(), 128);
    grid->selectRow(100);
    grid->scrollTo(rows->index(90, 0), QAbstractItemView::PositionAtTop);
    const qint64 current = w.currentId();
    const qint64 top = rows->idAt(grid->rowAt(0));
    QCOMPARE(top, rows->idAt(90));

    // Two rows that sort first.
    QVERIFY(anotherProgramRuns(t.path(), "INSERT INTO xsfx (txm, ppgg, dw, sl, je, kh, dh, rq) VALUES "
                                         "('P0', '灯', '个', 1, 1, '阿客户', 'XSD1', '2020-01-03'),"
                                         "('P0', '灯', '个', 1, 1, '阿新客户', 'XSD2', '2020-01-03');"));
    rows->fetchMore();
    // The rows read, read again, and the next page.
    QCOMPARE(rows->rowCount(), 128 + 64);
    QCOMPARE(w.currentId(), current);
    QCOMPARE(grid->currentIndex().row(), 102);
    QCOMPARE(rows->idAt(grid->rowAt(0)), top);
    QCOMPARE(w.shownCount(), 1002);
}

namespace {

// Another program commits `sql` right after the list has compared the file's
// count of commits and before the statement that reads its page (or keeps its
// order) begins: the moment a check made before the page alone misses.
struct CommitBeforeThePage {
    QString path;
    QByteArray sql;
    bool compared = false;
    bool committed = false;

    static int onStatement(unsigned, void *context, void *statement, void *)
    {
        auto *self = static_cast<CommitBeforeThePage *>(context);
        const QString text = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        if (text.startsWith(QLatin1String("PRAGMA data_version")))
            self->compared = true;
        else if (self->compared && !self->committed)
            self->committed = anotherProgramRuns(self->path, self->sql.constData());
        return 0;
    }
};

} // namespace

void TestListWindow::aCommitWhileTheLastPageIsReadShows_data()
{
    QTest::addColumn<QString>("order");   // the statement's own order
    QTest::addColumn<int>("clicks");      // on the title 客户
    QTest::newRow("own order by a key") << "pinyin_key(kh)" << 0;
    QTest::newRow("by title, order kept") << "id" << 1;
}

// Another program moves the row that comes last to come first while the
// list reads its last page: no page follows to notice it, so the list looks
// again after the page and reads again from the start; every row shows once,
// in the list's order.
void TestListWindow::aCommitWhileTheLastPageIsReadShows()
{
    QFETCH(QString, order);
    QFETCH(int, clicks);
    PagedLedger ledger(order, false, clicks, 1);
    auto [t, w, rows] = std::tie(ledger.t, *ledger.w, ledger.rows);
    while (rows->rowCount() + 64 < 1000)
        rows->fetchMore();
    const QString last = t.scalar("SELECT id FROM xsfx ORDER BY pinyin_key(kh) DESC, id DESC LIMIT 1").toString();
    CommitBeforeThePage commit{t.path(), ("UPDATE xsfx SET kh = '阿客户' WHERE id = " + last).toUtf8()};
    sqlite3_trace_v2(Database::nativeHandle(t.db()), SQLITE_TRACE_STMT, &CommitBeforeThePage::onStatement, &commit);
    rows->fetchMore();
    sqlite3_trace_v2(Database::nativeHandle(t.db()), 0, nullptr, nullptr);
    QVERIFY(commit.committed);
    QCOMPARE(ledger.idsToTheEnd(), ledger.idsOf("SELECT id FROM xsfx ORDER BY pinyin_key(kh), id"));
    QCOMPARE(rows->idAt(0), last.toLongLong());
}

// Ten years of one amount, 10,000 x 99999.99: added as doubles the sum
// reads 999999900.0001; the totals show it to the cent.
void TestListWindow::totalsExactToTheCent()
{
    TestDatabase t;
    t.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
           "INSERT INTO xsfx (rq, txm, ppgg, dw, sl, je, kh) SELECT '2026-03-01', 'P1', '吸顶灯', '个', 1, 99999.99, '客户' FROM n");
    ListWindow details(salesLedger(), t.db());
    QCOMPARE(details.totalText("je"), QString("999999900"));
    QCOMPARE(details.totalText("sl"), QString("10000"));
    // A total wider than its column widens the column, and stands in it whole.
    const int column = details.grid()->columnOf("je");
    details.grid()->setColumnWidth(column, 30);
    details.resize(900, 400);
    details.show();
    QVERIFY(QTest::qWaitForWindowExposed(&details));
    QVERIFY(details.runFilter(ListFilter()));
    QLabel *total = details.totalsBar()->label("je");
    QTRY_COMPARE(total->text(), QString("999999900"));
    QTRY_COMPARE(total->width(), details.grid()->columnWidth(column));
    QVERIFY(total->contentsRect().width() >= total->fontMetrics().horizontalAdvance(total->text()));
}

// Totals that cannot be read (a sum beyond what the amounts hold) leave
// nothing under the new rows, not the last statement's totals, and say that
// the totals could not be shown; a read never speaks of saving. The rows are
// counted all the same (the export's progress and the printout go by it).
void TestListWindow::failedTotalsLeaveNoneStanding()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 100));
    ScriptedDialogs dialogs;
    ListWindow w(salesLedger(), t.db());
    QCOMPARE(w.totalText("sl"), QString("334"));
    QCOMPARE(w.shownCount(), 100);
    // Another window writes two amounts, each within range, their sum not;
    // the list reads its rows again.
    t.exec("UPDATE xsfx SET je = 60000000000 WHERE id IN (1, 2)");
    QVERIFY(w.reload());
    QCOMPARE(w.totalText("sl"), QString());
    QCOMPARE(w.totalText("je"), QString());
    QCOMPARE(w.shownCount(), 100);
    QCOMPARE(dialogs.texts(), QStringList{"总计超出可显示的范围，不能显示！请检查数据中过大的数值。"});
    // The rows themselves are shown.
    QCOMPARE(w.grid()->rowCount(), 100);
}

void TestListWindow::figureBeyondTheTypeIsNoOtherNumber_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("1e15") << QVariant(1e15);
    QTest::newRow("-1e15") << QVariant(-1e15);
    QTest::newRow("1e308") << QVariant(1e308);
    QTest::newRow("a huge integer") << QVariant(Q_INT64_C(4000000000000000000));
    QTest::newRow("text of a huge number") << QVariant(QString("5e20"));
}

// A stored amount the fixed-point type cannot hold (from a restored or old
// file) shows, prints and exports as 超出范围, the list says which column it
// cannot show (once), and no total is made of it.
void TestListWindow::figureBeyondTheTypeIsNoOtherNumber()
{
    QFETCH(QVariant, stored);
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 300));
    t.exec("UPDATE xsfx SET je = ? WHERE id IN (2, 250)", {stored});
    ScriptedDialogs dialogs;
    ListSpec spec = salesLedger();
    spec.pageSize = 100;
    ListWindow w(spec, t.db());
    const int je = w.grid()->columnOf("je");
    RowsModel *rows = w.grid()->rows();
    QCOMPARE(rows->textAt(1, je), QString("超出范围"));
    QCOMPARE(rows->textAt(0, je), QString("-21"));
    QCOMPARE(w.totalText("je"), QString());
    QCOMPARE(dialogs.texts(), (QStringList{"“金额”列有超出范围的数值，无法显示！请检查并改正该数据。",
                                           "总计超出可显示的范围，不能显示！请检查数据中过大的数值。"}));
    // Told once for the rows read from the first page on.
    dialogs.clear();
    QVERIFY(rows->readAll());
    QCOMPARE(rows->textAt(249, je), QString("超出范围"));
    QVERIFY(dialogs.shown.isEmpty());
    const ExcelExport::Sheet sheet = w.buildSheet();
    QCOMPARE(sheet.rows.at(1).at(je), QString("超出范围"));
    QCOMPARE(sheet.rows.at(249).at(je), QString("超出范围"));
    QTemporaryDir dir;
    const QString path = dir.filePath("range.xlsx");
    QVERIFY(w.writeWorkbook(path));
    QCOMPARE(XlsxSheet::read(path).value(QString(QChar('A' + je)) + "3").text, QString("超出范围"));
}

void TestListWindow::conditionsBindDatesAndQuotes()
{
    TestDatabase t;
    addDocuments(t);
    ScriptedDialogs dialogs;
    ListWindow w(purchaseDocuments(), t.db());
    w.show();
    query(w, [](QueryDialog *d) {
        QCOMPARE(d->windowTitle(), QString("按条件查询"));
        QTRY_COMPARE(QApplication::focusWidget(), d->input(2));
        // Off at first, a month back to today.
        QVERIFY(!child<QCheckBox>(d, "CheckBox1")->isChecked());
        QCOMPARE(child<QDateEdit>(d, "DateTimePicker2")->date(), QDate::currentDate());
        QCOMPARE(child<QDateEdit>(d, "DateTimePicker1")->date(), QDate::currentDate().addMonths(-1));
        child<QCheckBox>(d, "CheckBox1")->setChecked(true);
        child<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2026, 3, 2));
        child<QDateEdit>(d, "DateTimePicker2")->setDate(QDate(2026, 3, 5));
        child<QLineEdit>(d, "Edit1")->setText("O'N");
    });
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(shown(w, "dh"), QStringList{"CGD002"});
    QCOMPARE(w.totalText("hjje"), QString("12.5"));
    QTRY_VERIFY(!w.findChild<QueryDialog *>("Fcxcg1"));
    // Both ends are in; a % typed is any text; the arrears box.
    query(w, [](QueryDialog *d) {
        child<QCheckBox>(d, "CheckBox1")->setChecked(true);
        child<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2026, 3, 1));
        child<QDateEdit>(d, "DateTimePicker2")->setDate(QDate(2026, 3, 5));
        child<QLineEdit>(d, "Edit2")->setText("张%");
        child<QCheckBox>(d, "CheckBox2")->setChecked(true);
        child<QComboBox>(d, "ComboBox1")->setCurrentText("全部");
    });
    QCOMPARE(shown(w, "dh"), (QStringList{"CGD001", "CGD003"}));
    QCOMPARE(w.lastQuery().value(0).from, QDate(2026, 3, 1));
    // The user's text is bound: a quote alone is a quote.
    const ListFilter f = w.spec().conditions.filterFor({"", "全部", "'", "", ""});
    QVERIFY(!f.whereClause().contains("'''"));
    QVERIFY(f.values.contains(QString("'")));
}

void TestListWindow::typedRangeInsideOutMatchesNothing()
{
    TestDatabase t;
    addDocuments(t);
    ListWindow w(purchaseDocuments(), t.db());
    query(w, [](QueryDialog *d) {
        child<QCheckBox>(d, "CheckBox1")->setChecked(true);
        child<QDateEdit>(d, "DateTimePicker2")->setDate(QDate(2026, 3, 1));
        // Typed, not picked from the calendar: left as it is.
        child<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2026, 3, 5));
        QCOMPARE(child<QDateEdit>(d, "DateTimePicker2")->date(), QDate(2026, 3, 1));
    });
    QVERIFY(w.isOpen());
    QCOMPARE(w.grid()->rowCount(), 0);
    QCOMPARE(w.totalText("hjje"), QString("0"));
}

void TestListWindow::pickerFieldFillsItsEdit()
{
    TestDatabase t;
    addDocuments(t);
    ListSpec spec = purchaseDocuments();
    QWidget *pickedOver = nullptr;
    spec.conditions.fields[3] = QueryField::picker("Edit2", "员　　工", "jsr", [&](QWidget *dialog) {
        pickedOver = dialog;
        return std::optional<QString>(QStringLiteral("李四"));
    }, true);
    ListWindow w(spec, t.db());
    query(w, [&](QueryDialog *d) {
        auto *edit = child<QLineEdit>(d, "Edit2");
        QCOMPARE(edit->accessibleName(), QString("员工"));
        child<QToolButton>(d, "Edit2Pick")->click();
        QCOMPARE(pickedOver, static_cast<QWidget *>(d));
        QCOMPARE(edit->text(), QString("李四"));
    });
    QCOMPARE(shown(w, "dh"), QStringList{"CGD002"});
}

void TestListWindow::rightsHideColumnsTotalsAndPrint()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 24));
    AppContext clerk{t.db(), Session("店员", {}), nullptr, nullptr};
    AppContext admin{t.db(), Session(Session::Administrator, {}), nullptr, nullptr};
    ListWindow seen(salesLedger(), admin);
    ListWindow unseen(salesLedger(), clerk);
    const int cost = seen.grid()->columnOf("cbje");
    QVERIFY(cost >= 0 && !seen.grid()->isColumnHidden(cost));
    // Withheld rather than hidden: not a column, not a field of the rows read.
    QCOMPARE(unseen.grid()->columnOf("cbje"), -1);
    QVERIFY(seen.grid()->rows()->recordAt(0).contains("cbje"));
    QVERIFY(!unseen.grid()->rows()->recordAt(0).contains("cbje"));
    QCOMPARE(seen.totalText("cbje"), QString("672"));
    QCOMPARE(unseen.totalText("cbje"), QString());
    QCOMPARE(unseen.totalText("sl"), QString("84"));
    // Nor does the export carry it.
    const ExcelExport::Sheet sheet = unseen.buildSheet();
    QVERIFY(!sheet.titles.contains("成本额"));
    QCOMPARE(seen.buildSheet().rows.first().at(cost), QString("-16"));
}

// The preview of a long list opens before any row is read and shows its
// pages as they are produced: the count grows, the first page is there long
// before the last, and 尾页 goes to the last one so far. Closing it early
// stops the production: no statement stays open, no copy of the rows stays.
void TestListWindow::previewShowsPagesAsTheyAreProduced()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 100000));
    ListWindow w(salesLedger(), t.db());
    QPointer<PrintPreviewWindow> preview = new PrintPreviewWindow(w.buildReport());
    preview->setAttribute(Qt::WA_DeleteOnClose);
    ReportDocument *document = preview->document();
    QCOMPARE(document->rowsProduced(), 0);
    QCOMPARE(preview->pagesAvailable(), 0);
    QList<int> counts;
    connect(document, &ReportDocument::pagesAvailableChanged, this, [&](int pages) { counts << pages; });
    preview->show();
    QTRY_VERIFY(counts.size() >= 2);
    QVERIFY(!document->isFinished());
    for (int i = 1; i < counts.size(); ++i)
        QVERIFY(counts.at(i) > counts.at(i - 1));
    // The first page is shown, and the count printed in its footer is that of
    // every row the list counts.
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(document->pageCount(), ReportPages::pagesFor(document->report(), document->paperMm(), 100000));
    preview->lastPage();
    const int last = preview->currentPage();
    QVERIFY(last > 1);
    QVERIFY(last <= document->pagesAvailable());
    QCOMPARE(preview->findChild<QLabel *>("Panel1")->text(),
             PrintPreviewWindow::pagePositionText(last, document->pagesAvailable()));
    const qint64 produced = document->rowsProduced();
    QVERIFY2(produced > 0 && produced < 100000, qPrintable(QString::number(produced)));

    preview->close();
    QTRY_VERIFY(preview.isNull());
    sqlite3 *handle = Database::nativeHandle(t.db());
    for (sqlite3_stmt *s = sqlite3_next_stmt(handle, nullptr); s; s = sqlite3_next_stmt(handle, s))
        QVERIFY2(!sqlite3_stmt_busy(s), sqlite3_sql(s));
    QCOMPARE(t.scalar("SELECT count(*) FROM sqlite_temp_master WHERE name LIKE 'jxc_print%'").toInt(), 0);
}

void TestListWindow::withheldColumnsKeepTheirPlaceEmpty_data()
{
    // Places among the ledger's columns: 日期 编码 商品名称 数量 金额 成本额 客户 单号;
    // the cost is the administrator's in every case.
    QTest::addColumn<QList<int>>("withheld");
    QTest::newRow("the cost, between others") << QList<int>{5};
    QTest::newRow("amount and cost, side by side") << QList<int>{4, 5};
    QTest::newRow("the first and the last") << QList<int>{0, 5, 7};
}

// The export puts each column at its place in the list, the administrator's
// right or not: a column withheld from the operator stays empty in its place,
// as a hidden one does, and none of its values is anywhere in the file.
void TestListWindow::withheldColumnsKeepTheirPlaceEmpty()
{
    QFETCH(QList<int>, withheld);
    TestDatabase t;
    t.exec("INSERT INTO xsfx (rq, txm, ppgg, dw, sl, je, cbje, kh, jsr, dh) VALUES "
           "('2031-07-19', 'QX7701', '水晶吊灯', '套', 3, 4567.25, 3456.75, '星光酒店', '张三', 'XSD20310719001'),"
           "('2031-07-20', 'QX7702', '方形吸顶灯', '个', -2, -880.5, -610.25, '海韵宾馆', '李四', 'XSD20310720001')");
    ListSpec spec = salesLedger();
    for (int place : withheld)
        spec.columns[place].onlyFor(ListRight::administrator());
    ListWindow seen(spec, AppContext{t.db(), Session(Session::Administrator, {}), nullptr, nullptr});
    ListWindow unseen(spec, AppContext{t.db(), Session("店员", {}), nullptr, nullptr});
    QTemporaryDir dir;
    const QString everything = dir.filePath("administrator.xlsx");
    const QString clerks = dir.filePath("clerk.xlsx");
    QVERIFY(seen.writeWorkbook(everything));
    QVERIFY(unseen.writeWorkbook(clerks));
    const QMap<QString, XlsxSheet::Cell> all = XlsxSheet::read(everything);
    const QMap<QString, XlsxSheet::Cell> cells = XlsxSheet::read(clerks);
    QCOMPARE(all.size(), 3 * 8);
    const auto isWithheld = [&](const QString &reference) { return withheld.contains(reference.at(0).unicode() - 'A'); };
    // Every other cell where the administrator has it, title and values.
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (isWithheld(it.key()))
            QVERIFY2(!cells.contains(it.key()), qPrintable(it.key() + " " + cells.value(it.key()).text));
        else
            QCOMPARE(cells.value(it.key()).text, it.value().text);
    }
    QCOMPARE(cells.size(), all.size() - 3 * int(withheld.size()));
    // Neither a withheld value nor its title is anywhere in the clerk's file.
    const QByteArray file = XlsxSheet::everyPart(clerks);
    QVERIFY(file.contains("QX7702"));
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (isWithheld(it.key()))
            QVERIFY2(!file.contains(it.value().text.toUtf8()), qPrintable(it.key() + " " + it.value().text));
}

void TestListWindow::printAndExportReadTheWholeResult()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    t.exec("UPDATE danwei SET mcdy = '古镇灯饰城'");
    ListSpec spec = salesLedger();
    spec.pageSize = 50;
    ListWindow w(spec, t.db());
    // In the order shown: amount descending.
    w.grid()->titleClicked(w.grid()->columnOf("je"));
    w.grid()->titleClicked(w.grid()->columnOf("je"));
    const int pages = w.grid()->rows()->pagesRead();
    const Report report = w.buildReport();
    QCOMPARE(printedRows(report).size(), 1000);
    QCOMPARE(printedRows(report).first().value("je").toString(), QString("94.5"));
    QCOMPARE(printedRows(report).last().value("je").toString(), QString("-21"));
    QCOMPARE(printedRows(report).first().value("rq").toString(), QString("2020-01-01"));
    QVERIFY(!printedRows(report).first().contains("cbje"));
    QStringList headings;
    for (const ReportItem &item : report.columnHeader.items)
        headings << item.text;
    QCOMPARE(headings, (QStringList{"日期", "编码", "商品名称", "数量", "金额"}));
    QStringList title;
    for (const ReportItem &item : report.title.items)
        title << item.text;
    QCOMPARE(title, QStringList{"古镇灯饰城销售明细表"});
    // The total row: "总计" and the totals under their columns.
    QStringList summary;
    for (const ReportItem &item : report.summary.items)
        summary << item.text;
    QCOMPARE(summary, (QStringList{"总计", "", "", w.totalText("sl"), w.totalText("je")}));
    // The figures of a row and of the total print whole; only texts are elided.
    QList<bool> figures, totalFigures;
    for (const ReportItem &item : report.detail.items)
        figures << item.figure;
    for (const ReportItem &item : report.summary.items)
        totalFigures << item.figure;
    QCOMPARE(figures, (QList<bool>{false, false, false, true, true}));
    QCOMPARE(totalFigures, (QList<bool>{false, false, false, true, true}));
    const ExcelExport::Sheet sheet = w.buildSheet();
    QCOMPARE(sheet.rows.size(), 1000);
    QCOMPARE(sheet.titles.first(), QString("日期"));
    // One pass each: the grid read no page for them.
    QCOMPARE(w.grid()->rows()->pagesRead(), pages);
    QCOMPARE(w.grid()->rowCount(), 50);
}

// The export reads its rows apart from the grid: each cell must still be the
// grid's text, trimmed, whatever the file holds (blanks at either end,
// full-width ones too, text that is not UTF-8, numbers and NULL in a text
// column), and the rows those of the list's bound conditions.
void TestListWindow::exportCellsAreTheGridsTexts()
{
    TestDatabase t;
    const QVariantList customers = {QString("客户甲"), QString("　客户乙　"), QString(" 客户丙\t"),
                                    QString("客户\u2003丁"), QString("戊\u00a0"), QString(""), QVariant(),
                                    12345LL, 1.5, 0.1 + 0.2, QString("   "), QString("a"), QString("𠀀b𠀀")};
    for (int i = 0; i < customers.size(); ++i)
        t.exec("INSERT INTO xsfx (txm, ppgg, dw, sl, je, cbje, kh, jsr, dh, rq)"
               " VALUES (?, '吸顶灯', '个', 1, ?, 0, ?, '张三', 'XS1', '2024-01-02')",
               {QString("T%1").arg(i), i * 1.25, customers.at(i)});
    // Written by another program: bytes that are not UTF-8, an amount as text.
    t.exec("INSERT INTO xsfx (txm, ppgg, kh, sl, je, dh, rq)"
           " VALUES ('T98', CAST(X'E590B8FF' AS TEXT), CAST(X'C0AF20' AS TEXT), 1, '12.50', 'XS1', '2024-01-02')");
    ListWindow w(salesLedger(), t.db());
    ListFilter filter;
    filter.add("txm <> ?", {QString("T0")});
    filter.add("rq >= ?", {QDate(2024, 1, 1)});
    QVERIFY(w.runFilter(filter));
    QVERIFY(w.readAllRows());
    const RowsModel *rows = w.grid()->rows();
    QCOMPARE(rows->rowCount(), int(customers.size()));
    const ExcelExport::Sheet sheet = w.buildSheet();
    QCOMPARE(sheet.rows.size(), rows->rowCount());
    for (int r = 0; r < rows->rowCount(); ++r)
        for (int c = 0; c < rows->columnCount(); ++c)
            QCOMPARE(sheet.rows.at(r).at(sheetColumn(w, c)), rows->textAt(r, c).trimmed());
    const int customer = sheetColumn(w, w.grid()->columnOf("kh"));
    QStringList written;
    for (const QStringList &row : sheet.rows)
        written << row.at(customer);
    QCOMPARE(written.mid(0, 12), (QStringList{"客户乙", "客户丙", "客户\u2003丁", "戊", "", "", "12345", "1.5",
                                              "0.3", "", "a", "𠀀b𠀀"}));
    QCOMPARE(sheet.rows.last().at(sheetColumn(w, w.grid()->columnOf("je"))), QString("12.5"));
    // A statement that cannot even be prepared still says why, for the log and the message.
    {
        QSqlQuery hold(t.db());
        QVERIFY(hold.exec("ALTER TABLE xsfx RENAME TO xsfx_gone"));
        Failure failure;
        QVERIFY(!ListRowReader(*rows).forEachStatement([](const NativeStatement &) {}, &failure));
        QVERIFY2(failure.detail.contains("no such table"), qPrintable(failure.detail));
        QVERIFY(hold.exec("ALTER TABLE xsfx_gone RENAME TO xsfx"));
    }
    // And so in the workbook written, where bytes that are not UTF-8 would spoil the file.
    QTemporaryDir dir;
    const QString path = dir.filePath("cells.xlsx");
    QVERIFY(w.writeWorkbook(path));
    const QMap<QString, XlsxSheet::Cell> cells = XlsxSheet::read(path);
    for (int r = 0; r < rows->rowCount(); ++r)
        for (int c = 0; c < sheet.titles.size(); ++c)
            QCOMPARE(cells.value(QString(QChar('A' + c)) + QString::number(r + 2)).text, sheet.rows.at(r).at(c));
}

void TestListWindow::exportWritesEveryShownRowAsRead()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    ScriptedDialogs dialogs;
    ListSpec spec = salesLedger();
    spec.pageSize = 50;
    AppContext clerk{t.db(), Session("店员", {}), nullptr, nullptr};
    ListWindow w(spec, clerk);
    // In the order shown: amount descending.
    w.grid()->titleClicked(w.grid()->columnOf("je"));
    w.grid()->titleClicked(w.grid()->columnOf("je"));
    const int pages = w.grid()->rows()->pagesRead();
    child<QToolButton>(&w, "SB99")->click();
    QCOMPARE(dialogs.shown.size(), 0);
    QCOMPARE(dialogs.openedUrls.size(), 1);
    const QString path = dialogs.openedUrls.first().toLocalFile();
    // Into the program's export folder, which the next start empties.
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(ExcelExport::exportFolder()).absolutePath());
    const QMap<QString, XlsxSheet::Cell> cells = XlsxSheet::read(path);
    QFile::remove(path);
    QCOMPARE(cells.value("A1").text, QString("日期"));
    QCOMPARE(cells.value("E2").text, QString("94.5"));
    QCOMPARE(cells.value("E1001").text, QString("-21"));
    QVERIFY(!cells.contains("A1002"));
    // The column the clerk may not see stays empty in its place: the later ones keep theirs.
    for (const XlsxSheet::Cell &cell : cells)
        QVERIFY(cell.text != "成本额");
    QVERIFY(!cells.contains("F1") && !cells.contains("F2") && !cells.contains("F1001"));
    QCOMPARE(cells.value("G1").text, QString("客户"));
    QCOMPARE(cells.value("G2").text.left(2), QString("客户"));
    // Read in one pass beside the grid, which read no page for it.
    QCOMPARE(w.grid()->rows()->pagesRead(), pages);
    QCOMPARE(w.grid()->rowCount(), 50);
}

void TestListWindow::longWorkShowsRowsDoneOfRowsToDo()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    ListWindow w(salesLedger(), t.db());
    w.show();
    // The export tells after each row written.
    const QString path = QDir(QDir::tempPath()).filePath("jxc-progress.xlsx");
    int written = 0;
    QVERIFY(w.writeWorkbook(path, [&written] { ++written; }));
    QFile::remove(path);
    QCOMPARE(written, 1000);
    // While work runs the cursor waits; once it has lasted a moment, the rows
    // done of the rows to do show over the window.
    {
        WorkProgress progress(&w, "正在导出数据，请稍候……", 1000);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        progress.advance(10);
        QVERIFY(!progress.dialog());
        QTRY_VERIFY((progress.advance(progress.done() + 1), progress.dialog() != nullptr));
        QVERIFY(progress.dialog()->isVisible());
        QCOMPARE(progress.dialog()->maximum(), 1000);
        progress.advance(1000);
        QCOMPARE(progress.dialog()->value(), 1000);
        QCOMPARE(progress.dialog()->findChild<QProgressBar *>()->text(), QString("1000 / 1000"));
    }
    QVERIFY(!QApplication::overrideCursor());
}

void TestListWindow::openingModes()
{
    TestDatabase t;
    addDocuments(t);
    ScriptedDialogs dialogs;
    ListSpec today = purchaseDocuments();
    today.opening = ListOpening::today();
    ListWindow todays(today, t.db());
    QCOMPARE(shown(todays, "dh"), QStringList{"CGD004"});
    ListSpec empty = purchaseDocuments();
    empty.opening = ListOpening::empty();
    empty.closedMessage = QStringLiteral("数据表未打开，请先统计！");
    ListWindow closed(empty, t.db());
    QVERIFY(!closed.isOpen());
    QCOMPARE(closed.totalText("hjje"), QString("0"));
    for (const char *b : {"SB55", "SB88", "SB99"})
        child<QToolButton>(&closed, b)->click();
    QCOMPARE(dialogs.texts(), QStringList(3, "数据表未打开，请先统计！"));
    QCOMPARE(dialogs.shown.first().caption, QString("警告"));
    QVERIFY(dialogs.previews.isEmpty());
}

// Two document lists in the host's area, both showing every purchase document.
struct HostedLists {
    TestDatabase t;
    QMdiArea area;
    WindowHost host{&area};
    ListWindow *first = nullptr;
    ListWindow *second = nullptr;

    HostedLists()
    {
        addDocuments(t);
        area.resize(1000, 700);
        area.show();
        const AppContext context{t.db(), Session(), &host, &area};
        first = open("TFcggl1", context);
        second = open("TFcggl2", context);
        // The totals as they stand under the rows.
        for (ListWindow *w : {first, second})
            if (w)
                w->totalText("hjje");
    }
    ListWindow *open(const QString &kind, const AppContext &context)
    {
        ListSpec spec = purchaseDocuments();
        spec.opening = ListOpening::where({});
        return qobject_cast<ListWindow *>(host.show(kind, [&] { return new ListWindow(spec, context); }));
    }
    void front(ListWindow *w) { area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget())); }
    // Another window posts: CGD001 approved, CGD005 held.
    void post()
    {
        t.exec("UPDATE cgglz SET shbj = '已审核', hjje = 1300 WHERE dh = 'CGD001'");
        t.exec("INSERT INTO cgglz (dh, rq, ghs, shbj, hjsl, hjje, qk) VALUES ('CGD005', '2026-03-09', '甲', '未审核', 1, 5, 0)");
    }
};

const QStringList Before{"CGD001", "CGD002", "CGD003", "CGD004"};
const QStringList After{"CGD001", "CGD002", "CGD003", "CGD004", "CGD005"};

void TestListWindow::listInFrontRereadsOnceTheSenderReturns()
{
    HostedLists h;
    QVERIFY(h.first && h.second);
    h.front(h.second);
    QVERIFY(h.host.isInFront(h.second));
    QVERIFY(!h.host.isInFront(h.first));
    h.second->grid()->selectRow(3);
    h.post();
    // Tables the list does not show change nothing.
    h.host.notifyDataChanged({"fkfx"});
    QCoreApplication::processEvents();
    QCOMPARE(shown(*h.second, "dh"), Before);
    // The sender goes on at once: no list has read anything yet.
    h.host.notifyDataChanged({"cgglc", "cgglz"});
    QCOMPARE(shown(*h.second, "dh"), Before);
    QCOMPARE(shown(*h.first, "dh"), Before);
    // Back in the event loop, the list in front reads again, once.
    QTRY_COMPARE(shown(*h.second, "dh"), After);
    QCOMPARE(h.second->grid()->rows()->pagesRead(), 2);
    QTRY_COMPARE(h.second->totalText("hjje"), QString("1447.5"));
    // The current row stays the current row.
    QCOMPARE(h.second->currentRecord()->value("dh").toString(), QString("CGD004"));
    // The one behind waits to be looked at.
    QVERIFY(h.first->isStale());
    QCOMPARE(shown(*h.first, "dh"), Before);
}

void TestListWindow::listBehindRereadsWhenItComesToTheFront()
{
    HostedLists h;
    h.front(h.second);
    h.post();
    // A list's own command: it shows what it did at once; the list behind waits.
    h.second->notifyWritten({"cgglz"});
    QCOMPARE(shown(*h.second, "dh"), After);
    QVERIFY(!h.second->isStale());
    QVERIFY(h.first->isStale());
    QCOMPARE(shown(*h.first, "dh"), Before);
    QCOMPARE(h.first->totalText("hjje"), QString("1392.5"));
    // Brought to the front, it reads again.
    h.front(h.first);
    QCOMPARE(shown(*h.first, "dh"), After);
    QVERIFY(!h.first->isStale());
    QCOMPARE(h.first->totalText("hjje"), QString("1447.5"));
}

void TestListWindow::rereadAfterAChangeReadsTheFirstPageOnly()
{
    TestDatabase t;
    QVERIFY(fillSalesLedger(t.db(), 1000));
    QMdiArea area;
    WindowHost host(&area);
    area.resize(1000, 700);
    area.show();
    ListSpec spec = salesLedger();
    spec.pageSize = 50;
    const AppContext context{t.db(), Session(), &host, &area};
    auto *w = qobject_cast<ListWindow *>(host.show("TFxsfx1", [&] { return new ListWindow(spec, context); }));
    QVERIFY(w);
    RowsModel *rows = w->grid()->rows();
    for (int i = 0; i < 5; ++i)
        rows->fetchMore();
    QCOMPARE(rows->rowCount(), 300);
    w->grid()->selectRow(20);
    const qint64 current = w->currentId();
    t.exec("UPDATE xsfx SET kh = '新客户' WHERE id = ?", {current});
    host.notifyDataChanged({"xsfx"});
    // However far it was read, it reads its first page: what a clerk sees first.
    QTRY_COMPARE(w->currentRecord()->value("kh").toString(), QString("新客户"));
    QCOMPARE(rows->rowCount(), 50);
    QCOMPARE(w->currentId(), current);
    // A current row beyond the first page: no row is current, rather than
    // another record in its place (the area hidden, so that no scrolling reads on).
    area.hide();
    for (int i = 0; i < 5; ++i)
        rows->fetchMore();
    w->grid()->selectRow(260);
    w->notifyWritten({"xsfx"});
    QCOMPARE(rows->rowCount(), 50);
    QCOMPARE(w->grid()->currentRow(), std::nullopt);
}

void TestListWindow::actionsToolbarPopupAndDoubleClick()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    ListWindow w(purchaseDocuments(), t.db());
    w.resize(900, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList captions;
    int x = -1;
    for (const char *b : {"SB55", "SB77", "SB88", "SB99", "SB100"}) {
        auto *button = child<QToolButton>(&w, b);
        captions << button->text();
        QVERIFY(button->x() > x);
        x = button->x();
    }
    QCOMPARE(captions, (QStringList{"查单", "查询", "打印", "导出", "关闭"}));
    QCOMPARE(child<QLabel>(&w, "Legend")->text(), QString("未审核单据"));
    child<QToolButton>(&w, "SB55")->click();
    w.popupMenu()->actions().first()->trigger();
    doubleClickRow(w.grid(), -1);
    QCOMPARE(dialogs.texts(), QStringList(3, "没有单据可查阅！"));
    QCOMPARE(w.popupMenu()->actions().first()->objectName(), QString("N3"));
    // Esc presses 关闭.
    QTest::keyClick(w.grid(), Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TestListWindow::hostPlacesAndClosesWindows()
{
    TestDatabase t;
    QMdiArea area;
    WindowHost host(&area);
    area.resize(1200, 800);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const AppContext context{t.db(), Session(), &host, &area};
    auto *w = qobject_cast<ListWindow *>(host.show("TFcggl1", [&] { return new ListWindow(purchaseDocuments(), context); }));
    QVERIFY(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    // Centred in the work area on its first showing.
    QVERIFY(qAbs(sub->geometry().center().x() - area.viewport()->rect().center().x()) <= 1);
    QVERIFY(qAbs(sub->geometry().center().y() - area.viewport()->rect().center().y()) <= 1);
    // Moved away and asked for again: it stays where the user put it.
    sub->move(0, 0);
    QCOMPARE(host.show("TFcggl1", [] { return nullptr; }), w);
    QCOMPARE(sub->pos(), QPoint(0, 0));
    // Its 关闭 closes the MDI window and frees it.
    QPointer<ListWindow> guard(w);
    child<QToolButton>(w, "SB100")->click();
    QTRY_VERIFY(!guard);
    QTRY_COMPARE(area.subWindowList().size(), 0);
    QVERIFY(!host.find("TFcggl1"));
}

QTEST_MAIN(TestListWindow)
#include "tst_list_window.moc"
