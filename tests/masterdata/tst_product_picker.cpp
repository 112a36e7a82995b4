/*
 * Drives the product picker window and the modal product chooser against a test database, with
 * scripted dialogs and a scripted document. FakeDocument is the document the picker adds lines to:
 * each chosen product stages an order line and its totals are summed again. Each test starts from
 * init(), which sets up two categories, three products and one staged line on each of two
 * documents, and ends with cleanup(). The shared picker is reached through ProductPicker::showFor
 * with the test's AppContext, which links it to one document at a time. The results are read back
 * from the cgglc table, from the grid rows and from the dialogs that were shown.
 */
#include "common/app_context.h"
#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "common/widgets/window_host.h"
#include "masterdata/category_tree.h"
#include "masterdata/picker_frame.h"
#include "masterdata/picker_grid.h"
#include "masterdata/product_chooser.h"
#include "masterdata/product_picker.h"
#include "read_back.h"
#include "scripted_dialogs.h"
#include "test_database.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using PriceColumn = ProductLineTarget::PriceColumn;
// QFETCH needs PriceColumn to be a registered metatype before it can be a column of the data
// tables.
Q_DECLARE_METATYPE(PriceColumn)

namespace {

// A document as the picker sees it: each choice stages one purchase line of
// its own number and re-sums the lines of that number only.
class FakeDocument : public QWidget, public ProductLineTarget {
public:
    // dh selects the document's own lines in cgglc, and column decides which price a chosen
    // product carries.
    FakeDocument(const QSqlDatabase &db, const QString &dh, PriceColumn column)
        : m_db(db), m_dh(dh), m_column(column) {}

    PriceColumn priceColumn() const override { return m_column; }
    QWidget *targetWindow() const override { return const_cast<FakeDocument *>(this); }
    // Stores one unit at the column's price, with je equal to 1 times that price, and then adds up
    // sl and je over all lines of this dh.
    void appendChosenProduct(const ProductRow &p) override
    {
        const Money price = priceOf(p, m_column);
        const Quantity one = Quantity::fromInt(1);
        Database::exec(m_db,
                       "insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values (?, 'dz', ?, ?, ?, ?, ?, ?)",
                       {m_dh, p.txm, p.ppgg, p.dw, StoredFigure::bind(one), StoredFigure::bind(price), StoredFigure::bind(one.times(price).value())});
        Quantity sl;
        Money je;
        QSqlQuery q = Database::exec(m_db, "select sl, je from cgglc where dh = ?", {m_dh});
        while (q.next()) {
            sl = sl.plus(readBack(q.value(0))).value();
            je = je.plus(readBack(q.value(1))).value();
        }
        hjsl = sl.toShortString();
        hjje = je.toShortString();
    }

    // Totals in short form, as the tests compare them, for example "42.5"; they stay empty until a
    // product is chosen.
    QString hjsl, hjje;

private:
    QSqlDatabase m_db;
    QString m_dh;
    PriceColumn m_column;
};

} // namespace

class TestProductPicker : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choiceAppendsPricedLine_data();
    void choiceAppendsPricedLine();
    void oneWindowFollowsItsDocument();
    void searchAndCategories_data();
    void searchAndCategories();
    void namesInChineseOrder();
    void typedKeysSearchForTheLastKey();
    void emptyGridWarnsAndStaysOpen();
    void addedProductCanBeChosen();
    void modalPicker_data();
    void modalPicker();

private:
    ProductPicker *pickerFor(ProductLineTarget *document);
    static void chooseByName(ProductPicker *picker, const QString &name);

    TestDatabase *m_db = nullptr;
    ScriptedDialogs *m_dialogs = nullptr;
    QMdiArea *m_area = nullptr;
    WindowHost *m_host = nullptr;
    AppContext m_context;
};

// The data builds a fresh database for each test: CG001 already holds 3 units worth 30, and CG002
// holds a line that must never count towards CG001.
void TestProductPicker::init()
{
    m_db = new TestDatabase;
    m_dialogs = new ScriptedDialogs;
    // Entry order differs from name order on purpose.
    m_db->exec("insert into lb (lb) values ('灯具'), ('开关')");
    m_db->exec("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) values "
               "('灯具', 'DJ001', '吸顶灯', '个', 12.5, 15, 20, 5, 12, 60), "
               "('开关', 'KG01', '单开开关', '个', 3, 4, 5, 10, 3, 30)");
    // A product taken in without prices.
    m_db->exec("insert into sp (lb, txm, ppgg, dw) values ('灯具', 'X9', '台灯', '台')");
    m_db->exec("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values "
               "('CG001', 'yz', 'A1', '旧货', '个', 3, 10, 30), ('CG002', 'dz', 'B1', '别单', '个', 7, 1, 7)");
    // A sized area gives the placement test a known viewport.
    m_area = new QMdiArea;
    m_area->resize(1100, 700);
    m_host = new WindowHost(m_area);
    m_context = AppContext{m_db->db(), Session(), m_host, m_area};
}

// The area goes first so that its windows are closed while the host still exists, and the context
// is cleared before the database it refers to is deleted.
void TestProductPicker::cleanup()
{
    delete m_area;
    delete m_host;
    m_context = AppContext();
    delete m_dialogs;
    delete m_db;
}

ProductPicker *TestProductPicker::pickerFor(ProductLineTarget *document)
{
    // The picker is a single window per host, so repeated calls return the same picker, linked to
    // the document passed last.
    return ProductPicker::showFor(m_context, document);
}

// The search must leave exactly one row; otherwise Return could choose a different product.
void TestProductPicker::chooseByName(ProductPicker *picker, const QString &name)
{
    picker->frame()->searchEdit()->setText(name);
    QCOMPARE(picker->frame()->grid()->rowCount(), 1);
    QTest::keyClick(picker->frame()->searchEdit(), Qt::Key_Return);
}

void TestProductPicker::choiceAppendsPricedLine_data()
{
    QTest::addColumn<PriceColumn>("column");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("jg");
    QTest::addColumn<QString>("hjje");
    // Purchase at 12.50 adds one unit to CG001's existing 30, so hjje is 42.5; the product with no
    // prices adds 0.00 and leaves 30.
    QTest::newRow("purchase") << PriceColumn::Purchase << "吸顶灯" << "12.50" << "42.5";
    QTest::newRow("wholesale") << PriceColumn::Wholesale << "吸顶灯" << "15.00" << "45";
    QTest::newRow("retail") << PriceColumn::Retail << "吸顶灯" << "20.00" << "50";
    QTest::newRow("stock cost") << PriceColumn::StockCost << "吸顶灯" << "12.00" << "42";
    QTest::newRow("no prices") << PriceColumn::Purchase << "台灯" << "0.00" << "30";
}

void TestProductPicker::choiceAppendsPricedLine()
{
    QFETCH(PriceColumn, column);
    QFETCH(QString, product);
    QFETCH(QString, jg);
    QFETCH(QString, hjje);
    FakeDocument document(m_db->db(), "CG001", column);
    ProductPicker *picker = pickerFor(&document);
    QVERIFY(picker);
    QCOMPARE(picker->objectName(), QString("Fsp2"));
    QCOMPARE(picker->windowTitle(), QString("选择商品资料"));
    // Only the document's own price column is visible in the grid.
    for (PriceColumn c : {PriceColumn::Purchase, PriceColumn::Wholesale, PriceColumn::Retail, PriceColumn::StockCost})
        QCOMPARE(picker->frame()->grid()->isColumnHidden(picker->priceColumnIndex(c)), c != column);

    chooseByName(picker, product);
    QSqlQuery q = Database::exec(m_db->db(), "select bj, ppgg, sl, jg, je from cgglc where dh = 'CG001' order by id desc");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("dz"));
    QCOMPARE(q.value(1).toString(), product);
    // Quantity is always one, and jg equals je because 1 times the price is the price.
    QCOMPARE(readBack(q.value(2)).toShortString(), QString("1"));
    QCOMPARE(readBack(q.value(3)).toString2(), jg);
    QCOMPARE(readBack(q.value(4)).toString2(), jg);
    // Another document's staged line stays out of this one's totals.
    QCOMPARE(document.hjsl, QString("4"));
    QCOMPARE(document.hjje, hjje);
    // Choosing a product leaves the picker registered, so it stays open for further choices.
    QVERIFY(m_host->find(ProductPicker::Kind));

    // The product stays current: 选择 again adds a second line.
    picker->frame()->chooseButton()->click();
    QCOMPARE(document.hjsl, QString("5"));
    // CG002 still has only its one original line.
    QCOMPARE(m_db->scalar("select count(*) from cgglc where dh = 'CG002'").toInt(), 1);
}

void TestProductPicker::oneWindowFollowsItsDocument()
{
    // Both documents are on the heap so that each can be deleted on its own later, to see which
    // deletion closes the picker.
    auto *purchase = new FakeDocument(m_db->db(), "CG001", PriceColumn::Purchase);
    auto *retail = new FakeDocument(m_db->db(), "XS001", PriceColumn::Retail);
    m_area->show();
    ProductPicker *picker = pickerFor(purchase);
    // It stands in the lower right corner at half the area's height, so the
    // document's header and first lines stay in view.
    const QRect placed = m_area->subWindowList().first()->geometry();
    const QSize room = m_area->viewport()->size();
    QCOMPARE(placed.right() + 1, room.width());
    QCOMPARE(placed.bottom() + 1, room.height());
    // The height is half the viewport but never less than 340 pixels.
    QCOMPARE(placed.height(), std::max(340, room.height() / 2));
    // A second call for another document returns the same window and does not open a new one.
    QCOMPARE(pickerFor(retail), picker);
    QCOMPARE(m_area->subWindowList().size(), 1);
    // Shown again for another document, it stays where it is.
    QCOMPARE(m_area->subWindowList().first()->geometry(), placed);
    QCOMPARE(picker->attachedDocument(), retail);
    QVERIFY(picker->frame()->grid()->isColumnHidden(picker->priceColumnIndex(PriceColumn::Purchase)));
    QVERIFY(!picker->frame()->grid()->isColumnHidden(picker->priceColumnIndex(PriceColumn::Retail)));

    chooseByName(picker, "单开开关");
    // The retail price of 单开开关 is 5 and XS001 had no lines before, so its total is 5, while the
    // purchase document stays untouched.
    QCOMPARE(retail->hjje, QString("5"));
    QVERIFY(purchase->hjje.isEmpty());

    // Closing the document it no longer serves leaves it open; closing its own closes it.
    delete purchase;
    QVERIFY(m_host->find(ProductPicker::Kind));
    delete retail;
    // Closing happens after the event loop runs, so the checks keep trying until it does.
    QTRY_VERIFY(!m_host->find(ProductPicker::Kind));
    QTRY_COMPARE(m_area->subWindowList().size(), 0);
}

void TestProductPicker::searchAndCategories_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("names");
    // With no filter the names come in pinyin order: dan, tai, xi.
    QTest::newRow("all") << "" << "" << QStringList{"单开开关", "台灯", "吸顶灯"};
    QTest::newRow("name or category") << "灯" << "" << QStringList{"台灯", "吸顶灯"};
    // Searching by code ignores case, so kg0 finds KG01.
    QTest::newRow("code") << "kg0" << "" << QStringList{"单开开关"};
    // A quote in the search text matches nothing and raises no dialog, which is checked at the
    // end.
    QTest::newRow("quote") << "O'" << "" << QStringList{};
    QTest::newRow("category") << "" << "开关" << QStringList{"单开开关"};
    QTest::newRow("root") << "" << "全部类别" << QStringList{"单开开关", "台灯", "吸顶灯"};
}

void TestProductPicker::searchAndCategories()
{
    QFETCH(QString, text);
    QFETCH(QString, category);
    QFETCH(QStringList, names);
    // A picker built directly, with no document and no host, still fills its tree and grid.
    ProductPicker picker(m_db->db(), ProductPicker::Columns::WithPrices);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    CategoryTree *tree = picker.categoryTree();
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("全部类别"));
    QCOMPARE(tree->categories(), (QStringList{"灯具", "开关"}));

    QLineEdit *edit = picker.frame()->searchEdit();
    // The text typed first must be cleared by a category click; a search row then overwrites it.
    edit->setText("先输入的");
    if (!category.isEmpty()) {
        const auto found = tree->findItems(category, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        tree->setCurrentItem(found.first());
        const QRect rect = tree->visualItemRect(found.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(edit->text().isEmpty());
    } else {
        edit->setText(text);
    }
    PickerGrid *grid = picker.frame()->grid();
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row)
        shown << grid->model()->index(row, grid->columnOf("ppgg")).data().toString();
    QCOMPARE(shown, names);
    QVERIFY(m_dialogs->shown.isEmpty());
}

void TestProductPicker::namesInChineseOrder()
{
    // The added names start with Latin letters and with characters that have several readings,
    // which tests the sort used by the grid.
    m_db->exec("insert into sp (lb, txm, ppgg, dw) values ('灯具', 'Z1', '中国红吸顶灯', '个'), "
               "('灯具', 'C1', '重庆灯笼', '个'), ('灯具', 'C2', '长臂台灯', '个'), ('灯具', 'L1', 'LED灯', '个')");
    ProductPicker picker(m_db->db(), ProductPicker::Columns::WithPrices);
    picker.show();
    PickerGrid *grid = picker.frame()->grid();
    auto names = [&] {
        QStringList shown;
        for (int row = 0; row < grid->rowCount(); ++row)
            shown << grid->model()->index(row, grid->columnOf("ppgg")).data().toString();
        return shown;
    };
    // Latin first, then by pinyin: chang, dan, tai, xi, zhong guo, zhong qing.
    QCOMPARE(names(), (QStringList{"LED灯", "长臂台灯", "单开开关", "台灯", "吸顶灯", "中国红吸顶灯", "重庆灯笼"}));
    picker.frame()->searchEdit()->setText("灯");
    QCOMPARE(names(), (QStringList{"LED灯", "长臂台灯", "台灯", "吸顶灯", "中国红吸顶灯", "重庆灯笼"}));
}

void TestProductPicker::typedKeysSearchForTheLastKey()
{
    FakeDocument document(m_db->db(), "CG001", PriceColumn::Purchase);
    ProductPicker *picker = pickerFor(&document);
    QLineEdit *edit = picker->frame()->searchEdit();
    PickerGrid *grid = picker->frame()->grid();
    auto names = [&] {
        QStringList shown;
        for (int row = 0; row < grid->rowCount(); ++row)
            shown << grid->model()->index(row, grid->columnOf("ppgg")).data().toString();
        return shown;
    };
    // A character as the input method commits it.
    auto key = [](const QChar c) { return new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)); };
    auto type = [&](const QString &text) {
        for (const QChar c : text) {
            std::unique_ptr<QKeyEvent> k(key(c));
            QCoreApplication::sendEvent(edit, k.get());
        }
    };
    QSignalSpy searches(picker->frame(), &PickerFrame::searchTextChanged);
    // Keys typed faster than the picker answers: one search, for all of them.
    for (const QChar c : QString("吸顶"))
        QCoreApplication::postEvent(edit, key(c));
    // The posted keys arrive in one batch, so exactly one search runs, for the whole text 吸顶.
    QTRY_COMPARE(searches.size(), 1);
    QCOMPARE(searches.first().first().toString(), QString("吸顶"));
    QCOMPARE(names(), QStringList{"吸顶灯"});

    // Enter right after a key chooses among that key's rows.
    edit->clear();
    type("台");
    QTest::keyClick(edit, Qt::Key_Return);
    // Return comes straight after the key and still chooses 台灯, which shows that the waiting
    // search for 台 was done first.
    QCOMPARE(m_db->scalar("select ppgg from cgglc where dh = 'CG001' order by id desc").toString(), QString("台灯"));

    // A category chosen while a typed search waits keeps its own rows.
    type("灯");
    // A typed 灯 is waiting when 开关 is chosen in the tree; the waiting search must not override the
    // category.
    const auto found = picker->categoryTree()->findItems("开关", Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    picker->categoryTree()->setCurrentItem(found.first());
    // The click as the tree reports it, before the waiting search could run.
    emit picker->categoryTree()->itemClicked(found.first(), 0);
    searches.clear();
    QCoreApplication::processEvents();
    // After the click no waiting search runs, the edit is empty and only the 开关 rows remain.
    QCOMPARE(searches.size(), 0);
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(names(), QStringList{"单开开关"});
}

void TestProductPicker::emptyGridWarnsAndStaysOpen()
{
    FakeDocument document(m_db->db(), "CG001", PriceColumn::Purchase);
    ProductPicker *picker = pickerFor(&document);
    // A search that matches nothing leaves the grid empty, so 选择 has nothing to choose.
    picker->frame()->searchEdit()->setText("没有这种货");
    QCOMPARE(picker->frame()->grid()->rowCount(), 0);
    picker->frame()->chooseButton()->click();
    QCOMPARE(m_dialogs->shown.size(), 1);
    QCOMPARE(m_dialogs->shown.first().caption, QString("警告"));
    QCOMPARE(m_dialogs->shown.first().icon, Dialogs::Icon::Warning);
    QCOMPARE(m_dialogs->lastText(), QString("没有商品可选择！"));
    // No line is added: cgglc keeps only its two lines from init.
    QCOMPARE(m_db->count("cgglc"), 2);
    QVERIFY(m_host->find(ProductPicker::Kind));
}

void TestProductPicker::addedProductCanBeChosen()
{
    FakeDocument document(m_db->db(), "CG001", PriceColumn::Purchase);
    ProductPicker *picker = pickerFor(&document);
    QWidget *owner = nullptr;
    // The handler stands in for the add-product dialog; it inserts 壁灯 at 8 and returns true to
    // report that a product was added.
    picker->setAddHandler([&](QWidget *parent) {
        owner = parent;
        m_db->exec("insert into sp (lb, txm, ppgg, dw, jj) values ('灯具', 'ZZ1', '壁灯', '个', 8)");
        return true;
    });
    picker->frame()->searchEdit()->setText("开关");
    picker->findChild<QPushButton *>("xin")->click();
    // The add handler is parented to the picker's top window.
    QCOMPARE(owner, picker->window());
    QVERIFY(picker->frame()->searchEdit()->text().isEmpty());
    // After an add the search is cleared and all products are reloaded: three from init plus 壁灯.
    QCOMPARE(picker->frame()->grid()->rowCount(), 4);
    // 壁灯 (bi) sorts first, so Return in the grid chooses it; 30 plus 8 makes 38.
    QTest::keyClick(picker->frame()->grid(), Qt::Key_Return);
    QCOMPARE(m_db->scalar("select ppgg from cgglc where dh = 'CG001' order by id desc").toString(), QString("壁灯"));
    QCOMPARE(document.hjje, QString("38"));
}

void TestProductPicker::modalPicker_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "";
    QTest::newRow("Enter in the grid") << int(Qt::Key_Return) << "台灯";
}

void TestProductPicker::modalPicker()
{
    QFETCH(int, key);
    QFETCH(QString, chosen);
    QWidget owner;
    // The chooser is a modal dialog with its own object name and title; its grid shows kcjg and no
    // jj column.
    ProductChooser chooser(m_db->db(), "选择零件", &owner);
    QCOMPARE(chooser.objectName(), QString("Fsp3"));
    QCOMPARE(chooser.windowTitle(), QString("选择零件"));
    PickerGrid *grid = chooser.picker()->frame()->grid();
    QCOMPARE(grid->columnOf("jj"), -1);
    QVERIFY(grid->columnOf("kcjg") >= 0);
    chooser.open();
    // Row 1 in pinyin order is 台灯, product X9, which was added without stock, so kcsl is zero.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key(key));
    QVERIFY(!chooser.isVisible());
    // Esc rejects and leaves no product chosen; Return in the grid accepts and keeps the current
    // row's product.
    QCOMPARE(chooser.result(), chosen.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(chooser.chosenProduct().has_value(), !chosen.isEmpty());
    if (!chosen.isEmpty()) {
        QCOMPARE(chooser.chosenProduct()->ppgg, chosen);
        QCOMPARE(chooser.chosenProduct()->txm, QString("X9"));
        QVERIFY(chooser.chosenProduct()->kcsl.isZero());
    }
}

// QTEST_MAIN creates the application object that the widgets here need.
QTEST_MAIN(TestProductPicker)
#include "tst_product_picker.moc"
