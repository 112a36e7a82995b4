// The product store, the product form and the product list with its tree, query, codes and printout.
#include "category_click.h"
#include "common/app_context.h"
#include "common/lists/query_dialog.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "assistive_text.h"
#include "grid_clicks.h"
#include "masterdata/category_tree.h"
#include "masterdata/product_chooser.h"
#include "masterdata/product_form.h"
#include "masterdata/product_list.h"
#include "masterdata/product_picker.h"
#include "masterdata/product_editing.h"
#include "cursor_during_writes.h"
#include "modal_pick.h"
#include "other_program.h"
#include "printed_rows.h"
#include "scripted_dialogs.h"
#include "shell/main_window.h"
#include "shell/menu_wiring.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Field = ProductStore::Field;

class TestProducts : public QObject {
    Q_OBJECT
private slots:
    void codeFollowsTypedName_data();
    void codeFollowsTypedName();
    void identityIsTheTriple();
    void refusalsLeaveTableUnchanged_data();
    void refusalsLeaveTableUnchanged();
    void savedNumbersAndStockValue();
    void loadedNegativeStockKeepsFiltering();
    void modifyKeepsStockValueUnlessStockChanged_data();
    void modifyKeepsStockValueUnlessStockChanged();
    void figuresOfFourDecimalsStayUnlessChanged_data();
    void figuresOfFourDecimalsStayUnlessChanged();
    void storedFigureBeyondMoneyIsShownAsStored();
    void stockPastTypingLimitsSavesAsLoaded_data();
    void stockPastTypingLimitsSavesAsLoaded();
    void categoryAndUnitFromTheirLists();
    void categoryAndUnitOnlyAsChosen();
    void listLayoutAndTree();
    void listInChineseOrder();
    void batchCodesOnShownRowsOnly();
    void batchCodesRefusedOnClosedList();
    void queryNameAndNegativeStock();
    void printOneCategory();
    void deleteAsksAndCounts();
    void aProductGoneElsewhereLeavesNoRowCurrent();
    void addFromListShowsProductAndCategory();
    void addedProductShowsAtOnceWithoutReadingOn();
    void everyProductOnceAfterAddOrChange_data();
    void everyProductOnceAfterAddOrChange();
    void menuAndPickerAdd();
};

namespace {

void addProducts(const TestDatabase &t)
{
    t.exec("INSERT INTO lb (lb) VALUES ('吸顶灯'), ('台灯'), ('开关')");
    t.exec("INSERT INTO dw (dw) VALUES ('个'), ('套')");
    t.exec("INSERT INTO sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje, slt, jet) VALUES "
           "('吸顶灯', 'X1', '圆形吸顶灯', '个', 50, 80, 99.5, 3, 3.33, 10, 0, 0),"
           "('吸顶灯', 'X2', '方形吸顶灯', '套', 60, 90, 120, -2, 60, -120, 0, 0),"
           "('台灯', 'T1', '护眼台灯', '个', 20, 35, 45, 0, 20, 0, 0, 0),"
           "('开关', 'K1', '单开开关', '个', 2, 3, 5, -5, 2, -10, 0, 0)");
}

// The shop of addProducts with its product list open and the dialogs scripted.
struct Stocked {
    TestDatabase t;
    Stocked() { addProducts(t); }
};
struct ListFixture : Stocked {
    ScriptedDialogs dialogs;
    ListWindow list{ProductList::spec(), t.db()};
};
// The form modifying the first product, once `change` was made to it.
struct ModifyingFirst : Stocked {
    ScriptedDialogs dialogs;
    ProductForm form{t.db()};
    explicit ModifyingFirst(const QString &change)
    {
        t.exec(change);
        if (!form.startModify(1))
            qFatal("the first product did not open");
    }
};

ProductStore::Texts product(const QString &lb, const QString &ppgg, const QString &txm, const QString &dw)
{
    ProductStore::Texts t = ProductStore::blank();
    t[Field::Lb] = lb;
    t[Field::Ppgg] = ppgg;
    t[Field::Txm] = txm;
    t[Field::Dw] = dw;
    return t;
}

// The category or unit as the clerk chooses it from its list.
void chooseFromList(ProductForm &form, Field field, const QString &name)
{
    pickInNextModal(name);
    field == Field::Lb ? form.chooseCategory() : form.chooseUnit();
    // The keyboard comes back to the form, as when the list closes on screen.
    if (form.isVisible()) {
        form.activateWindow();
        QTRY_VERIFY(form.isActiveWindow());
    }
}

// Shows the form and fills every field in tab order, as a user would: a
// blank category or unit is left unchosen.
void showFilled(ProductForm &form, const ProductStore::Texts &texts)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (int f = 0; f < ProductStore::FieldCount; ++f) {
        if (f != Field::Lb && f != Field::Dw)
            form.edit(Field(f))->setText(texts[f]);
        else if (!texts[f].trimmed().isEmpty())
            chooseFromList(form, Field(f), texts[f].trimmed());
    }
}

QStringList column(ListWindow &list, const QString &field)
{
    return columnTexts(list.grid()->model(), list.grid()->columnOf(field));
}

} // namespace

void TestProducts::codeFollowsTypedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("灯具") << "灯具" << QStringList{"D", "DJ"};
    QTest::newRow("LED灯") << "LED灯" << QStringList{"L", "LE", "LED", "LEDD"};
    QTest::newRow("长臂台灯") << "长臂台灯" << QStringList{"C", "CB", "CBT", "CBTD"};
}

void TestProducts::codeFollowsTypedName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, codes);
    TestDatabase t;
    ProductForm form(t.db());
    QLineEdit *code = form.edit(Field::Txm);
    QStringList seen;
    for (QChar c : name) {
        // Typed one key at a time, as an input method delivers Chinese.
        QTest::sendKeyEvent(QTest::Press, form.edit(Field::Ppgg), Qt::Key_unknown, QString(c), Qt::NoModifier);
        seen << code->text();
    }
    QCOMPARE(seen, codes);
    // A hand-typed code lasts until the name changes again.
    code->setText("MY");
    QTest::keyClick(form.edit(Field::Ppgg), Qt::Key_Backspace);
    QCOMPARE(code->text(), codes[codes.size() - 2]);
}

void TestProducts::identityIsTheTriple()
{
    TestDatabase t;
    t.exec("INSERT INTO lb (lb) VALUES ('台灯')");
    t.exec("INSERT INTO dw (dw) VALUES ('个'), ('箱')");
    ScriptedDialogs dialogs;
    ProductEditing products(t.db());
    QVERIFY(products.add(product("吸顶灯", "灯具", "DJ", "个")).done());
    // The same name and code in another unit is another product.
    QVERIFY(products.add(product("吸顶灯", "灯具", "DJ", "套")).done());
    QCOMPARE(t.count("sp"), 2);

    ProductForm form(t.db());
    showFilled(form, product("台灯", " 灯具  ", "DJ ", " 个"));
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QString("警告"));
    QCOMPARE(dialogs.shown[0].text, QString("商品不可重复！"));
    QCOMPARE(QApplication::focusWidget(), form.edit(Field::Txm));
    QCOMPARE(t.count("sp"), 2);
    // A new one is added and the form stays filled for the next; saving it again is a duplicate.
    chooseFromList(form, Field::Dw, "箱");
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(t.count("sp"), 3);
    QCOMPARE(t.scalar("SELECT ppgg || '|' || txm || '|' || dw FROM sp WHERE id = 3").toString(),
             QString("灯具|DJ|箱"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.edit(Field::Ppgg)->text(), QString(" 灯具  "));
    QCOMPARE(QApplication::focusWidget(), form.edit(Field::Ppgg));
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(dialogs.lastText(), QString("商品不可重复！"));
    QCOMPARE(t.count("sp"), 3);
}

void TestProducts::refusalsLeaveTableUnchanged_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("category") << int(Field::Lb) << "  " << "类别不可为空！";
    QTest::newRow("name") << int(Field::Ppgg) << "" << "商品名称不可为空！";
    QTest::newRow("code") << int(Field::Txm) << " " << "商品编码不可为空！";
    QTest::newRow("unit") << int(Field::Dw) << "" << "计量单位不可为空！";
    QTest::newRow("lone point") << int(Field::Jj) << "." << "采购单价必须是数字！";
    QTest::newRow("pasted words") << int(Field::Kcjg) << "十块" << "库存单价必须是数字！";
    QTest::newRow("two points") << int(Field::Jet) << "1.2.3" << "金额提成必须是数字！";
}

void TestProducts::refusalsLeaveTableUnchanged()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestDatabase t;
    addProducts(t);
    ScriptedDialogs dialogs;
    ProductForm form(t.db());
    ProductStore::Texts texts = product("台灯", "落地灯", "LDD", "个");
    texts[Field::Kcsl] = "4";
    // Category and unit come from their lists only: left unchosen. Any
    // other field is set as pasted, past the typing filter.
    const bool listed = field == Field::Lb || field == Field::Dw;
    if (listed)
        texts[field] = text;
    showFilled(form, texts);
    if (!listed)
        form.edit(Field(field))->setText(text);
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QString("提示"));
    QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::Information);
    QCOMPARE(dialogs.shown[0].text, message);
    QCOMPARE(QApplication::focusWidget(), form.edit(Field(field)));
    QCOMPARE(t.count("sp"), 4);
    // The store refuses the same without the form.
    texts[field] = text;
    const ProductStore::Result r = ProductEditing(t.db()).modify(3, texts, *ProductStore(t.db()).read(3));
    QVERIFY(!r.done());
    QCOMPARE(r.refusal->text, message);
    QCOMPARE(t.scalar("SELECT ppgg FROM sp WHERE id = 3").toString(), QString("护眼台灯"));
}

void TestProducts::savedNumbersAndStockValue()
{
    TestDatabase t;
    t.exec("INSERT INTO lb (lb) VALUES ('台灯')");
    t.exec("INSERT INTO dw (dw) VALUES ('个'), ('套')");
    ScriptedDialogs dialogs;
    ProductForm form(t.db());
    QCOMPARE(form.windowTitle(), QString("新增商品资料"));
    for (int f = Field::Jj; f <= Field::Kcjg; ++f)
        QCOMPARE(form.edit(Field(f))->text(), QString("0"));
    // Typing keeps digits and one point; an emptied number reads 0 at once.
    QLineEdit *price = form.edit(Field::Xjpf);
    price->selectAll();
    QTest::keyClicks(price, "-3.1a4.159");
    QCOMPARE(price->text(), QString("3.14159"));
    form.edit(Field::Jj)->clear();
    QCOMPARE(form.edit(Field::Jj)->text(), QString("0"));
    chooseFromList(form, Field::Lb, "台灯");
    form.edit(Field::Ppgg)->setText("  护眼台灯");
    chooseFromList(form, Field::Dw, "个");
    form.edit(Field::Kcsl)->setText("2.5");
    form.edit(Field::Kcjg)->setText("3.34");
    form.edit(Field::Ms)->setText(" LED ");
    child<QPushButton>(&form, "BitBtn1")->click();
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(price->text(), QString("3.14"));
    QCOMPARE(form.edit(Field::Kcsl)->text(), QString("2.5"));
    QCOMPARE(t.scalar("SELECT lb || '|' || ppgg || '|' || txm || '|' || ms || '|' || xjpf || '|' || kcje FROM sp")
                 .toString(),
             QString("台灯|护眼台灯|HYTD|LED|3.14|8.35"));
    // No stock: no stock value.
    chooseFromList(form, Field::Dw, "套");
    form.edit(Field::Kcsl)->setText("0");
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(t.scalar("SELECT kcje FROM sp WHERE dw = '套'").toDouble(), 0.0);
}

void TestProducts::loadedNegativeStockKeepsFiltering()
{
    TestDatabase t;
    t.exec("INSERT INTO sp (lb, txm, ppgg, dw, jj, kcsl, kcjg, kcje) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
           {"吊灯", "DD", "吊灯", "个", 10, -3, 2, -6});
    ProductForm form(t.db());
    QVERIFY(form.startModify(1));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit *stock = form.edit(Field::Kcsl);
    QCOMPARE(stock->text(), QString("-3"));
    stock->setFocus();
    stock->end(false);
    // The loaded sign stays; letters and a second minus are still dropped.
    QTest::keyClicks(stock, "ab-5.x2");
    QCOMPARE(stock->text(), QString("-35.2"));
    // A field loaded without a sign takes no minus.
    QLineEdit *price = form.edit(Field::Jj);
    price->setFocus();
    price->end(false);
    QTest::keyClicks(price, "-1");
    QCOMPARE(price->text(), QString("101"));
}

void TestProducts::modifyKeepsStockValueUnlessStockChanged_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("kcje");
    QTest::newRow("remark only") << int(Field::Bz) << "新备注" << 10.0;
    QTest::newRow("price only") << int(Field::Xjls) << "88" << 10.0;
    QTest::newRow("stock quantity") << int(Field::Kcsl) << "4" << 13.32;
    QTest::newRow("unit cost") << int(Field::Kcjg) << "3.34" << 10.02;
    // Cut to two decimals it is the stored cost again.
    QTest::newRow("same unit cost") << int(Field::Kcjg) << "3.3333" << 10.0;
}

void TestProducts::modifyKeepsStockValueUnlessStockChanged()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(double, kcje);
    // A code that differs from the name's initials.
    ModifyingFirst m("UPDATE sp SET txm = 'OWN-1' WHERE id = 1");
    auto [t, dialogs, form] = std::tie(m.t, m.dialogs, m.form);
    QCOMPARE(form.windowTitle(), QString("修改商品资料"));
    QCOMPARE(form.edit(Field::Txm)->text(), QString("OWN-1"));
    QCOMPARE(form.edit(Field::Kcjg)->text(), QString("3.33"));
    QCOMPARE(form.edit(Field::Xjls)->text(), QString("99.5"));
    QSignalSpy saved(&form, &ProductForm::productSaved);
    form.edit(Field(field))->setText(text);
    child<QPushButton>(&form, "BitBtn1")->click();
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(t.scalar("SELECT kcje FROM sp WHERE id = 1").toDouble(), kcje);
    QCOMPARE(t.scalar("SELECT txm FROM sp WHERE id = 1").toString(), QString("OWN-1"));
    QCOMPARE(t.count("sp"), 4);
}

void TestProducts::figuresOfFourDecimalsStayUnlessChanged_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");   // kcsl kcjg jj kcje after saving
    QTest::newRow("remark only") << int(Field::Bz) << "新备注" << "9.8911 3.3333 50.1234 32.97";
    QTest::newRow("retail price only") << int(Field::Xjls) << "88" << "9.8911 3.3333 50.1234 32.97";
    // The value follows the figure the clerk typed and the one left as posted.
    QTest::newRow("unit cost") << int(Field::Kcjg) << "4" << "9.8911 4.0 50.1234 39.56";
    QTest::newRow("quantity") << int(Field::Kcsl) << "10" << "10.0 3.3333 50.1234 33.33";
    // What the clerk types is cut to two decimals, as ever.
    QTest::newRow("quantity typed with four decimals") << int(Field::Kcsl) << "9.8922"
                                                       << "9.89 3.3333 50.1234 32.97";
    QTest::newRow("purchase price typed with four decimals") << int(Field::Jj) << "50.1299"
                                                             << "9.8911 3.3333 50.13 32.97";
}

// Figures posting left with four decimals (an assembly of coefficient 0.33,
// a moving average) show whole in the form, and saving it stores each figure
// the clerk did not change exactly as it was: no 0.0011 of stock is lost to
// the form's two decimals.
void TestProducts::figuresOfFourDecimalsStayUnlessChanged()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    ModifyingFirst m("UPDATE sp SET kcsl = 9.8911, kcjg = 3.3333, jj = 50.1234, kcje = 32.97 WHERE id = 1");
    auto [t, dialogs, form] = std::tie(m.t, m.dialogs, m.form);
    QCOMPARE(form.edit(Field::Kcsl)->text(), QString("9.8911"));
    QCOMPARE(form.edit(Field::Kcjg)->text(), QString("3.3333"));
    form.edit(Field(field))->setText(text);
    child<QPushButton>(&form, "BitBtn1")->click();
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(t.scalar("SELECT kcsl || ' ' || kcjg || ' ' || jj || ' ' || kcje FROM sp WHERE id = 1").toString(), stored);
}

// The form shows the stored value, not a number of Money's making: saving
// it is refused, and the figure typed in its place is saved.
void TestProducts::storedFigureBeyondMoneyIsShownAsStored()
{
    ModifyingFirst m("UPDATE sp SET kcsl = 1e15 WHERE id = 1");
    auto [t, dialogs, form] = std::tie(m.t, m.dialogs, m.form);
    QCOMPARE(form.edit(Field::Kcsl)->text(), QString("1e+15"));
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(dialogs.texts(), QStringList{"库存数量必须是数字！"});
    QCOMPARE(t.scalar("SELECT kcsl FROM sp WHERE id = 1").toDouble(), 1e15);

    // Zero too is another figure than the stored one, and is written.
    form.edit(Field::Kcsl)->setText("0");
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(t.scalar("SELECT kcsl || ' ' || kcje FROM sp WHERE id = 1").toString(), QString("0.0 0.0"));
}

void TestProducts::stockPastTypingLimitsSavesAsLoaded_data()
{
    QTest::addColumn<QString>("stock");   // kcsl, kcjg, kcje as posting left them
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");   // bz/kcsl kcjg kcje jj after saving
    const QString twoPurchases = "kcsl = 1200000000, kcjg = 3.33, kcje = 3996000000";
    const QString dearStock = "kcsl = 100000, kcjg = 20000, kcje = 2000000000";
    QTest::newRow("quantity past the limit, remark changed")
        << twoPurchases << int(Field::Bz) << "新备注" << "" << "新备注/1200000000.0 3.33 3996000000.0 50.0";
    QTest::newRow("value past the limit, remark changed")
        << dearStock << int(Field::Bz) << "新备注" << "" << "新备注/100000.0 20000.0 2000000000.0 50.0";
    QTest::newRow("value past the limit, price changed")
        << dearStock << int(Field::Jj) << "60" << "" << "/100000.0 20000.0 2000000000.0 60.0";
    // What is typed keeps its limits, and so does the value it gives.
    QTest::newRow("price typed past the limit")
        << dearStock << int(Field::Jj) << "1000000000" << "采购单价不可超过999999999.99！"
        << "/100000.0 20000.0 2000000000.0 50.0";
    QTest::newRow("unit cost typed, giving a value past the limit")
        << twoPurchases << int(Field::Kcjg) << "1" << ProductStore::StockValueTooLargeMessage
        << "/1200000000.0 3.33 3996000000.0 50.0";
    QTest::newRow("unit cost typed, giving a value within it")
        << twoPurchases << int(Field::Kcjg) << "0.5" << "" << "/1200000000.0 0.5 600000000.0 50.0";
}

// A stock that postings took past what the form lets a clerk type (two
// purchases of 600,000,000) is no typing: the product saves with its remark
// or a price changed, its figures stored as they were.
void TestProducts::stockPastTypingLimitsSavesAsLoaded()
{
    QFETCH(QString, stock);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    ModifyingFirst m("UPDATE sp SET " + stock + " WHERE id = 1");
    auto [t, dialogs, form] = std::tie(m.t, m.dialogs, m.form);
    form.edit(Field(field))->setText(text);
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(dialogs.texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
    QCOMPARE(form.result(), int(refusal.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(t.scalar("SELECT ifnull(bz, '') || '/' || kcsl || ' ' || kcjg || ' ' || kcje || ' ' || jj FROM sp WHERE id = 1")
                 .toString(),
             stored);
}

void TestProducts::categoryAndUnitFromTheirLists()
{
    TestDatabase t;
    addProducts(t);
    ScriptedDialogs dialogs;
    ProductForm form(t.db());
    form.show();
    QTRY_VERIFY(form.isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), form.edit(Field::Lb));
    QStringList opened;
    const auto chooseRow = [&](int row) {
        QTimer::singleShot(0, [&, row] {
            QWidget *list = QApplication::activeModalWidget();
            QVERIFY(list);
            opened << list->objectName() + ":" + list->windowTitle();
            auto *grid = child<QTableView>(list, "DBGrid1");
            grid->setCurrentIndex(grid->model()->index(row, 0));
            child<QPushButton>(list, "xuan")->click();
        });
    };
    // Enter in the empty category opens its list.
    chooseRow(1);
    QTest::keyClick(form.edit(Field::Lb), Qt::Key_Return);
    QCOMPARE(form.edit(Field::Lb)->text(), QString("台灯"));
    form.activateWindow();
    QTRY_VERIFY(form.isActiveWindow());
    form.edit(Field::Lb)->setFocus();
    // Filled, Enter moves on.
    QTest::keyClick(form.edit(Field::Lb), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.edit(Field::Ppgg));
    chooseRow(1);
    child<QToolButton>(&form, "SpeedButton2")->click();
    QCOMPARE(form.edit(Field::Dw)->text(), QString("套"));
    chooseRow(0);
    QTest::mouseDClick(form.edit(Field::Dw), Qt::LeftButton);
    QCOMPARE(form.edit(Field::Dw)->text(), QString("个"));
    QCOMPARE(opened, (QStringList{"Flb1:商品类别设置", "Fdw1:计量单位设置", "Fdw1:计量单位设置"}));
    QCOMPARE(child<QToolButton>(&form, "SpeedButton1")->toolTip(), QString("选择商品类别"));
    // Enter in the last field saves; Esc closes.
    form.activateWindow();
    QTRY_VERIFY(form.isActiveWindow());
    form.edit(Field::Ppgg)->setText("台灯");
    form.edit(Field::Bz)->setFocus();
    QTest::keyClick(form.edit(Field::Bz), Qt::Key_Return);
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(t.count("sp"), 5);
    QTest::keyClick(form.edit(Field::Ppgg), Qt::Key_Escape);
    QTRY_VERIFY(!form.isVisible());
}

void TestProducts::categoryAndUnitOnlyAsChosen()
{
    // Their read-only fields show what was chosen from the lists; text an
    // assistive tool writes there is not saved.
    TestDatabase t;
    addProducts(t);
    ScriptedDialogs dialogs;
    ProductForm form(t.db());
    showFilled(form, product("", "落地灯", "LDD", ""));
    QVERIFY(setTextAccessibly(form.edit(Field::Lb), "台灯"));
    QVERIFY(setTextAccessibly(form.edit(Field::Dw), "个"));
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(dialogs.texts(), QStringList{"类别不可为空！"});
    QCOMPARE(t.count("sp"), 4);
    chooseFromList(form, Field::Lb, "台灯");
    chooseFromList(form, Field::Dw, "个");
    QVERIFY(setTextAccessibly(form.edit(Field::Lb), "别的类别"));
    QVERIFY(setTextAccessibly(form.edit(Field::Dw), "箱"));
    child<QPushButton>(&form, "BitBtn1")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(t.scalar("SELECT lb || '|' || dw FROM sp WHERE ppgg = '落地灯'").toString(), QString("台灯|个"));
}

void TestProducts::listLayoutAndTree()
{
    TestDatabase t;
    addProducts(t);
    ListWindow list(ProductList::spec(), t.db());
    QCOMPARE(list.objectName(), QString("Fsp1"));
    QCOMPARE(list.windowTitle(), QString("商品资料"));
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：4"));
    list.resize(list.sizeHint());
    list.show();
    QStringList captions;
    int x = -1;
    for (const char *b : {"SB44", "SB55", "SB66", "SB77", "SB88", "SB99", "SB33", "SB100"}) {
        auto *button = child<QToolButton>(&list, b);
        captions << button->text();
        QVERIFY(button->x() > x);
        x = button->x();
    }
    QCOMPARE(captions, (QStringList{"新增", "修改", "删除", "查询", "打印", "导出", "导入", "关闭"}));
    QStringList titles;
    for (int c = 0; c < list.grid()->model()->columnCount(); ++c)
        titles << list.grid()->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"编码", "商品名称", "单位", "采购单价", "批发单价", "零售单价", "库存数量", "库存单价",
                                  "库存金额", "数量提成", "金额提成", "商品描述", "备注", "类别"}));
    // By name, in pinyin order.
    QCOMPARE(column(list, "ppgg"), (QStringList{"单开开关", "方形吸顶灯", "护眼台灯", "圆形吸顶灯"}));
    QCOMPARE(column(list, "xjls"), (QStringList{"5", "120", "45", "99.5"}));
    QCOMPARE(ProductList::categoryTree(list)->topLevelItem(0)->text(0), QString("全部类别"));
    QCOMPARE(ProductList::categoryTree(list)->categories(), (QStringList{"吸顶灯", "台灯", "开关"}));
    QVERIFY(ProductList::categoryTree(list)->x() < list.grid()->x());
    QStringList popup;
    for (QAction *a : list.popupMenu()->actions())
        popup << a->text();
    QCOMPARE(popup, (QStringList{"删除", "批量生成拼音码"}));
    // A lighting shop's usual code and name are shown whole.
    QFont shopFont("WenQuanYi Micro Hei");   // the program's font (Application::setUp)
    shopFont.setPixelSize(13);
    const QFontMetrics shown(shopFont);
    QVERIFY(list.grid()->columnWidth(0) >= shown.horizontalAdvance("LEDXDDFX48W") + 8);
    QVERIFY(list.grid()->columnWidth(1) >= shown.horizontalAdvance("LED吸顶灯 方形48W 三色调光") + 8);

    clickCategory(list, "吸顶灯");
    QCOMPARE(column(list, "ppgg"), (QStringList{"方形吸顶灯", "圆形吸顶灯"}));
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：2"));
    clickCategory(list, "全部类别");
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：4"));
}

void TestProducts::listInChineseOrder()
{
    TestDatabase t;
    t.exec("INSERT INTO sp (lb, txm, ppgg, dw) VALUES ('吸顶灯', '', '中国红吸顶灯', '个'), ('灯带', '', '灯带', '米'),"
           " ('台灯', '', '长臂台灯', '个'), ('射灯', '', 'LED射灯', '个'), ('灯泡', '', 'led灯泡', '个'),"
           " ('灯笼', '', '重庆灯笼', '个'), ('筒灯', '', 'Φ50筒灯', '个'), ('吸顶灯', '', '厦门吸顶灯', '个')");
    ScriptedDialogs dialogs;
    ListWindow list(ProductList::spec(), t.db());
    list.show();
    // Latin letters first whatever their case, then pinyin (chang, deng, xia, zhong guo, zhong qing),
    // then what has no reading.
    const QStringList ordered{"led灯泡", "LED射灯", "长臂台灯", "灯带", "厦门吸顶灯", "中国红吸顶灯", "重庆灯笼", "Φ50筒灯"};
    QCOMPARE(column(list, "ppgg"), ordered);
    // The batch command gives the codes the clerk types.
    child<QAction>(list.popupMenu(), "N2")->trigger();
    QCOMPARE(column(list, "txm"), (QStringList{"LEDDP", "LEDSD", "CBTD", "DD", "XMXDD", "ZGHXDD", "ZQDL", "PH50TD"}));
    // A filtered list keeps the order.
    QVERIFY(list.runFilter(ProductList::config().query.filterFor({"", "", "灯", "全部"})));
    QCOMPARE(column(list, "ppgg"), ordered);
}

void TestProducts::batchCodesOnShownRowsOnly()
{
    ListFixture f;
    clickCategory(f.list, "吸顶灯");
    // Sorted by code, which the command rewrites: X1 圆形 before X2 方形.
    emit f.list.grid()->horizontalHeader()->sectionClicked(0);
    {
        // Thousands of products take seconds: the cursor waits meanwhile.
        const CursorDuringWrites cursor(f.t.db());
        child<QAction>(f.list.popupMenu(), "N2")->trigger();
        QCOMPARE(cursor.shapes(), QSet<int>{Qt::WaitCursor});
    }
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(f.t.scalar("SELECT group_concat(txm, ',') FROM (SELECT txm FROM sp ORDER BY id)").toString(),
             QString("YXXDD,FXXDD,T1,K1"));
    // Still sorted by code, now the new ones.
    QCOMPARE(column(f.list, "txm"), (QStringList{"FXXDD", "YXXDD"}));
    QCOMPARE(f.list.grid()->sortedColumn(), 0);
    QCOMPARE(child<QLabel>(&f.list, "HJ")->text(), QString("记录数：2"));
}

void TestProducts::batchCodesRefusedOnClosedList()
{
    ListFixture f;
    ListFilter broken;
    broken.add("no_such_column = 1");
    QVERIFY(!f.list.runFilter(broken));
    f.dialogs.clear();
    child<QAction>(f.list.popupMenu(), "N2")->trigger();
    QCOMPARE(f.dialogs.texts(), QStringList{"数据表未打开，请先查询！"});
    QCOMPARE(f.dialogs.shown[0].caption, QString("警告"));
    QCOMPARE(f.t.scalar("SELECT txm FROM sp WHERE id = 1").toString(), QString("X1"));
}

void TestProducts::queryNameAndNegativeStock()
{
    TestDatabase t;
    addProducts(t);
    t.exec("INSERT INTO sp (lb, txm, ppgg, dw, kcsl) VALUES ('台灯', '5%', '坏灯50%', '个', -1)");
    ScriptedDialogs dialogs;
    ListWindow list(ProductList::spec(), t.db());
    list.show();
    child<QToolButton>(&list, "SB77")->click();
    auto *query = list.findChild<QueryDialog *>("Fcxsp1");
    QVERIFY(query);
    QTRY_VERIFY(query->isActiveWindow());
    QCOMPARE(query->windowTitle(), QString("按条件查询"));
    auto *stock = child<QComboBox>(query, "ComboBox1");
    QStringList items;
    for (int i = 0; i < stock->count(); ++i)
        items << stock->itemText(i);
    QCOMPARE(items, (QStringList{"全部", "库存＞0", "库存＝0", "库存＜0"}));
    QCOMPARE(stock->currentIndex(), 0);
    child<QLineEdit>(query, "Edit3")->setText("灯");
    QTest::keyClick(child<QLineEdit>(query, "Edit3"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), stock);
    stock->setCurrentIndex(3);
    QTest::keyClick(stock, Qt::Key_Return);
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(column(list, "ppgg"), (QStringList{"方形吸顶灯", "坏灯50%"}));
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：2"));
    QTRY_VERIFY(!list.findChild<QueryDialog *>("Fcxsp1"));

    // Bound, the texts keep their LIKE meaning: a quote is a quote, % and _ match anything.
    QueryFormSetup setup = ProductList::config().query;
    QVERIFY(list.runFilter(setup.filterFor({"", "", "形%灯", "全部"})));
    QCOMPARE(column(list, "ppgg"), (QStringList{"方形吸顶灯", "圆形吸顶灯"}));
    QVERIFY(list.runFilter(setup.filterFor({"", "", "护_台", "全部"})));
    QCOMPARE(column(list, "ppgg"), QStringList{"护眼台灯"});
    QVERIFY(list.runFilter(setup.filterFor({"'", "", "", "全部"})));
    QCOMPARE(column(list, "ppgg"), QStringList{});
    QVERIFY(list.runFilter(setup.filterFor({"", "", "", "库存＝0"})));
    QCOMPARE(column(list, "ppgg"), QStringList{"护眼台灯"});
}

void TestProducts::printOneCategory()
{
    ListFixture f;
    f.t.exec("UPDATE danwei SET mcdy = '古镇灯饰城'");
    clickCategory(f.list, "吸顶灯");
    child<QToolButton>(&f.list, "SB88")->click();
    QCOMPARE(f.dialogs.previews.size(), 1);
    const Report &report = f.dialogs.previews[0];
    QStringList titles;
    for (const ReportItem &item : report.title.items)
        titles << item.text;
    QVERIFY(titles.contains("古镇灯饰城商品资料表"));
    QStringList headings;
    for (const ReportItem &item : report.columnHeader.items)
        headings << item.text;
    QCOMPARE(headings, (QStringList{"类别", "编码", "商品名称", "单位", "批发单价", "零售单价"}));
    QCOMPARE(printedRows(report).size(), 2);
    QCOMPARE(printedRows(report)[0].value("ppgg").toString(), QString("方形吸顶灯"));
    QCOMPARE(printedRows(report)[0].value("lb").toString(), QString("吸顶灯"));
    QCOMPARE(printedRows(report)[1].value("xjls").toString(), QString("99.5"));
    QVERIFY(!printedRows(report)[0].contains("jj"));
    QCOMPARE(report.orientation, QPageLayout::Portrait);
    QCOMPARE(report.pageSizeMm, QSizeF(210, 297));
}

void TestProducts::deleteAsksAndCounts()
{
    ListFixture f;
    clickCategory(f.list, "台灯");
    f.dialogs.answers << true;
    child<QToolButton>(&f.list, "SB66")->click();
    QCOMPARE(f.dialogs.shown[0].caption, QString("提示"));
    QCOMPARE(f.dialogs.shown[0].text, QString("确定要删除此商品么？\n\n一旦删除，对应的库存资料也会删除"));
    QCOMPARE(f.t.count("sp"), 3);
    QCOMPARE(child<QLabel>(&f.list, "HJ")->text(), QString("记录数：0"));
    f.dialogs.clear();
    child<QToolButton>(&f.list, "SB55")->click();
    child<QToolButton>(&f.list, "SB66")->click();
    QCOMPARE(f.dialogs.texts(), (QStringList{"没有商品可修改！", "没有商品可删除！"}));
}

// Another program deletes the current product; scrolling, the list reads
// again: no other product takes its place, so 删除 and 修改 have none to act on.
void TestProducts::aProductGoneElsewhereLeavesNoRowCurrent()
{
    ListFixture f;
    f.list.grid()->rows()->setPageSize(2);
    f.list.runFilter({});
    QCOMPARE(f.list.grid()->rowCount(), 2);
    const QString gone = f.list.currentRecord()->value("txm").toString();
    QVERIFY(anotherProgramRuns(f.t.path(), qPrintable("DELETE FROM sp WHERE txm = '" + gone + "'")));
    f.list.grid()->rows()->fetchMore();
    QCOMPARE(column(f.list, "txm").size(), 3);
    QVERIFY(!column(f.list, "txm").contains(gone));
    QVERIFY(!f.list.currentRecord());
    child<QToolButton>(&f.list, "SB66")->click();
    child<QToolButton>(&f.list, "SB55")->click();
    QCOMPARE(f.dialogs.texts(), (QStringList{"没有商品可删除！", "没有商品可修改！"}));
    QCOMPARE(f.t.count("sp"), 3);
}

void TestProducts::addFromListShowsProductAndCategory()
{
    ListFixture f;
    f.list.show();
    child<QToolButton>(&f.list, "SB44")->click();
    auto *form = f.list.findChild<ProductForm *>("Ftjsp1");
    QVERIFY(form);
    QTRY_VERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QString("新增商品资料"));
    // A category added meanwhile (from the form's category list) joins the tree when the form closes.
    f.t.exec("INSERT INTO lb (lb) VALUES ('筒灯')");
    chooseFromList(*form, Field::Lb, "筒灯");
    form->edit(Field::Ppgg)->setText("筒灯");
    chooseFromList(*form, Field::Dw, "个");
    child<QPushButton>(form, "BitBtn1")->click();
    QVERIFY(f.dialogs.shown.isEmpty());
    // The new product is listed in its place by name, and marked.
    QVERIFY(column(f.list, "ppgg").contains(QString("筒灯")));
    QCOMPARE(f.list.currentRecord()->value("ppgg").toString(), QString("筒灯"));
    child<QPushButton>(form, "BitBtn2")->click();
    QTRY_VERIFY(!f.list.findChild<ProductForm *>("Ftjsp1"));
    QCOMPARE(ProductList::categoryTree(f.list)->categories().last(), QString("筒灯"));

    // 修改 by double click opens the current row.
    f.list.grid()->setCurrentIndex(f.list.grid()->model()->index(2, 0));
    doubleClickRow(f.list.grid(), 2);
    form = f.list.findChild<ProductForm *>("Ftjsp1");
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("修改商品资料"));
    QCOMPARE(form->edit(Field::Ppgg)->text(), QString("护眼台灯"));
    form->edit(Field::Xjls)->setText("50");
    child<QPushButton>(form, "BitBtn1")->click();
    QCOMPARE(column(f.list, "xjls")[2], QString("50"));
}

void TestProducts::addedProductShowsAtOnceWithoutReadingOn()
{
    // More products than a page, the new one sorting last by name.
    TestDatabase t;
    addProducts(t);
    for (int i = 0; i < 30; ++i)
        t.exec("INSERT INTO sp (lb, txm, ppgg, dw) VALUES ('台灯', ?, ?, '个')",
               {QString("A%1").arg(i), QString("台灯%1").arg(i, 2, 10, QChar('0'))});
    ScriptedDialogs dialogs;
    ListSpec spec = ProductList::spec();
    spec.pageSize = 5;
    // Not shown: a grid on screen reads on until its viewport is full.
    ListWindow list(spec, t.db());
    RowsModel *rows = list.grid()->rows();
    QCOMPARE(rows->rowCount(), 5);
    child<QToolButton>(&list, "SB44")->click();
    auto *form = list.findChild<ProductForm *>("Ftjsp1");
    QVERIFY(form);
    chooseFromList(*form, Field::Lb, "开关");
    form->edit(Field::Ppgg)->setText("座灯");
    chooseFromList(*form, Field::Dw, "个");
    child<QPushButton>(form, "BitBtn1")->click();
    QVERIFY(dialogs.shown.isEmpty());
    // The saved row is shown after the rows read, not read on to in its
    // place by name (the last), and is current.
    QCOMPARE(list.grid()->currentRow(), 5);
    QCOMPARE(list.currentRecord()->value("ppgg").toString(), QString("座灯"));
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：35"));
    // Reading on, the pages follow it and do not show it twice.
    while (rows->canFetchMore())
        rows->fetchMore();
    const QStringList names = column(list, "ppgg");
    QCOMPARE(names.size(), 35);
    QCOMPARE(names.count("座灯"), 1);
    QCOMPARE(names.indexOf("座灯"), 5);
    // A second product while the form stays open: after the first.
    form->edit(Field::Ppgg)->setText("壁灯");
    child<QPushButton>(form, "BitBtn1")->click();
    QCOMPARE(column(list, "ppgg").last(), QString("壁灯"));
    QCOMPARE(list.currentRecord()->value("ppgg").toString(), QString("壁灯"));
    child<QPushButton>(form, "BitBtn2")->click();
}

void TestProducts::everyProductOnceAfterAddOrChange_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("a new product sorting first") << true << "阿新灯" << "AXD";
    QTest::newRow("a shown product renamed to sort last") << false << "做灯0003" << "ZD0003";
}

// More products than the list reads at first: after 新增 or 修改 from the
// list, scrolling to the end shows each product once and the count agrees.
void TestProducts::everyProductOnceAfterAddOrChange()
{
    QFETCH(bool, adding);
    QFETCH(QString, name);
    QFETCH(QString, code);
    TestDatabase t;
    t.exec("INSERT INTO lb (lb) VALUES ('吸顶灯')");
    t.exec("INSERT INTO dw (dw) VALUES ('个')");
    t.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1299) "
           "INSERT INTO sp (lb, txm, ppgg, dw) SELECT '吸顶灯', printf('P%04d', i), printf('灯%04d', i), '个' FROM n");
    ScriptedDialogs dialogs;
    ListWindow list(ProductList::spec(), t.db());
    RowsModel *rows = list.grid()->rows();
    QCOMPARE(rows->rowCount(), RowsModel::DefaultPageSize);
    if (adding) {
        child<QToolButton>(&list, "SB44")->click();
    } else {
        list.grid()->selectRow(3);
        child<QToolButton>(&list, "SB55")->click();
    }
    auto *form = list.findChild<ProductForm *>("Ftjsp1");
    QVERIFY(form);
    chooseFromList(*form, Field::Lb, "吸顶灯");
    form->edit(Field::Ppgg)->setText(name);
    form->edit(Field::Txm)->setText(code);
    chooseFromList(*form, Field::Dw, "个");
    child<QPushButton>(form, "BitBtn1")->click();
    QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('|')));
    if (form->isVisible())
        child<QPushButton>(form, "BitBtn2")->click();
    while (rows->canFetchMore())
        rows->fetchMore();
    const QStringList codes = column(list, "txm");
    const int products = adding ? 1301 : 1300;
    QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()).size(), codes.size());
    QCOMPARE(codes.size(), products);
    QVERIFY(codes.contains(code));
    QVERIFY(codes.contains("P0202"));
    QCOMPARE(child<QLabel>(&list, "HJ")->text(), QString("记录数：%1").arg(products));
}

void TestProducts::menuAndPickerAdd()
{
    TestDatabase t;
    addProducts(t);
    ScriptedDialogs dialogs;
    MainWindow main("店");
    AppContext context{t.db(), Session("系统管理员", {}), main.host(), &main};
    wireMenus(main, context);
    main.show();
    main.action("N201")->trigger();
    main.action("N201")->trigger();
    QStringList names;
    for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
        names << sub->widget()->objectName();
    QCOMPARE(names, QStringList{"Fsp1"});

    ProductPicker picker(t.db(), ProductPicker::Columns::WithPrices, &main);
    picker.show();
    QString seen;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<ProductForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        seen = form->windowTitle();
        chooseFromList(*form, Field::Lb, "台灯");
        form->edit(Field::Ppgg)->setText("夹子灯");
        chooseFromList(*form, Field::Dw, "个");
        child<QPushButton>(form, "BitBtn1")->click();
        form->close();
    });
    child<QPushButton>(&picker, "xin")->click();
    QCOMPARE(seen, QString("新增商品资料"));
    QCOMPARE(t.scalar("SELECT txm FROM sp WHERE ppgg = ?", {"夹子灯"}).toString(), QString("JZD"));

    // The modal chooser of assembly and conversion opens the same form.
    ProductChooser chooser(t.db(), "选择整件", &main);
    chooser.show();
    seen.clear();
    QTimer::singleShot(0, [&] {
        if (auto *form = qobject_cast<ProductForm *>(QApplication::activeModalWidget())) {
            seen = form->objectName();
            form->close();
        }
    });
    child<QPushButton>(&chooser, "xin")->click();
    QCOMPARE(seen, QString("Ftjsp1"));
}

QTEST_MAIN(TestProducts)
#include "tst_products.moc"
