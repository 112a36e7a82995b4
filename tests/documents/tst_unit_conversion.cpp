/*
 * Exercises the dialog that moves stock of a product from one unit into another, such as boxes
 * into pieces. It works through the widgets and, for the arithmetic refusals, through
 * UnitConversion::run directly. A StockShop supplies the database, the product rows and a scripted
 * product picker. Opened builds the dialog on a source row and types into its numbered fields: 1–4
 * for the source, 5–7 for the target, 8 for the factor, 9 for the quantity and 10 for the total.
 * Stock is read back as 'kcsl kcje'. Where a conversion must fail, a database snapshot taken
 * before is compared with one taken after, so any partial write shows.
 */
#include "assistive_text.h"
#include "database_snapshot.h"
#include "common/database/stored_figure.h"
#include "documents/conversion_dialog.h"
#include "stock_dialog_fixture.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Bulbs counted in boxes (5 at 120.00) and in pieces (10 at 10.00).
struct BulbShop : StockShop {
    // Row ids of the two rows. Both share code DP and name 灯泡 and differ only in unit, so typing
    // DP alone matches neither (see keysAndPicker).
    qint64 boxes, pieces;
    BulbShop()
    {
        boxes = product("DP", "灯泡", "箱", "5", "120");
        pieces = product("DP", "灯泡", "个", "10", "10");
    }
};

struct Opened {
    ConversionDialog dialog;
    Opened(StockShop &shop, qint64 source) : dialog(shop.context, shop.row(source), nullptr)
    {
        // Pickers the dialog opens answer from shop.picks and record their captions in
        // shop.pickerCaptions.
        dialog.setChooser(shop.chooser());
    }
    // Numbers match the form's EditN names, e.g. 8 is Edit8, the factor.
    QLineEdit *edit(int n) { return dialog.field(n); }
    // Selects all first, so the text replaces the field's content; factor and quantity start at 0.
    void type(int n, const QString &text)
    {
        edit(n)->selectAll();
        QTest::keyClicks(edit(n), text);
    }
    // BitBtn1 starts the conversion.
    void convert() { child<QPushButton>(&dialog, "BitBtn1")->click(); }
};

} // namespace

class TestUnitConversion : public QObject {
    Q_OBJECT
private slots:
    void convert_data();
    void convert();
    void targetMatchedAsPostingsMatch_data();
    void targetMatchedAsPostingsMatch();
    void readOnlyFieldsOnlyShow();
    void checks_data();
    void checks();
    void failureMidwayWritesNothing();
    void totalNotArrivingWholeWritesNothing_data();
    void totalNotArrivingWholeWritesNothing();
    void resultBeyondTheRangeWritesNothing_data();
    void resultBeyondTheRangeWritesNothing();
    void keysAndPicker();
};

// The boxes (5 at 120.00) lose 'quantity' and the pieces (10 at 10.00) gain factor × quantity,
// each side revalued at its unchanged cost. For example, 12 × 2 = 24; boxes 5 − 2 = 3 worth
// 360.00, pieces 10 + 24 = 34 worth 340.00.
void TestUnitConversion::convert_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("total");     // Edit10
    QTest::addColumn<QString>("source");    // kcsl kcje
    QTest::addColumn<QString>("target");
    QTest::newRow("boxes to pieces") << "12" << "2" << "24.00" << "3 360.00" << "34 340.00";
    QTest::newRow("half a piece") << "0.5" << "3" << "1.50" << "2 240.00" << "11.5 115.00";
    // More boxes than stocked may be converted: 5 − 7 = −2, worth −240.00.
    QTest::newRow("more than in stock") << "12" << "7" << "84.00" << "-2 -240.00" << "94 940.00";
    // 1.005 × 1 shows and posts as 1.01, giving 11.01 pieces worth 110.10.
    QTest::newRow("decimals cut") << "1.005" << "1" << "1.01" << "4 480.00" << "11.01 110.10";
}

void TestUnitConversion::convert()
{
    QFETCH(QString, factor);
    QFETCH(QString, quantity);
    QFETCH(QString, total);
    QFETCH(QString, source);
    QFETCH(QString, target);
    BulbShop shop;
    Opened o(shop, shop.boxes);
    QCOMPARE(o.dialog.objectName(), QString("Fxgkcfx2"));
    QCOMPARE(o.dialog.windowTitle(), QString("同一商品不同单位换算"));
    QCOMPARE(o.dialog.size(), QSize(492, 303));
    QCOMPARE(child<QPushButton>(&o.dialog, "BitBtn2")->accessibleName(), QString("取消"));
    // Source fields come from the row: code, name, unit and stock.
    QCOMPARE((QStringList{o.edit(1)->text(), o.edit(2)->text(), o.edit(3)->text(), o.edit(4)->text()}),
             (QStringList{"DP", "灯泡", "箱", "5"}));
    QCOMPARE((QStringList{o.edit(8)->text(), o.edit(9)->text(), o.edit(10)->text()}),
             (QStringList{"0", "0", "0"}));
    // Queued before the click; the picker hands out this id.
    shop.picks << shop.pieces;
    child<QToolButton>(&o.dialog, "SpeedButton1")->click();
    QCOMPARE(shop.pickerCaptions, QStringList{"选择商品"});
    QCOMPARE((QStringList{o.edit(5)->text(), o.edit(6)->text(), o.edit(7)->text()}),
             (QStringList{"DP", "灯泡", "个"}));
    o.type(8, factor);
    o.type(9, quantity);
    o.convert();
    QCOMPARE(o.edit(10)->text(), total);
    QVERIFY2(shop.dialogs.shown.isEmpty(), qPrintable(shop.dialogs.lastText()));
    QCOMPARE(o.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(shop.figures(shop.boxes), source);
    QCOMPARE(shop.figures(shop.pieces), target);
    // The source's unit cost is untouched; only its quantity and value move.
    QCOMPARE(shop.row(shop.boxes).kcjg.toString2(), QString("120.00"));
    // No new row: the target was found, not made.
    QCOMPARE(shop.t.count("sp"), 2);
}

// code is the pieces row's code; typed is what the user enters. 'dp' still matches 'DP'; a row
// with no code can only be picked; a target deleted after it was chosen is made anew.
void TestUnitConversion::targetMatchedAsPostingsMatch_data()
{
    QTest::addColumn<QVariant>("code");       // the target row's code
    QTest::addColumn<QString>("typed");       // typed into Edit5, or "" to pick the row
    QTest::addColumn<bool>("created");
    QTest::newRow("letter case") << QVariant("dp") << "DP" << false;
    QTest::newRow("no code, picked") << QVariant() << "" << false;
    QTest::newRow("gone after it was chosen") << QVariant("DP") << "DP" << true;
}

void TestUnitConversion::targetMatchedAsPostingsMatch()
{
    QFETCH(QVariant, code);
    QFETCH(QString, typed);
    QFETCH(bool, created);
    StockShop shop;
    const qint64 boxes = shop.product("DPX", "灯泡", "箱", "5", "120");
    const qint64 pieces = shop.product(code, "灯泡", "个", "10", "10");
    Opened o(shop, boxes);
    if (typed.isEmpty()) {
        shop.picks << pieces;
        // A double-click in the target code opens the picker, which returns the queued pieces row.
        QTest::mouseDClick(o.edit(5), Qt::LeftButton);
    } else {
        o.type(5, typed);
    }
    QCOMPARE(o.edit(6)->text(), QString("灯泡"));
    QCOMPARE(o.edit(7)->text(), QString("个"));
    // Deleting the row after its name and unit were filled means the conversion finds no target
    // when it writes.
    if (created)
        shop.t.exec("delete from sp where id = ?", {pieces});
    o.type(8, "12");
    o.type(9, "2");
    o.convert();
    QVERIFY2(shop.dialogs.shown.isEmpty(), qPrintable(shop.dialogs.lastText()));
    QCOMPARE(shop.figures(boxes), QString("3 360.00"));
    // Two rows either way: boxes plus pieces, or boxes plus the row made in place of the deleted
    // one.
    QCOMPARE(shop.t.count("sp"), 2);
    if (!created) {
        QCOMPARE(shop.figures(pieces), QString("34 340.00"));
        return;
    }
    // A row made by the conversion: category 未知, no cost, no value.
    const qint64 made = shop.t.scalar("select max(id) from sp").toLongLong();
    const ProductRow row = shop.row(made);
    QCOMPARE((QStringList{row.lb, row.txm, row.ppgg, row.dw}), (QStringList{"未知", typed, "灯泡", "个"}));
    // 24 = 12 × 2 pieces, valued at 0.00 because the made row has no cost.
    QCOMPARE(shop.figures(made), QString("24 0.00"));
    QVERIFY(row.kcjg.isZero());
}

void TestUnitConversion::readOnlyFieldsOnlyShow()
{
    // The target is the product chosen and 完成总量 what factor and quantity
    // make; text an assistive tool writes into their read-only fields moves
    // no stock.
    BulbShop shop;
    Opened o(shop, shop.boxes);
    shop.picks << shop.pieces;
    child<QToolButton>(&o.dialog, "SpeedButton1")->click();
    o.type(8, "12");
    o.type(9, "2");
    QVERIFY(setTextAccessibly(o.edit(6), "别的灯泡"));
    QVERIFY(setTextAccessibly(o.edit(7), "只"));
    QVERIFY(setTextAccessibly(o.edit(10), "1000"));
    o.convert();
    QVERIFY2(shop.dialogs.shown.isEmpty(), qPrintable(shop.dialogs.lastText()));
    // The same figures as 'boxes to pieces': the 1000, the other name and the other unit changed
    // nothing.
    QCOMPARE(shop.figures(shop.boxes), QString("3 360.00"));
    QCOMPARE(shop.figures(shop.pieces), QString("34 340.00"));
    QCOMPARE(shop.t.count("sp"), 2);
}

// Source BX in unit Box, DP in 个, TD in Box and XB in box set up the same-unit cases. focus names
// the field that should hold the caret after the message.
void TestUnitConversion::checks_data()
{
    QTest::addColumn<QString>("sourceStock");
    QTest::addColumn<QString>("target");      // code typed into Edit5
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");       // "" when the dialog closes
    // With zero source stock this is the only message, though target, factor and quantity are
    // empty too. So stock is checked first, and the dialog then closes as rejected.
    QTest::newRow("source stock 0") << "0" << "" << "0" << "0" << "当前商品数量为0，不可换算！" << "";
    QTest::newRow("no target") << "5" << "ZZ" << "12" << "2" << "换算商品不可为空！" << "Edit6";
    QTest::newRow("same unit, another product") << "5" << "TD" << "12" << "2" << "计量单位相同，不可转换！" << "Edit3";
    // Units compare without letter case: box against Box is refused the same way, with the caret
    // on the source unit Edit3.
    QTest::newRow("same unit, other letter case") << "5" << "XB" << "12" << "2" << "计量单位相同，不可转换！" << "Edit3";
    QTest::newRow("factor 0") << "5" << "DP" << "0.00" << "2" << "换算基数不可为0！" << "Edit8";
    // A lone '.' reads as quantity 0; this message ends without ！.
    QTest::newRow("quantity '.'") << "5" << "DP" << "12" << "." << "换算数量不可为0" << "Edit9";
}

void TestUnitConversion::checks()
{
    QFETCH(QString, sourceStock);
    QFETCH(QString, target);
    QFETCH(QString, factor);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    StockShop shop;
    const qint64 boxes = shop.product("BX", "灯泡", "Box", qPrintable(sourceStock), "120");
    shop.product("DP", "灯泡", "个", "10", "10");
    shop.product("TD", "台灯", "Box", "1", "30");
    shop.product("XB", "小灯泡", "box", "1", "30");
    Opened o(shop, boxes);
    o.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&o.dialog));
    // The caret starts in the target code, Edit5.
    QCOMPARE(QApplication::focusWidget(), o.edit(5));
    o.type(5, target);
    o.type(8, factor);
    o.type(9, quantity);
    const QString before = databaseSnapshot(shop.t);
    // Enter in the quantity field starts the conversion, so each check is reached from the
    // keyboard.
    QTest::keyClick(o.edit(9), Qt::Key_Return);
    // Exactly one message, captioned 提示, and the snapshot below proves nothing was written.
    QCOMPARE(shop.dialogs.texts(), QStringList{message});
    QCOMPARE(shop.dialogs.shown[0].caption, QString("提示"));
    QCOMPARE(databaseSnapshot(shop.t), before);
    if (focus.isEmpty()) {
        QVERIFY(!o.dialog.isVisible());
        QCOMPARE(o.dialog.result(), int(QDialog::Rejected));
    } else {
        QVERIFY(o.dialog.isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }
}

void TestUnitConversion::failureMidwayWritesNothing()
{
    BulbShop shop;
    // The source is written first; the target then fails.
    shop.t.exec(QString("create trigger fail_target before update on sp when new.id = %1 "
                        "begin select raise(abort, 'database or disk is full'); end").arg(shop.pieces));
    Opened o(shop, shop.boxes);
    o.dialog.show();
    shop.picks << shop.pieces;
    child<QToolButton>(&o.dialog, "SpeedButton1")->click();
    o.type(8, "12");
    o.type(9, "2");
    const QString before = databaseSnapshot(shop.t);
    o.convert();
    // Unchanged snapshot: the boxes update already done was rolled back with the failed target.
    QCOMPARE(databaseSnapshot(shop.t), before);
    QCOMPARE(shop.dialogs.shown.size(), 1);
    // A failure is captioned 错误, apart from a refusal's 提示, and SQLite's own text is not shown.
    QCOMPARE(shop.dialogs.shown[0].caption, QString("错误"));
    QVERIFY(!shop.dialogs.lastText().contains("full"));
    // Still open, to try again.
    QVERIFY(o.dialog.isVisible());
    // The chosen target is kept for the retry.
    QCOMPARE(o.edit(6)->text(), QString("灯泡"));
}

// factor × quantity must be nonzero and whole in cents. Edit10 shows the total rounded to two
// places, but the exact product is what gets checked.
void TestUnitConversion::totalNotArrivingWholeWritesNothing_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("total");     // Edit10
    QTest::addColumn<QString>("message");
    // 0.01 × 0.4 = 0.004, shown as 0.00.
    QTest::newRow("rounds to 0") << "0.01" << "0.4" << "0.00" << "完成总量不可为0！请修改换算基数或换算数量。";
    // 0.01 × 0.5 = 0.005 shows as 0.01, yet the message names 0.005.
    QTest::newRow("half a cent") << "0.01" << "0.5" << "0.01"
                                 << "完成总量0.005超过两位小数，不可换算！请修改换算基数或换算数量。";
    // The source would lose a quarter and the target gain 0.13 of a half.
    QTest::newRow("rounded up") << "0.5" << "0.25" << "0.13"
                                << "完成总量0.125超过两位小数，不可换算！请修改换算基数或换算数量。";
    // 0.33 × 1.01 = 0.3333, shown as 0.33.
    QTest::newRow("rounded down") << "0.33" << "1.01" << "0.33"
                                  << "完成总量0.3333超过两位小数，不可换算！请修改换算基数或换算数量。";
}

void TestUnitConversion::totalNotArrivingWholeWritesNothing()
{
    QFETCH(QString, factor);
    QFETCH(QString, quantity);
    QFETCH(QString, total);
    QFETCH(QString, message);
    BulbShop shop;
    const QString before = databaseSnapshot(shop.t);
    Failure failure;
    // run takes the source id, the target's code, name and unit, then the quantity and the factor.
    // Refused marks a broken rule, apart from Failed for a database error.
    QCOMPARE(UnitConversion(shop.t.db()).run(shop.boxes, {"DP", "灯泡", "个"}, Money::parse(quantity),
                                             Money::parse(factor), &failure),
             UnitConversion::Outcome::Refused);
    QCOMPARE(failure.message, message);
    QCOMPARE(databaseSnapshot(shop.t), before);

    // The same numbers through the dialog give the same message, a rounded total on screen, and
    // the caret back in the quantity.
    Opened o(shop, shop.boxes);
    o.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&o.dialog));
    shop.picks << shop.pieces;
    child<QToolButton>(&o.dialog, "SpeedButton1")->click();
    o.type(8, factor);
    o.type(9, quantity);
    QCOMPARE(o.edit(10)->text(), total);
    QTest::keyClick(o.edit(9), Qt::Key_Return);
    QCOMPARE(shop.dialogs.texts(), QStringList{message});
    QCOMPARE(shop.dialogs.shown[0].caption, QString("提示"));
    QCOMPARE(databaseSnapshot(shop.t), before);
    QVERIFY(o.dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), o.edit(9));
}

void TestUnitConversion::resultBeyondTheRangeWritesNothing_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("change");   // made to the shop first
    QTest::addColumn<QString>("total");    // Edit10
    QTest::addColumn<QString>("named");
    // Nine digits times nine: about 1e18, past Money itself.
    QTest::newRow("total past Money") << "999999999" << "999999999" << "" << "" << "完成总量";
    // 999999 × 999999 = 999998000001: within Money, yet still refused as a total.
    QTest::newRow("total past the range") << "999999" << "999999" << "" << "" << "完成总量";
    // The total 1000000.00 passes, but the pieces would then hold 1000010 at a cost of 999999999,
    // so the value figure is refused and the message names 库存金额.
    QTest::newRow("target's stock value") << "1000" << "1000" << "update sp set kcjg = 999999999 where dw = '个'"
                                          << "1000000.00" << "库存金额";
}

void TestUnitConversion::resultBeyondTheRangeWritesNothing()
{
    QFETCH(QString, factor);
    QFETCH(QString, quantity);
    QFETCH(QString, change);
    QFETCH(QString, total);
    QFETCH(QString, named);
    BulbShop shop;
    if (!change.isEmpty())
        shop.t.exec(change);
    Opened o(shop, shop.boxes);
    shop.picks << shop.pieces;
    child<QToolButton>(&o.dialog, "SpeedButton1")->click();
    o.type(8, factor);
    o.type(9, quantity);
    QCOMPARE(o.edit(10)->text(), total);
    const QString before = databaseSnapshot(shop.t);
    o.convert();
    QCOMPARE(databaseSnapshot(shop.t), before);
    // The refusal names the product and the figure that would not fit.
    QCOMPARE(shop.dialogs.texts(), QStringList{StoredFigure::refusal("商品“灯泡”的" + named)});
    // Not Accepted: the dialog does not close as done.
    QVERIFY(o.dialog.result() != int(QDialog::Accepted));
}

void TestUnitConversion::keysAndPicker()
{
    BulbShop shop;
    Opened o(shop, shop.boxes);
    o.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&o.dialog));
    // Enter in an empty target opens the picker; closed without a choice, nothing changes.
    shop.picks << 0;
    QTest::keyClick(o.edit(5), Qt::Key_Return);
    QCOMPARE(shop.pickerCaptions, QStringList{"选择商品"});
    QVERIFY(o.edit(6)->text().isEmpty());
    // A code that names two rows names none: the picker decides.
    o.type(5, "DP");
    QVERIFY(o.edit(6)->text().isEmpty());
    QVERIFY(setTextAccessibly(o.edit(6), "灯泡"));     // shows a name, chooses nothing
    shop.picks << shop.pieces;
    // Enter with a code that matches no single row opens the picker, which now returns the pieces
    // row.
    QTest::keyClick(o.edit(5), Qt::Key_Return);
    QCOMPARE(o.edit(7)->text(), QString("个"));
    // With a target chosen, Enter moves on to the factor instead of reopening the picker.
    QTest::keyClick(o.edit(5), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), o.edit(8));
    // The minus sign and the letter are dropped: '-1a2' leaves 12.
    QTest::keyClicks(o.edit(8), "-1a2");
    QCOMPARE(o.edit(8)->text(), QString("12"));
    QTest::keyClick(o.edit(8), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), o.edit(9));
    QTest::keyClicks(o.edit(9), "1.255");
    // 12 × 1.255 = 15.06 exactly, so nothing is rounded.
    QCOMPARE(o.edit(10)->text(), QString("15.06"));
    // An emptied field reads 0, and so does the total.
    o.edit(9)->clear();
    QCOMPARE(o.edit(9)->text(), QString("0"));
    QCOMPARE(o.edit(10)->text(), QString("0.00"));
    // This leaves a quantity of 2, as the 34 pieces below show (10 + 12 × 2).
    QTest::keyClicks(o.edit(9), "2");
    o.edit(10)->setFocus();
    // Enter in the total field also converts.
    QTest::keyClick(o.edit(10), Qt::Key_Return);
    QVERIFY(shop.dialogs.shown.isEmpty());
    QCOMPARE(o.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(shop.figures(shop.pieces), QString("34 340.00"));

    Opened again(shop, shop.boxes);
    again.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&again.dialog));
    // Escape closes the dialog as rejected, even from the target code field.
    QTest::keyClick(again.edit(5), Qt::Key_Escape);
    QVERIFY(!again.dialog.isVisible());
    QCOMPARE(again.dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestUnitConversion)
#include "tst_unit_conversion.moc"
