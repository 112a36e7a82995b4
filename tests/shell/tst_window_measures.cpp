/*
 * A Qt Test suite that builds windows of the application against a test database, shows each at
 * its own size, and checks what a clerk sees: grid column widths under given header titles, the
 * text of labels tied to named inputs, that no label ends in a full-width colon, and the main
 * window's status panels and toolbar. One table maps short names to factories, and it drives both
 * the data-driven rows and the colon sweep. Each row gets a fresh Shop declared before the window,
 * so the window is destroyed first while the database, context and stores it was built from still
 * exist. Setting JXC_SHOT_DIR also saves a screenshot of each window shown.
 */
#include "common/app_context.h"
#include "common/lists/list_window.h"
#include "common/lists/query_dialog.h"
#include "common/widgets/record_dialog.h"
#include "documents/document_entry_form.h"
#include "documents/document_picker.h"
#include "documents/document_viewer.h"
#include "documents/pending_picker.h"
#include "documents/recipe_dialog.h"
#include "documents/recipe_kind.h"
#include "masterdata/code_entry_dialog.h"
#include "masterdata/code_list_store.h"
#include "masterdata/code_lists.h"
#include "masterdata/partner_lists.h"
#include "masterdata/product_form.h"
#include "masterdata/product_query.h"
#include "reports/commission.h"
#include "reports/detail_lists.h"
#include "reports/document_lists.h"
#include "reports/ledger_kind.h"
#include "reports/statistics.h"
#include "reports/stock_in_out.h"
#include "scripted_dialogs.h"
#include "settlement/income_expense_dialog.h"
#include "settlement/settlement_dialog.h"
#include "settlement/settlement_kind.h"
#include "settlement/settlement_lists.h"
#include "shell/main_window.h"
#include "shell/operator_list_dialog.h"
#include "test_database.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QtTest>
#include <functional>
#include <memory>

// What a clerk reads and measures on the windows: each grid column as wide
// as laid out, with the room left over empty (never given to the last
// column), and each label exactly as written (no colon added to it).
namespace {

// Everything a window is built from: the test database, the scripted dialogs held for the test's
// life, and an application context pointing at that same database.
struct Shop {
    TestDatabase t;
    ScriptedDialogs dialogs;
    AppContext context;
    // Each store sits behind a unique_ptr, so it keeps its address when the vector grows, because
    // each code dialog is handed a reference to the newest store.
    std::vector<std::unique_ptr<CodeListStore>> stores;   // of the code dialogs shown

    Shop()
    {
        // Windows built from the context and windows built from s.t.db() therefore share one
        // database.
        context.db = t.db();
        // The session uses the same operator name that the operators window is given below.
        context.session = Session(QStringLiteral("系统管理员"), {});
    }
};

using Make = std::function<QWidget *(Shop &)>;

// Query windows are built from their setup alone and need no database, which is why their
// factories ignore the Shop.
QWidget *conditions(const QueryFormSetup &setup)
{
    return new QueryDialog(setup, {});
}

// Record forms take the test database directly rather than the context.
QWidget *record(const RecordFormSetup &setup, Shop &s)
{
    return new RecordDialog(setup, s.t.db());
}

// List windows take the whole context, database and session together.
QWidget *listWindow(const ListSpec &spec, Shop &s)
{
    return new ListWindow(spec, s.context);
}

// Each picker is built from the pending-document spec for its kind, with an empty string and no
// parent.
QWidget *picker(const DocumentKind &kind, Shop &s)
{
    return new DocumentPicker(PendingPicker::spec(kind), s.t.db(), QString(), nullptr);
}

// The store is kept in Shop rather than a local, so it outlasts this call and the dialog that was
// given a reference to it.
QWidget *codeEntry(const CodeListConfig &config, Shop &s)
{
    s.stores.push_back(std::make_unique<CodeListStore>(s.t.db(), config));
    return new CodeEntryDialog(config, *s.stores.back(), CodeEntryDialog::Mode::Add, nullptr);
}

// Opened in Add mode with no existing record, so the labels measured are those of a blank entry.
QWidget *payment(const SettlementKind &kind, Shop &s)
{
    return new SettlementDialog(kind, s.context, SettlementDialog::Mode::Add, std::nullopt, {}, nullptr);
}

// Every window measured here, by a short name.
const QHash<QString, Make> &windows()
{
    // The table is built once on first use. Its keys are the window names used in every data row,
    // and a name missing here makes shown() return null, so the row fails at QVERIFY.
    static const QHash<QString, Make> all{
        // Grids.
        {"purchase picker", [](Shop &s) { return picker(DocumentKind::purchase(), s); }},
        {"retail picker", [](Shop &s) { return picker(DocumentKind::retail(), s); }},
        {"wholesale picker", [](Shop &s) { return picker(DocumentKind::wholesale(), s); }},
        {"movement picker", [](Shop &s) { return picker(DocumentKind::movement(), s); }},
        {"purchase viewer", [](Shop &s) { return new DocumentViewer(DocumentKind::purchase(), s.context); }},
        {"sales viewer", [](Shop &s) { return new DocumentViewer(DocumentKind::retail(), s.context); }},
        {"movement viewer", [](Shop &s) { return new DocumentViewer(DocumentKind::movement(), s.context); }},
        {"purchase form", [](Shop &s) { return new DocumentEntryForm(DocumentKind::purchase(), s.context); }},
        {"retail form", [](Shop &s) { return new DocumentEntryForm(DocumentKind::retail(), s.context); }},
        {"wholesale form", [](Shop &s) { return new DocumentEntryForm(DocumentKind::wholesale(), s.context); }},
        {"movement form", [](Shop &s) { return new DocumentEntryForm(DocumentKind::movement(), s.context); }},
        {"assembly", [](Shop &s) { return new RecipeDialog(RecipeKind::assembly(), s.context, nullptr); }},
        {"split", [](Shop &s) { return new RecipeDialog(RecipeKind::split(), s.context, nullptr); }},
        {"operators", [](Shop &s) { return new OperatorListDialog(s.t.db(), QStringLiteral("系统管理员")); }},
        // Labels.
        {"payment", [](Shop &s) { return payment(SettlementKind::payment(), s); }},
        {"receipt", [](Shop &s) { return payment(SettlementKind::receipt(), s); }},
        {"income/expense", [](Shop &s) { return new IncomeExpenseDialog(s.context, std::nullopt, {}, nullptr); }},
        {"product form", [](Shop &s) { return new ProductForm(s.t.db()); }},
        {"product query", [](Shop &) { return conditions(ProductQuery::form()); }},
        {"supplier form", [](Shop &s) { return record(PartnerLists::suppliers().record, s); }},
        {"supplier query", [](Shop &) { return conditions(PartnerLists::suppliers().query); }},
        {"employee form", [](Shop &s) { return record(PartnerLists::employees().record, s); }},
        {"employee query", [](Shop &) { return conditions(PartnerLists::employees().query); }},
        {"category", [](Shop &s) { return codeEntry(CodeLists::categories(), s); }},
        {"unit", [](Shop &s) { return codeEntry(CodeLists::units(), s); }},
        {"income/expense item", [](Shop &s) { return codeEntry(CodeLists::incomeExpenseItems(), s); }},
        {"movement reason", [](Shop &s) { return codeEntry(CodeLists::movementReasons(), s); }},
        {"purchase documents query", [](Shop &) { return conditions(DocumentLists::purchases().conditions); }},
        {"sales documents query", [](Shop &) { return conditions(DocumentLists::sales().conditions); }},
        {"movement documents query", [](Shop &) { return conditions(DocumentLists::movements().conditions); }},
        {"purchase detail query", [](Shop &) { return conditions(DetailLists::spec(LedgerKind::purchase()).conditions); }},
        {"sales detail query", [](Shop &) { return conditions(DetailLists::spec(LedgerKind::sales()).conditions); }},
        {"movement detail query", [](Shop &) { return conditions(DetailLists::spec(LedgerKind::movement()).conditions); }},
        {"purchase statistics query", [](Shop &) { return conditions(Statistics::spec(LedgerKind::purchase()).conditions); }},
        {"sales statistics query", [](Shop &) { return conditions(Statistics::spec(LedgerKind::sales()).conditions); }},
        {"movement statistics query",
         [](Shop &) { return conditions(Statistics::spec(LedgerKind::movement()).conditions); }},
        {"payments query", [](Shop &) { return conditions(SettlementLists::settlements(SettlementKind::payment()).conditions); }},
        {"receipts query", [](Shop &) { return conditions(SettlementLists::settlements(SettlementKind::receipt()).conditions); }},
        {"payables query", [](Shop &) { return conditions(SettlementLists::bills(SettlementKind::payment()).conditions); }},
        {"receivables query", [](Shop &) { return conditions(SettlementLists::bills(SettlementKind::receipt()).conditions); }},
        {"income/expense query", [](Shop &) { return conditions(SettlementLists::incomeExpenses().conditions); }},
        {"commission", [](Shop &s) { return listWindow(Commission::spec(), s); }},
        {"stock in/out", [](Shop &s) { return listWindow(StockInOut::spec(), s); }},
    };
    return all;
}

// The window shown at its own size, its layout settled.
std::unique_ptr<QWidget> shown(const QString &name, Shop &s)
{
    // QHash::value gives an empty std::function for an unknown name, and that is what the next
    // check catches.
    const Make make = windows().value(name);
    if (!make)
        return nullptr;
    // The window has no parent, so this unique_ptr alone deletes it.
    std::unique_ptr<QWidget> w(make(s));
    w->show();
    // A window that is never exposed within the wait yields null rather than being measured half
    // laid out.
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    // Pending layout and resize events are run here, so column widths and label texts are final
    // before measuring.
    QApplication::processEvents();
    // Names such as "income/expense" would otherwise name a subdirectory, so "/" becomes "_":
    // "stock in/out" is saved as "stock in_out.png".
    if (qEnvironmentVariableIsSet("JXC_SHOT_DIR"))
        w->grab().save(qEnvironmentVariable("JXC_SHOT_DIR") + "/" + QString(name).replace('/', '_') + ".png");
    return w;
}

// The text of the label whose buddy is the named input; "<none>" without one.
QString labelOf(QWidget *window, const QString &buddy)
{
    // Every QLabel below the window is searched, and the first whose buddy has the given object
    // name wins; the text is returned exactly, padding included.
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->buddy() && l->buddy()->objectName() == buddy)
            return l->text();
    // The marker makes a missing label fail with a readable value, distinct from a label with
    // empty text.
    return QStringLiteral("<none>");
}

// The width of the grid column under this title; -1 without one.
int widthOf(QWidget *window, const QString &title)
{
    // All table views are scanned in child order, and the first visible column whose horizontal
    // header text matches is measured; a view without a model is skipped by the m check.
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        const QAbstractItemModel *m = grid->model();
        for (int c = 0; m && c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == title && !grid->isColumnHidden(c))
                return grid->horizontalHeader()->sectionSize(c);
    }
    // The -1 can never equal an expected width, so an absent or hidden column fails the compare.
    return -1;
}

} // namespace

// Each measuring slot has a _data partner, and QtTest runs the slot once per row that partner
// adds.
class TestWindowMeasures : public QObject {
    Q_OBJECT
private slots:
    void columnsKeepTheirWidths_data();
    void columnsKeepTheirWidths();
    void labelsReadAsWritten_data();
    void labelsReadAsWritten();
    void noLabelGainsAColon_data();
    void noLabelGainsAColon();
    void mainWindowPanels();
};

// Rows are named "window column", for example "retail picker 客户", and carry the expected section
// width in pixels.
void TestWindowMeasures::columnsKeepTheirWidths_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("width");
    // The six columns shared by every picker's grid of pending documents.
    const QList<QPair<QString, int>> pending{{"审核", 52}, {"日期", 90}, {"单号", 110}, {"合计数量", 80},
                                              {"合计金额", 90}, {"经办人", 80}};
    const QList<QPair<QString, QString>> pickers{{"purchase picker", "厂商"}, {"retail picker", "客户"},
                                                 {"wholesale picker", "客户"}, {"movement picker", "异动原因"}};
    // Each picker gets the six shared columns plus its own party column at 150, so the four
    // pickers add 28 rows.
    for (const auto &[picker, party] : pickers) {
        for (const auto &[title, width] : pending)
            QTest::addRow("%s %s", qPrintable(picker), qPrintable(title)) << picker << title << width;
        QTest::addRow("%s %s", qPrintable(picker), qPrintable(party)) << picker << party << 150;
    }
    const QList<QPair<QString, int>> lines{{"编码", 110}, {"商品名称", 230}, {"单位", 50},
                                           {"数量", 70}, {"单价", 80}, {"金额", 90}};
    // Viewers and entry forms share one set of line-item widths, so these seven windows add 42
    // rows.
    for (const char *window : {"purchase viewer", "sales viewer", "movement viewer", "purchase form", "retail form",
                               "wholesale form", "movement form"})
        for (const auto &[title, width] : lines)
            QTest::addRow("%s %s", window, qPrintable(title)) << QString(window) << title << width;
    // The assembly grid's code column is 115 wide, not the 110 of the document line grids.
    const QList<QPair<QString, int>> assembly{{"编码", 115}, {"商品名称", 230}, {"单位", 50},
                                              {"当前库存", 80}, {"组装系数", 80}, {"组装所需数量", 100}};
    for (const auto &[title, width] : assembly)
        QTest::addRow("assembly %s", qPrintable(title)) << "assembly" << title << width;
    // The split window is checked on its one column that differs from assembly.
    QTest::newRow("split 拆分而成数量") << "split" << "拆分而成数量" << 100;
    QTest::newRow("operators 用户名称") << "operators" << "用户名称" << 150;
    QTest::newRow("operators 用户密码") << "operators" << "用户密码" << 108;
}

// A fresh Shop per row keeps one row's stores and data from reaching the next.
void TestWindowMeasures::columnsKeepTheirWidths()
{
    QFETCH(QString, window);
    QFETCH(QString, column);
    QFETCH(int, width);
    Shop s;
    std::unique_ptr<QWidget> w = shown(window, s);
    QVERIFY(w);
    QCOMPARE(widthOf(w.get(), column), width);
}

// Rows are named "window buddy" and carry the label text expected beside that input.
void TestWindowMeasures::labelsReadAsWritten_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("buddy");
    QTest::addColumn<QString>("text");
    // Texts are read as UTF-8 because they hold full-width spaces used as padding, and the compare
    // counts every one of them.
    auto rows = [](const char *window, const QList<QPair<const char *, const char *>> &labels) {
        for (const auto &[buddy, text] : labels)
            QTest::addRow("%s %s", window, buddy) << QString(window) << QString(buddy) << QString::fromUtf8(text);
    };
    rows("payment", {{"DateTimePicker1", "日期"}, {"dh", "帐单编号"}, {"ghs", "　　厂商"}, {"qk", "　　欠款"},
                     {"fk", "本次付款"}, {"jsr", "经办人"}, {"bz", "　　备注"}});
    // The receipt window only adds rows for the labels that differ from payment: party and amount.
    rows("receipt", {{"kh", "　　客户"}, {"sk", "本次收款"}});
    rows("income/expense", {{"DateTimePicker1", "日期"}, {"ComboBox1", "收支类别"}, {"xm", "收支项目"},
                            {"je", "　　金额"}, {"jsr", "　经办人"}, {"bz", "　　备注"}});
    rows("product form", {{"lb", "商品类别"}, {"ppgg", "商品名称"}, {"txm", "商品编码"}, {"dw", "计量单位"},
                          {"jj", "采购单价"}, {"xjpf", "批发单价"}, {"xjls", "零售单价"}, {"slt", "数量提成"},
                          {"jet", "金额提成"}, {"kcsl", "库存数量"}, {"kcjg", "库存单价"}, {"ms", "商品描述"},
                          {"bz", "备注说明"}});
    rows("product query", {{"Edit1", "商品类别"}, {"Edit2", "商品编码"}, {"Edit3", "商品名称"}, {"ComboBox1", "库存数量"}});
    rows("supplier form", {{"Edit1", "名称"}, {"Edit2", "联系人"}, {"Edit3", "联系电话"}, {"Edit4", "联系地址"},
                           {"Edit5", "传真号码"}, {"Edit6", "邮政编码"}, {"Edit7", "开户银行"}, {"Edit8", "银行帐号"},
                           {"Edit9", "备注说明"}});
    rows("supplier query", {{"Edit1", "名称"}, {"Edit2", "联系人"}, {"Edit3", "联系电话"}, {"Edit4", "联系地址"}});
    rows("employee form", {{"Edit1", "姓名"}, {"ComboBox1", "性别"}, {"Edit2", "职务"}, {"Edit3", "部门"},
                           {"Edit4", "联系电话"}, {"Edit5", "联系住址"}, {"Edit6", "基本工资"}, {"Edit7", "身份证号"},
                           {"Edit8", "备注说明"}});
    rows("employee query", {{"Edit1", "姓名"}, {"ComboBox1", "性别"}, {"Edit2", "部门"}, {"Edit3", "联系电话"}});
    rows("category", {{"Edit1", "商品类别"}});
    rows("unit", {{"Edit1", "计量单位"}});
    rows("income/expense item", {{"ComboBox1", "类别"}, {"Edit1", "项目"}});
    rows("movement reason", {{"Edit1", "异动原因"}});
    // Labels shared by the purchase, payment-side and ledger queries; the purchase documents query
    // checks all of them plus its own party label.
    const QList<QPair<const char *, const char *>> documents{{"DateTimePicker2", "　　至"}, {"ComboBox1", "审　核"},
                                                             {"Edit2", "员　　工"}, {"Edit3", "单　　号"}};
    rows("purchase documents query", documents);
    rows("purchase documents query", {{"Edit1", "厂　　商"}});
    // The sales and movement documents queries are checked only on the labels listed for them.
    rows("sales documents query", {{"Edit1", "客　　户"}, {"Edit3", "单　　号"}});
    rows("movement documents query", {{"Edit1", "类　　型"}, {"ComboBox1", "审　核"}});
    const QList<QPair<const char *, const char *>> ledgers{{"DateTimePicker2", "　　至"}, {"ComboBox1", "类　型"},
                                                           {"Edit2", "员　　工"}, {"Edit3", "商品编码"},
                                                           {"Edit4", "商品名称"}, {"Edit5", "单　　号"}};
    // The purchase detail query checks the shared ledger labels plus its own supplier label.
    rows("purchase detail query", ledgers);
    rows("purchase detail query", {{"Edit1", "厂　商"}});
    rows("sales detail query", {{"Edit1", "客　户"}, {"Edit5", "单　　号"}});
    rows("movement detail query", {{"Edit1", "原　因"}, {"ComboBox1", "类　型"}});
    // The statistics queries reuse the ledger labels, so the purchase statistics query must match
    // the purchase detail query.
    rows("purchase statistics query", ledgers);
    rows("purchase statistics query", {{"Edit1", "厂　商"}});
    rows("sales statistics query", {{"Edit1", "客　户"}});
    rows("movement statistics query", {{"Edit1", "原　因"}, {"Edit2", "员　　工"}});
    rows("payments query", {{"DateTimePicker2", "　　至"}, {"ComboBox1", "审　核"}, {"ComboBox2", "类　型"},
                            {"Edit1", "厂　　商"}, {"Edit2", "员　　工"}, {"Edit3", "单　　号"}});
    rows("receipts query", {{"Edit1", "客　　户"}, {"ComboBox2", "类　型"}});
    rows("payables query", {{"DateTimePicker2", "　　至"}, {"ComboBox1", "类　型"}, {"Edit1", "厂　　商"},
                            {"Edit2", "员　　工"}, {"Edit3", "单　　号"}});
    rows("receivables query", {{"Edit1", "客　　户"}});
    rows("income/expense query", {{"DateTimePicker2", "　　至"}, {"Edit1", "收支项目"}, {"ComboBox1", "类　别"},
                                  {"Edit2", "员　　工"}});
    rows("commission", {{"Edit1", "员　　工"}});
    rows("stock in/out", {{"Edit1", "编码或品名"}});
}

void TestWindowMeasures::labelsReadAsWritten()
{
    QFETCH(QString, window);
    QFETCH(QString, buddy);
    QFETCH(QString, text);
    Shop s;
    std::unique_ptr<QWidget> w = shown(window, s);
    QVERIFY(w);
    QCOMPARE(labelOf(w.get(), buddy), text);
}

// Every label of every window here: none ends in a colon the code added.
void TestWindowMeasures::noLabelGainsAColon_data()
{
    QTest::addColumn<QString>("window");
    QStringList names = windows().keys();
    names.sort();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Only the full-width colon "：" is checked, and a failure prints the offending label's text.
void TestWindowMeasures::noLabelGainsAColon()
{
    QFETCH(QString, window);
    Shop s;
    std::unique_ptr<QWidget> w = shown(window, s);
    QVERIFY(w);
    for (QLabel *l : w->findChildren<QLabel *>())
        QVERIFY2(!l->text().endsWith(QStringLiteral("：")), qPrintable(l->text()));
}

// Status panels 150, 400, 200 and 100 wide, the room after them empty; the
// toolbar a panel 50 high that holds its 65 x 45 buttons whole.
void TestWindowMeasures::mainWindowPanels()
{
    // The window is sized at 1280 x 800 so the four status panels and the toolbar have their full
    // room before being measured.
    MainWindow main(QStringLiteral("店"));
    main.resize(1280, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Panels 0 to 3 are checked in order against these widths.
    const int widths[] = {150, 400, 200, 100};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(main.statusPanel(i)->width(), widths[i]);
    // The clock's text fits its panel.
    QTRY_VERIFY(!main.statusPanel(1)->text().isEmpty());
    // The text's advance in the panel's own font must stay under the 400-pixel width of panel 1.
    QVERIFY(main.statusPanel(1)->fontMetrics().horizontalAdvance(main.statusPanel(1)->text()) < 400);
    // The toolbar is found by object name, and a missing toolbar fails here before any size is
    // read.
    auto *bar = main.findChild<QToolBar *>("Panel1");
    QVERIFY(bar);
    QCOMPARE(bar->height(), 50);
    // The pattern matches SpeedButton followed by a single digit, so only buttons 0 to 9 are
    // checked, and none matching checks nothing.
    for (QWidget *b : bar->findChildren<QWidget *>(QRegularExpression("^SpeedButton\\d$"))) {
        QCOMPARE(b->size(), QSize(65, 45));
        // Child geometry is in the bar's coordinates, so containment in bar->rect() means no
        // button is clipped by the 50-pixel bar.
        QVERIFY2(bar->rect().contains(b->geometry()), qPrintable(b->objectName()));
    }
    // The main window gets its own screenshot name, since it is not in the windows() table.
    if (qEnvironmentVariableIsSet("JXC_SHOT_DIR"))
        main.grab().save(qEnvironmentVariable("JXC_SHOT_DIR") + "/main_window.png");
}

// QTEST_MAIN supplies the application object that every window and qWaitForWindowExposed need.
QTEST_MAIN(TestWindowMeasures)
#include "tst_window_measures.moc"
