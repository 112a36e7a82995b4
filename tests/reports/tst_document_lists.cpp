// The purchase, sales and movement document lists, driven through their
// objectNames, buttons and the scripted dialogs.
#include "common/app_context.h"
#include "common/colors.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_totals_bar.h"
#include "common/lists/list_window.h"
#include "common/lists/query_dialog.h"
#include "common/widgets/window_host.h"
#include "database_snapshot.h"
#include "document_list_shop.h"
#include "documents/document_session.h"
#include "documents/document_viewer.h"
#include "grid_clicks.h"
#include "other_program.h"
#include "reports/document_lists.h"
#include "pdf_output.h"
#include "printed_rows.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

using SpecOf = ListSpec (*)();

// A fixed day, so the document numbers built from it and the header dates 2026-03-01 written by
// addHeader stay the same on every run.
const QDate Today(2026, 3, 5);

// A header row as the entry forms leave it: "dh shbj hjsl hjje [qk]".
void addHeader(const TestDatabase &t, const DocumentKind &kind, const QString &row, const QString &party = "甲")
{
    // Space-separated fields: number, approval mark, total quantity, total amount, and for kinds
    // with money an optional arrears that defaults to 0; no field may hold a space.
    const QStringList f = row.split(' ');
    // Both dates are fixed to 2026-03-01, the employee to 张三 and the maker to 系统管理员 for every row.
    t.exec(QString("insert into %1 (dh, shbj, rq, kdrq, %2, jsr, zhidan, hjsl, hjje) "
                   "values (?, ?, '2026-03-01', '2026-03-01', ?, '张三', '系统管理员', ?, ?)")
               .arg(kind.headerTable, kind.partyColumn),
           {f[0], f[1], party, f[2], f[3]});
    // For kinds with money the payable equals the amount and the paid is amount minus arrears; "1
    // 12.5 30" gives payable 12.5, paid -17.5 and arrears 30.
    if (kind.hasMoney())
        t.exec(QString("update %1 set yhe = 0, %2 = hjje, %3 = hjje - ?, qk = ? where dh = ?")
                   .arg(kind.headerTable, kind.payableColumn, kind.paidColumn),
               {f.value(4, "0"), f.value(4, "0"), f[0]});
}

// A document posted through its entry session, one line of product A.
QString post(const TestDatabase &t, const DocumentKind &kind, const QString &sl, const QString &jg,
             const QString &paid = "0")
{
    // Goes through the entry session rather than inserting rows, so stock, ledger and payment rows
    // are written as the program writes them.
    DocumentSession s(t.db(), kind);
    s.start(Today);
    // One line of product A; a truthy result is a refusal, and the empty number tells the caller
    // that nothing was saved.
    if (s.addLine({"A", "甲灯", "个", Money::parse(sl), Money::parse(jg), Money::parse(jg)}))
        return {};
    DocumentHeader h;
    h.rq = Today;
    h.jsr = "张三";
    h.party = "光明灯具厂";
    h.paid = Money::parse(paid);
    // Saved approved, dated Today, by the administrator.
    const auto out = s.save(h, true, "系统管理员", Today);
    return out.saved() ? out.savedNumber : QString();
}

using Shop = DocumentListShop;

// The 单号 column as shown, in the grid's current order.
QStringList numbers(const ListWindow &list)
{
    return columnTexts(list.grid()->model(), list.grid()->columnOf("dh"));
}

void click(ListWindow &list, const char *button)
{
    child<QToolButton>(&list, button)->click();
}

void selectNumber(ListWindow &list, const QString &dh)
{
    // Selects by number, so the tests do not depend on row positions after a sort or a re-read.
    list.grid()->selectRow(int(numbers(list).indexOf(dh)));
}

// Joined with single spaces, in the form the data rows write their totals.
QString totals(const ListWindow &list, const QStringList &fields)
{
    QStringList out;
    for (const QString &f : fields)
        out << list.totalText(f);
    return out.join(' ');
}

// With JXC_GRAB_DIR set, the screens are saved there to look at.
void grab(QWidget *w, const QString &name)
{
    // Off unless the variable is set; each screen is saved as its name with .png in that folder.
    if (qEnvironmentVariableIsSet("JXC_GRAB_DIR"))
        w->grab().save(qEnvironmentVariable("JXC_GRAB_DIR") + "/" + name + ".png");
}

} // namespace

class TestDocumentLists : public QObject {
    Q_OBJECT
private slots:
    void opensOnPendingInNumberOrder_data();
    void opensOnPendingInNumberOrder();
    void titleClicksToggleTheOrder();
    void rowColours_data();
    void rowColours();
    void conditions_data();
    void conditions();
    void unapproveFromTheList();
    void unapproveRefusals();
    void deleteUpdatesTheTotals();
    void commandsOfAClosedList();
    void aGoneDocumentLeavesNoRowCurrent_data();
    void aGoneDocumentLeavesNoRowCurrent();
    void viewerStepsInTheListOrder_data();
    void viewerStepsInTheListOrder();
    void printout_data();
    void printout();
    void menusOpenOneListEach();
};

void TestDocumentLists::opensOnPendingInNumberOrder_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<SpecOf>("spec");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("totals");
    // Pending rows only: 003, 001 and 002 give quantity 1 + 2 + 3 = 6, amount 12.5 + 100 + 50 =
    // 162.5, paid (12.5 - 30) + 100 + 50 = 132.5 and arrears 30; the approved 004 counts nowhere.
    QTest::newRow("purchase") << &DocumentKind::purchase() << DocumentLists::PurchaseWindow
        << SpecOf(&DocumentLists::purchases) << "Fcggl1" << "采购单据"
        << QStringList{"采购日期", "单号", "厂商", "合计数量", "合计金额", "抹零额", "应付额", "实付额", "欠款",
                       "经办人", "制单", "备注", "开单日期", "审核"}
        << "6 162.5 162.5 132.5 30";
    QTest::newRow("sales") << &DocumentKind::wholesale() << DocumentLists::SalesWindow
        << SpecOf(&DocumentLists::sales) << "Fxsgl1" << "销售单据"
        << QStringList{"销售日期", "单号", "客户", "合计数量", "合计金额", "抹零额", "应收额", "实收额", "欠款",
                       "经办人", "备注", "制单", "开单日期", "审核"}
        << "6 162.5 162.5 132.5 30";
    // Movements carry no payable, paid or arrears, so only the first two totals are checked.
    QTest::newRow("movement") << &DocumentKind::movement() << DocumentLists::MovementWindow
        << SpecOf(&DocumentLists::movements) << "Frkgl1" << "库存异动单据"
        << QStringList{"异动日期", "单号", "异动原因", "合计数量", "合计金额", "经办人", "制单", "备注", "开单日期", "审核"}
        << "6 162.5";
}

void TestDocumentLists::opensOnPendingInNumberOrder()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, window);
    QFETCH(SpecOf, spec);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QStringList, titles);
    QFETCH(QString, totals);
    Shop shop;
    const QString p = kind->prefix;
    // Inserted out of number order and with one approved, so the opening query has to filter and
    // sort on its own.
    addHeader(shop.t, *kind, p + "20260301003 未审核 1 12.5 30");
    addHeader(shop.t, *kind, p + "20260301001 未审核 2 100");
    addHeader(shop.t, *kind, p + "20260301004 已审核 9 900 900");
    addHeader(shop.t, *kind, p + "20260301002 未审核 3 50");
    ListWindow *list = shop.open(window, spec);
    QVERIFY(list);
    QCOMPARE(list->objectName(), objectName);
    QCOMPARE(list->windowTitle(), caption);
    // Only the pending three, ascending by number.
    QCOMPARE(numbers(*list), (QStringList{p + "20260301001", p + "20260301002", p + "20260301003"}));
    QStringList shownTitles;
    for (int c = 0; c < list->grid()->model()->columnCount(); ++c)
        shownTitles << list->grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shownTitles, titles);
    const QStringList fields = kind->hasMoney()
        ? QStringList{"hjsl", "hjje", kind->payableColumn, kind->paidColumn, "qk"} : QStringList{"hjsl", "hjje"};
    QCOMPARE(::totals(*list, fields), totals);
    QCOMPARE(child<QLabel>(list, "Legend")->text(), QString("未审核单据"));
    QStringList buttons;
    // Compared as name plus text in the order findChildren returns them.
    for (QToolButton *b : list->findChildren<QToolButton *>())
        if (b->objectName().startsWith("SB"))
            buttons << b->objectName() + b->text();
    QCOMPARE(buttons, (QStringList{"SB44反审", "SB55查单", "SB66删除", "SB77查询", "SB88打印", "SB99导出", "SB100关闭"}));
    QStringList popup;
    for (QAction *a : list->popupMenu()->actions())
        popup << a->objectName() + a->text();
    // The popup offers unapprove before delete.
    QCOMPARE(popup, (QStringList{"N2反审核", "N1删除"}));
    // Each total stands under its own column.
    QTRY_VERIFY(list->isVisible());
    QTRY_VERIFY(list->totalsBar()->label("hjje")->isVisible());
    const QRect under = list->totalsBar()->label("hjje")->geometry();
    const int column = list->grid()->columnOf("hjje");
    // The column's left edge in the grid's coordinates: its viewport position plus where the
    // viewport starts past the vertical header.
    const int columnLeft = list->grid()->columnViewportPosition(column) + list->grid()->viewport()->x();
    // The amount total's right edge must lie within 8 pixels of its column's right edge.
    QVERIFY2(qAbs(under.right() - (columnLeft + list->grid()->columnWidth(column))) < 8,
             qPrintable(QString("%1 %2").arg(under.right()).arg(columnLeft + list->grid()->columnWidth(column))));
    // The administrator's name, on every document he makes, is not cut.
    const int maker = list->grid()->columnOf("zhidan");
    QFont shopFont("WenQuanYi Micro Hei");   // the program's font (Application::setUp)
    shopFont.setPixelSize(13);
    // The maker column must hold the administrator's name in the program's font with 8 pixels to
    // spare.
    QVERIFY(list->grid()->columnWidth(maker) >= QFontMetrics(shopFont).horizontalAdvance("系统管理员") + 8);
    grab(list->window(), "list-" + QString(QTest::currentDataTag()));
}

void TestDocumentLists::titleClicksToggleTheOrder()
{
    Shop shop;
    const DocumentKind &kind = DocumentKind::purchase();
    // Amounts 100, 5, 50 and parties 丙, 乙, 甲, so sorting by amount and by party give different
    // orders.
    addHeader(shop.t, kind, "CGD20260301001 未审核 2 100", "丙");
    addHeader(shop.t, kind, "CGD20260301002 未审核 3 5", "乙");
    addHeader(shop.t, kind, "CGD20260301003 未审核 1 50", "甲");
    ListWindow *list = shop.open(DocumentLists::PurchaseWindow, &DocumentLists::purchases);
    QHeaderView *header = list->grid()->horizontalHeader();
    const int hjje = list->grid()->columnOf("hjje");
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    QTRY_VERIFY(header->isVisible());
    // First click: ascending by amount, 5, 50, 100, with the sorted title in bold.
    clickTitle(hjje);
    QCOMPARE(numbers(*list), (QStringList{"CGD20260301002", "CGD20260301003", "CGD20260301001"}));
    QCOMPARE(list->grid()->model()->headerData(hjje, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), true);
    // A second click on the same title reverses to descending.
    clickTitle(hjje);
    QCOMPARE(numbers(*list), (QStringList{"CGD20260301001", "CGD20260301003", "CGD20260301002"}));
    // A third goes back to ascending: the toggle has no unsorted state.
    clickTitle(hjje);
    QCOMPARE(numbers(*list), (QStringList{"CGD20260301002", "CGD20260301003", "CGD20260301001"}));
    // Another title: that column ascending, in the shop's Chinese order (bing, jia, yi),
    // not the order the amount left.
    clickTitle(list->grid()->columnOf("ghs"));
    QCOMPARE(numbers(*list), (QStringList{"CGD20260301001", "CGD20260301003", "CGD20260301002"}));
    // The bold moves with the sort, off the amount title.
    QCOMPARE(list->grid()->model()->headerData(hjje, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), false);
}

void TestDocumentLists::rowColours_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<SpecOf>("spec");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");   // of the 单号 cell
    // Text is red whenever the arrears are not zero and black otherwise; the 单号 cell is green
    // while pending and white once approved.
    const QColor black(Qt::black), white(Qt::white), red = Colors::red(), green = Colors::pendingGreen();
    const DocumentKind *purchase = &DocumentKind::purchase();
    const SpecOf purchases = &DocumentLists::purchases;
    QTest::newRow("pending with arrears") << purchase << purchases << "CGD20260301001 未审核 1 100 40" << red << green;
    QTest::newRow("pending, settled") << purchase << purchases << "CGD20260301001 未审核 1 100 0" << black << green;
    QTest::newRow("approved with arrears") << purchase << purchases << "CGD20260301001 已审核 1 100 40" << red << white;
    QTest::newRow("approved, settled") << purchase << purchases << "CGD20260301001 已审核 1 100 0" << black << white;
    // Negative arrears turn the row red too.
    QTest::newRow("refund owed back") << purchase << purchases << "CGD20260301001 已审核 -1 -100 -20" << red << white;
    QTest::newRow("sale with arrears") << &DocumentKind::retail() << SpecOf(&DocumentLists::sales)
                                       << "XSD20260301001 未审核 1 100 40" << red << green;
    // Movements carry no arrears: only the green of the pending.
    QTest::newRow("movement out") << &DocumentKind::movement() << SpecOf(&DocumentLists::movements)
                                  << "YDD20260301001 未审核 -1 -100" << black << green;
}

void TestDocumentLists::rowColours()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(SpecOf, spec);
    QFETCH(QString, row);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    TestDatabase t;
    addHeader(t, *kind, row);
    ListWindow list(spec(), t.db());
    // An empty filter lists approved rows as well; the list on its own opens on pending ones only.
    list.runFilter({});
    QCOMPARE(list.grid()->rowCount(), 1);
    const QAbstractItemModel *model = list.grid()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        QCOMPARE(model->index(0, c).data(Qt::ForegroundRole).value<QColor>(), text);
    QCOMPARE(model->index(0, list.grid()->columnOf("dh")).data(Qt::BackgroundRole).value<QColor>(), background);
    // The totalled figures stand on light blue unless the row is pending.
    const QColor figures = background == Colors::pendingGreen() ? background : Colors::figureBlue();
    QCOMPARE(model->index(0, list.grid()->columnOf("hjje")).data(Qt::BackgroundRole).value<QColor>(), figures);
}

void TestDocumentLists::conditions_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<bool>("arrears");
    // Both dates are ticked in only when given, the range taken from its two halves.
    QTest::addColumn<QString>("dates");     // "from to", or "" for no date range
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("totals");
    // Saved in the order 003, 001, 002: a query shows them as they were saved.
    QTest::newRow("all") << "全部" << "" << false << ""
                         << QStringList{"CGD20260301003", "CGD20260301001", "CGD20260301002"} << "6 160 20";
    QTest::newRow("approved") << "已审核" << "" << false << "" << QStringList{"CGD20260301003", "CGD20260301002"}
                              << "4 60 20";
    // "光明" matches 光明灯具厂, the party of 003 and 001: 3, 110, 20.
    QTest::newRow("supplier") << "全部" << "光明" << false << "" << QStringList{"CGD20260301003", "CGD20260301001"}
                              << "3 110 20";
    QTest::newRow("arrears only") << "全部" << "" << true << "" << QStringList{"CGD20260301003"} << "1 10 20";
    // Nothing matches, and an empty list totals to 0 rather than blank.
    QTest::newRow("quote typed") << "全部" << "O'Neil" << false << "" << QStringList{} << "0 0 0";
    QTest::newRow("on their day") << "未审核" << "" << false << "2026-03-01 2026-03-01" << QStringList{"CGD20260301001"}
                                  << "2 100 0";
    // A reversed range is run as typed and finds nothing, without a message.
    QTest::newRow("reversed range typed") << "全部" << "" << false << "2026-03-02 2026-03-01" << QStringList{}
                                          << "0 0 0";
}

void TestDocumentLists::conditions()
{
    QFETCH(QString, status);
    QFETCH(QString, supplier);
    QFETCH(bool, arrears);
    QFETCH(QString, dates);
    QFETCH(QStringList, shown);
    QFETCH(QString, totals);
    TestDatabase t;
    ScriptedDialogs dialogs;
    const DocumentKind &kind = DocumentKind::purchase();
    addHeader(t, kind, "CGD20260301003 已审核 1 10 20", "光明灯具厂");
    addHeader(t, kind, "CGD20260301001 未审核 2 100", "光明灯具厂");
    addHeader(t, kind, "CGD20260301002 已审核 3 50", "华艺照明");
    // An empty condition adds none: a document without an employee is listed too.
    t.exec("update cgglz set jsr = NULL where dh = 'CGD20260301002'");
    ListWindow list(DocumentLists::purchases(), t.db());
    click(list, "SB77");
    // The dialog is a child of the list, found by its object name.
    auto *dialog = list.findChild<QueryDialog *>("Fcxcg1");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("按条件查询"));
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), child<QWidget>(dialog, "Edit1"));
    QCOMPARE(child<QLineEdit>(dialog, "Edit1")->accessibleName(), QString("厂商"));
    child<QComboBox>(dialog, "ComboBox1")->setCurrentText(status);
    child<QLineEdit>(dialog, "Edit1")->setText(supplier);
    child<QCheckBox>(dialog, "CheckBox2")->setChecked(arrears);
    if (!dates.isEmpty()) {
        child<QCheckBox>(dialog, "CheckBox1")->setChecked(true);
        child<QDateEdit>(dialog, "DateTimePicker1")->setDate(QDate::fromString(dates.section(' ', 0, 0), Qt::ISODate));
        child<QDateEdit>(dialog, "DateTimePicker2")->setDate(QDate::fromString(dates.section(' ', 1, 1), Qt::ISODate));
    }
    grab(dialog, "conditions");
    // Enter walks 厂商, 员工, 单号; Enter in 单号 runs the query.
    QPointer<QueryDialog> open = dialog;
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Each Enter moves the focus one edit on, and the last one runs the query instead.
    for (const char *edit : {"Edit1", "Edit2", "Edit3"}) {
        QCOMPARE(dialog->focusWidget(), child<QWidget>(dialog, edit));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    }
    QTRY_VERIFY(!open || !open->isVisible());
    // Not even for an empty result or a reversed range.
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(numbers(list), shown);
    QCOMPARE(::totals(list, {"hjsl", "hjje", "qk"}), totals);
}

void TestDocumentLists::unapproveFromTheList()
{
    Shop shop;
    // Ten in stock at 10, worth 100.
    shop.t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯', '个', 10, 10, 100)");
    // Ten bought at 12 with 30 paid, approved: stock becomes 20, the document totals 120 and owes
    // 90.
    const QString dh = post(shop.t, DocumentKind::purchase(), "10", "12", "30");
    QVERIFY(!dh.isEmpty());
    ListWindow *list = shop.open(DocumentLists::PurchaseWindow, &DocumentLists::purchases);
    // An approved document is not among the pending rows the list opens on; the empty filter
    // brings it in.
    QVERIFY(numbers(*list).isEmpty());
    list->runFilter({});
    // A ledger list and a payment list open beside it.
    ListSpec ledgerSpec;
    ledgerSpec.objectName = "ledger";
    ledgerSpec.columns = {ListColumn::text("dh", "单号", 100)};
    ledgerSpec.statement = ListStatement::table("cgfx");
    ledgerSpec.tables = {"cgfx"};
    ListSpec paymentSpec = ledgerSpec;
    paymentSpec.statement = ListStatement::table("fkfx");
    paymentSpec.tables = {"fkfx"};
    auto *ledger = qobject_cast<ListWindow *>(shop.host.show("ledger", [&] { return new ListWindow(ledgerSpec, shop.context); }));
    auto *payments = qobject_cast<ListWindow *>(shop.host.show("payments", [&] { return new ListWindow(paymentSpec, shop.context); }));
    // The approved purchase left one ledger row and one payment row.
    QCOMPARE(ledger->grid()->rowCount(), 1);
    QCOMPARE(payments->grid()->rowCount(), 1);

    // Cancelled: nothing happens.
    shop.dialogs.answers.enqueue(false);
    click(*list, "SB44");
    QCOMPARE(shop.dialogs.lastText(), QString("确定要反审此单据么？"));
    QCOMPARE(shop.t.scalar("select kcsl from sp").toDouble(), 20.0);

    shop.dialogs.answers.enqueue(true);
    // The popup's N2 runs the same command as SB44.
    list->popupMenu()->findChild<QAction *>("N2")->trigger();
    // The declined question and this one: a successful unapprove adds no message.
    QCOMPARE(shop.dialogs.shown.size(), 2);
    // Stock, price and value go back to the 10 at 10 worth 100 they had before the purchase.
    QCOMPARE(shop.t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp").toString(), QString("10.0 10.0 100.0"));
    QCOMPARE(list->currentRecord()->value("shbj").toString(), QString("未审核"));
    QCOMPARE(list->currentRecord()->value("qk").toDouble(), 90.0);   // the arrears stay
    QCOMPARE(list->grid()->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), Colors::pendingGreen());
    // The list in front reads again once the command is done; the one behind when it comes to the front.
    QTRY_COMPARE(payments->grid()->rowCount(), 0);
    QCOMPARE(ledger->grid()->rowCount(), 1);
    shop.host.bringToFront("ledger");
    QCOMPARE(ledger->grid()->rowCount(), 0);
    // Amount 120, paid 30, arrears 120 - 30 = 90.
    QCOMPARE(::totals(*list, {"hjje", "sfe", "qk"}), QString("120 30 90"));
}

void TestDocumentLists::unapproveRefusals()
{
    Shop shop;
    addHeader(shop.t, DocumentKind::purchase(), "CGD20260301001 未审核 1 100");
    ListWindow *list = shop.open(DocumentLists::PurchaseWindow, &DocumentLists::purchases);
    // Snapshot to prove that a refused command writes nothing.
    const QString before = databaseSnapshot(shop.t);
    click(*list, "SB44");
    // No question: the pending document is refused at once.
    QCOMPARE(shop.dialogs.texts(), QStringList{"本单据已经反审！"});
    QCOMPARE(shop.dialogs.shown.last().caption, QString("警告"));

    // Approved as the list shows it, taken back meanwhile: the re-read inside says so.
    shop.t.exec("update cgglz set shbj = '已审核'");
    list->runFilter({});
    shop.t.exec("update cgglz set shbj = '未审核'");
    shop.dialogs.clear();
    shop.dialogs.answers.enqueue(true);
    click(*list, "SB44");
    // The question is asked, then the read inside the command sees the pending state and refuses.
    QCOMPARE(shop.dialogs.texts(), (QStringList{"确定要反审此单据么？", "本单据已经反审！"}));
    QCOMPARE(databaseSnapshot(shop.t), before);
    // The refusal also brings the shown row up to date.
    QCOMPARE(list->currentRecord()->value("shbj").toString(), QString("未审核"));
}

void TestDocumentLists::deleteUpdatesTheTotals()
{
    Shop shop;
    // Ten in stock.
    shop.t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', '甲灯', '个', 10, 5, 50)");
    // Three sold at 10 with 10 received, approved: amount 30, arrears 20, stock down to 7.
    const QString approved = post(shop.t, DocumentKind::wholesale(), "3", "10", "10");
    // A pending retail sale: amount 40, payable 40, paid 0, owing 40.
    addHeader(shop.t, DocumentKind::retail(), "XSD20260301001 未审核 2 40 40");
    ListWindow *list = shop.open(DocumentLists::SalesWindow, &DocumentLists::sales);
    list->runFilter({});
    // 3 + 2 = 5 units, 30 + 40 = 70 amount and payable, 10 received, 20 + 40 = 60 owing.
    QCOMPARE(::totals(*list, {"hjsl", "hjje", "yse", "sse", "qk"}), QString("5 70 70 10 60"));
    selectNumber(*list, approved);
    shop.dialogs.answers.enqueue(true);
    click(*list, "SB66");
    QCOMPARE(shop.dialogs.lastText(), QString("确定要删除此单据么？\n特别提醒：\n同时删除与本单对应的明细和欠款！"));
    QCOMPARE(numbers(*list), QStringList{"XSD20260301001"});
    // Only the retail sale remains, and the totals follow the rows at once.
    QCOMPARE(::totals(*list, {"hjsl", "hjje", "yse", "sse", "qk"}), QString("2 40 40 0 40"));
    // Deleting the document keeps its receipt row and its stock change.
    QCOMPARE(shop.t.count("skfx"), 1);   // the receipt stays
    QCOMPARE(shop.t.scalar("select kcsl from sp").toDouble(), 7.0);   // and so does the stock

    shop.dialogs.answers.enqueue(true);
    list->popupMenu()->findChild<QAction *>("N1")->trigger();
    QVERIFY(numbers(*list).isEmpty());
    // A cleared list shows 0 under every column, on screen and on paper.
    QCOMPARE(::totals(*list, {"hjsl", "hjje", "yse", "sse", "qk"}), QString("0 0 0 0 0"));
    click(*list, "SB88");
    QCOMPARE(shop.dialogs.previews.size(), 1);
    QVERIFY(printedRows(shop.dialogs.previews.last()).isEmpty());
    QStringList summary;
    for (const ReportItem &i : shop.dialogs.previews.last().summary.items)
        summary << i.text;
    // The label, blanks under date and party, then the quantity, amount and arrears totals.
    QCOMPARE(summary, (QStringList{"总计", "", "", "0", "0", "0"}));

    shop.dialogs.clear();
    click(*list, "SB66");
    click(*list, "SB44");
    click(*list, "SB55");
    // With no rows, each command refuses with its own message, in the order clicked.
    QCOMPARE(shop.dialogs.texts(), (QStringList{"没有单据可删除！", "没有单据可反审，请先查询！", "没有单据可查阅！"}));
}

void TestDocumentLists::commandsOfAClosedList()
{
    Shop shop;
    ListWindow *list = shop.open(DocumentLists::MovementWindow, &DocumentLists::movements);
    // With its rows closed, every command asks for a query first and nothing is printed.
    list->closeRows();
    for (const char *b : {"SB44", "SB55", "SB66", "SB88", "SB99"})
        click(*list, b);
    QCOMPARE(shop.dialogs.texts(), QStringList(5, "数据表未打开，请先查询！"));
    QVERIFY(shop.dialogs.previews.isEmpty());
    // The movement list's delete question speaks of details only.
    addHeader(shop.t, DocumentKind::movement(), "YDD20260301001 已审核 1 10");
    list->runFilter({});
    shop.dialogs.clear();
    shop.dialogs.answers.enqueue(false);
    click(*list, "SB66");
    // The question is declined, so the document stays.
    QCOMPARE(shop.dialogs.lastText(), QString("确定要删除此单据么？\n特别提醒：\n同时删除与本单对应的明细！"));
    QCOMPARE(shop.t.count("rkglz"), 1);
}

void TestDocumentLists::aGoneDocumentLeavesNoRowCurrent_data()
{
    QTest::addColumn<bool>("anotherProgram");   // else another window of the program
    QTest::newRow("another program, the clerk scrolls") << true;
    QTest::newRow("another window") << false;
}

// The current document is deleted elsewhere and the list reads again: the
// document after it is not made current in its place. 反审, 删除 and 查单
// say there is nothing chosen until the clerk chooses a row.
void TestDocumentLists::aGoneDocumentLeavesNoRowCurrent()
{
    QFETCH(bool, anotherProgram);
    Shop shop;
    // Forty approved documents numbered 001 to 040, more than one page holds.
    for (int n = 1; n <= 40; ++n)
        addHeader(shop.t, DocumentKind::purchase(), QString("CGD20260301%1 已审核 1 10").arg(n, 3, 10, QChar('0')));
    ListWindow *list = shop.open(DocumentLists::PurchaseWindow, &DocumentLists::purchases);
    // A page fills the view and more: scrolling to its end reads the next.
    list->grid()->rows()->setPageSize(30);
    list->runFilter({});
    QCOMPARE(list->grid()->rowCount(), 30);
    selectNumber(*list, "CGD20260301002");
    if (anotherProgram) {
        // The delete comes from another process, so the list learns of it only when it reads
        // again, here by fetching the next page.
        QVERIFY(anotherProgramRuns(shop.t.path(), "DELETE FROM cgglz WHERE dh = 'CGD20260301002'"));
        list->grid()->rows()->fetchMore();
    } else {
        shop.t.exec("DELETE FROM cgglz WHERE dh = 'CGD20260301002'");
        // Within the program the host is told the header table changed, and the list re-reads.
        shop.host.notifyDataChanged({"cgglz"}, nullptr);
        QTRY_VERIFY(!numbers(*list).contains("CGD20260301002"));
    }
    // 003 now follows 001, but is not made current in place of the gone row.
    QCOMPARE(numbers(*list).mid(0, 2), (QStringList{"CGD20260301001", "CGD20260301003"}));
    QCOMPARE(list->grid()->currentRow(), std::nullopt);
    QVERIFY(!list->grid()->selectionModel()->hasSelection());
    // The grid taking the focus chooses nothing either.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list->grid(), &focus);
    QCOMPARE(list->grid()->currentRow(), std::nullopt);

    const QString before = databaseSnapshot(shop.t);
    // Each command finds no chosen document, writes nothing and opens no viewer.
    for (const char *b : {"SB44", "SB66", "SB55"})
        click(*list, b);
    QCOMPARE(shop.dialogs.texts(), (QStringList{"没有单据可反审，请先查询！", "没有单据可删除！", "没有单据可查阅！"}));
    QCOMPARE(databaseSnapshot(shop.t), before);
    QVERIFY(shop.area.findChildren<DocumentViewer *>().isEmpty());

    // A row the clerk chooses is the one asked about.
    selectNumber(*list, "CGD20260301003");
    shop.dialogs.answers.enqueue(false);
    click(*list, "SB44");
    QCOMPARE(shop.dialogs.lastText(), QString("确定要反审此单据么？"));
}

void TestDocumentLists::viewerStepsInTheListOrder_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<SpecOf>("spec");
    QTest::addColumn<QString>("viewer");
    QTest::newRow("purchase") << &DocumentKind::purchase() << DocumentLists::PurchaseWindow
                              << SpecOf(&DocumentLists::purchases) << "Fllcgd1";
    QTest::newRow("retail") << &DocumentKind::retail() << DocumentLists::SalesWindow << SpecOf(&DocumentLists::sales)
                            << "Fllxsd1";
    QTest::newRow("movement") << &DocumentKind::movement() << DocumentLists::MovementWindow
                              << SpecOf(&DocumentLists::movements) << "Fllrkd1";
}

void TestDocumentLists::viewerStepsInTheListOrder()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, window);
    QFETCH(SpecOf, spec);
    QFETCH(QString, viewer);
    Shop shop;
    // Numbers ending 1, 2 and 3 with amounts 30, 10 and 20.
    const QString p = kind->prefix + "2026030100";
    addHeader(shop.t, *kind, p + "1 未审核 1 30");
    addHeader(shop.t, *kind, p + "2 未审核 1 10");
    addHeader(shop.t, *kind, p + "3 未审核 1 20");
    // Only document 3 gets a line, so the viewer's line grid shows exactly one.
    shop.t.exec(QString("insert into %1 (dh, bj, txm, ppgg, dw, sl, jg, je) values (?, 'yz', 'A', '甲灯', '个', 1, 20, 20)")
                    .arg(kind->lineTable),
                {p + "3"});
    ListWindow *list = shop.open(window, spec);
    // Ordered by amount: 002 (10), 003 (20), 001 (30).
    list->grid()->titleClicked(list->grid()->columnOf("hjje"));
    list->grid()->selectRow(1);
    // Double-clicking the second row opens document 3 in a viewer the host knows by the kind's
    // viewer name.
    doubleClickRow(list->grid(), 1);
    auto *v = qobject_cast<DocumentViewer *>(shop.host.find(viewer));
    QVERIFY(v);
    QCOMPARE(v->currentNumber(), p + "3");
    QCOMPARE(child<QLineEdit>(v, "dh")->text(), p + "3");
    QCOMPARE(child<QTableView>(v, "DBGrid1")->model()->rowCount(), 1);
    // The viewer has its own lines: the list's grid is untouched.
    QCOMPARE(numbers(*list).size(), 3);
    // The viewer steps in the list's sorted order, not by number: after 3 comes 1, the last, where
    // BB3 is disabled.
    v->next();
    QCOMPARE(v->currentNumber(), p + "1");
    QVERIFY(!child<QPushButton>(v, "BB3")->isEnabled());
    // The first in the list order is 2.
    v->first();
    QCOMPARE(v->currentNumber(), p + "2");
    if (kind == &DocumentKind::purchase()) {
        // Posted events are delivered before the grab so the screen shows the viewer as laid out.
        QCoreApplication::sendPostedEvents();
        grab(&shop.area, "viewer-from-list");
    }
}

void TestDocumentLists::printout_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<SpecOf>("spec");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("summary");
    QTest::newRow("purchase") << &DocumentKind::purchase() << SpecOf(&DocumentLists::purchases)
        << "光明灯饰商行采购单据汇总表" << QStringList{"日期", "单号", "厂商", "合计数量", "合计金额", "欠款"}
        << QStringList{"总计", "", "", "3", "150", "40"};
    QTest::newRow("sales") << &DocumentKind::retail() << SpecOf(&DocumentLists::sales)
        << "光明灯饰商行销售单据汇总表" << QStringList{"日期", "单号", "客户", "合计数量", "合计金额", "欠款"}
        << QStringList{"总计", "", "", "3", "150", "40"};
    QTest::newRow("movement") << &DocumentKind::movement() << SpecOf(&DocumentLists::movements)
        << "光明灯饰商行异动单据汇总表" << QStringList{"日期", "单号", "异动原因", "合计数量", "合计金额", "经办人"}
        << QStringList{"总计", "", "", "3", "150", ""};
}

void TestDocumentLists::printout()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(SpecOf, spec);
    QFETCH(QString, title);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, summary);
    TestDatabase t;
    ScriptedDialogs dialogs;
    const QString p = kind->prefix + "202603010";
    // Forty approved documents of zero amount fill pages without touching the totals; the two
    // pending ones follow as 41 and 42.
    for (int i = 1; i <= 40; ++i)
        addHeader(t, *kind, p + QString("%1 已审核 0 0").arg(i, 2, 10, QChar('0')), "星光酒店");
    addHeader(t, *kind, p + "41 未审核 1 100 40", "光明灯具厂");
    addHeader(t, *kind, p + "42 未审核 2 50", "华艺照明");
    ListWindow list(spec(), t.db());
    // Printed before any query: only the two pending rows the list opens on.
    click(list, "SB88");
    QCOMPARE(dialogs.previews.size(), 1);
    const Report &r = dialogs.previews.first();
    QCOMPARE(r.title.items.first().text, title);
    QStringList headers;
    for (const ReportItem &i : r.columnHeader.items)
        headers << i.text;
    QCOMPARE(headers, columns);
    QStringList totals;
    for (const ReportItem &i : r.summary.items)
        totals << i.text;
    QCOMPARE(totals, summary);
    QCOMPARE(printedRows(r).size(), 2);

    // Every document of the shown rows on paper, page after page.
    list.runFilter({});
    click(list, "SB88");
    const Report &all = dialogs.previews.last();
    QCOMPARE(printedRows(all).size(), 42);
    // The export takes every column shown, in the grid's order.
    const ExcelExport::Sheet sheet = list.buildSheet();
    QCOMPARE(sheet.rows.size(), 42);
    QCOMPARE(sheet.titles.mid(1, 2), (QStringList{"单号", columns[2]}));
    // The last sheet row is document 42, the last saved.
    QCOMPARE(sheet.rows.last().at(1), p + "42");
    QTemporaryDir dir;
    // The PDF is kept in the grab folder when set, otherwise in a temporary folder.
    const QString path = qEnvironmentVariableIsSet("JXC_GRAB_DIR")
        ? qEnvironmentVariable("JXC_GRAB_DIR") + "/" + QTest::currentDataTag() + ".pdf" : dir.filePath("list.pdf");
    const QString text = printedText(all, path);
    QVERIFY2(text.contains(title) && text.contains(p + "42") && text.contains("总计"), qPrintable(text));
}

void TestDocumentLists::menusOpenOneListEach()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    MainWindow main{QStringLiteral("光明灯饰")};
    AppContext context{t.db(), Session(QStringLiteral("系统管理员"), {}), main.host(), &main};
    wireMenus(main, context);
    main.show();
    // Each menu item and the object name of the list it opens.
    const QList<QPair<QString, QString>> items{{"N401", "Fcggl1"}, {"N405", "Fxsgl1"}, {"N410", "Frkgl1"}};
    for (const auto &[item, name] : items) {
        main.action(item)->trigger();
        // Triggered twice; the second time must bring back the same window rather than open
        // another.
        main.action(item)->trigger();
        int found = 0;
        for (QMdiSubWindow *w : main.findChild<QMdiArea *>()->subWindowList())
            found += w->widget()->objectName() == name;
        QCOMPARE(found, 1);
    }
}

QTEST_MAIN(TestDocumentLists)
#include "tst_document_lists.moc"
