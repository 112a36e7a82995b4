/*
 * Drives the purchase receipt entry form through its keys, pickers and programmatic entry points,
 * and checks what it shows, what it writes to the database and which dialogs it raises. Each test
 * builds its own Fixture, which seeds one product, and then opens the form. The fixture's helpers
 * type into, key and read widgets by object name, count the grid rows, and record which pickers
 * were asked for; queued answers decide confirmation prompts. F9 holds a document as unapproved,
 * while F8 approves it and also writes stock, ledger and payment rows. Refused or failed saves
 * must leave the tables and the form as they were.
 */
#include "assistive_text.h"
#include "database_snapshot.h"
#include "entry_form_fixture.h"
#include "common/widgets/window_host.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QMdiArea>
#include <QtTest>

namespace {

// Seeds product XDD, bought at 12 and stocked at 10 units costing 10 each (100 in all), so
// purchases update an existing stock row. For example, buying 10 at 12 gives 20 units worth 220,
// an average cost of 11.
struct Fixture : EntryFormFixture {
    Fixture()
    {
        t.exec("insert into sp (txm, ppgg, dw, jj, kcsl, kcjg, kcje) values ('XDD', '吸顶灯 18W', '个', 12, 10, 10, 100)");
    }
    // Always opens the purchase kind, so numbers start with CGD and the header and lines land in
    // cgglz and cgglc.
    DocumentEntryForm *open() { return EntryFormFixture::open(DocumentKind::purchase()); }
};

} // namespace

class TestPurchaseForm : public QObject {
    Q_OBJECT
private slots:
    void opensOnANewDocument();
    void keyboardEntryAndClose();
    void readOnlyFieldsOnlyShow();
    void checksShowTheirMessages();
    void amountChainAndFilters();
    void deleteAskedAndReturnLineRed();
    void holdThenResumeShowsDocument();
    void closingDiscardsStagedLines();
    void failedPostingKeepsTheForm();
    void dayLimitClosesTheForm();
    void productPickerAppendsALine();
    void lineNamesTheProductAsItsRowHoldsIt();
    void aNumberIsGivenOnce();
    void savesTellTheOpenLists();
};

void TestPurchaseForm::opensOnANewDocument()
{
    Fixture f;
    f.open();
    QCOMPARE(f.form->objectName(), QString("Ftjcgd1"));
    QCOMPARE(f.form->windowTitle(), QString("新增采购入库单"));
    QCOMPARE(f.w<QLabel>("ztbj")->text(), QString("新增"));
    // The number is CGD, today's date and a three-digit sequence, which is 001 when no document
    // exists for today.
    QCOMPARE(f.text("dh"), "CGD" + QDate::currentDate().toString("yyyyMMdd") + "001");
    QCOMPARE(f.w<QDateEdit>("DateTimePicker1")->date(), QDate::currentDate());
    // Amounts and quantities start as "0", never empty.
    for (const char *name : {"yhe", "yfe", "sfe", "jg", "sl", "hjsl", "hjje", "kcsl"})
        QCOMPARE(f.text(name), QString("0"));
    QCOMPARE(f.w<QPushButton>("BB4")->text(), QString("结单-F8"));
    QCOMPARE(f.w<QLineEdit>("sfe")->toolTip(), QString("正负方向必须跟应付额一致"));
    QCOMPARE(f.w<QLineEdit>("yfe")->toolTip(), QString("应付额＜0：表示应退款"));
    QVERIFY(f.w<QLineEdit>("jsr")->hasFocus());
    // Every visible line edit must carry an accessible name; the date edit's internal spin box
    // editor is skipped by its Qt object name.
    for (QLineEdit *e : f.form->findChildren<QLineEdit *>())
        if (e->isVisible() && e->objectName() != "qt_spinbox_lineedit")
            QVERIFY2(!e->accessibleName().isEmpty(), qPrintable(e->objectName()));

    // Runs only when JXC_GRAB is set, whose value is the image path. It adds a second product and
    // a negative line, so the picture shows a return line as well.
    if (qEnvironmentVariableIsSet("JXC_GRAB")) {
        f.t.exec("insert into sp (txm, ppgg, dw, jj) values ('TD', '筒灯 LED 5W', '个', 8.5)");
        f.key("jsr", Qt::Key_Return);
        f.key("jsr", Qt::Key_Return);
        f.key("ghs", Qt::Key_Return);
        f.key("ghs", Qt::Key_Return);
        f.enterLine("XDD", "10");
        f.enterLine("TD", "-2");
        QTest::keyClicks(f.w("txm"), "XDD");
        f.form->grab().save(qEnvironmentVariable("JXC_GRAB"));
    }
}

void TestPurchaseForm::keyboardEntryAndClose()
{
    Fixture f;
    f.open();
    f.w<QDateEdit>("DateTimePicker1")->setFocus();
    f.key("DateTimePicker1", Qt::Key_Return);
    // Return in the date field moves on to the employee field.
    QVERIFY(f.w("jsr")->hasFocus());
    // Enter in an empty employee or supplier field opens its picker; filled, it moves on.
    f.key("jsr", Qt::Key_Return);
    QCOMPARE(f.text("jsr"), QString("张三"));
    f.key("jsr", Qt::Key_Return);
    QVERIFY(f.w("ghs")->hasFocus());
    f.key("ghs", Qt::Key_Return);
    f.key("ghs", Qt::Key_Return);
    QVERIFY(f.w("txm")->hasFocus());
    // Only the Returns on empty fields asked for pickers, one employee and one party, in that
    // order.
    QCOMPARE(f.picked, QStringList({"employee", "party"}));

    QTest::keyClicks(f.w("txm"), "XDD");
    // Typing the code alone fills the name, the purchase price and the stock, with no Return
    // needed.
    QCOMPARE(f.text("ppgg"), QString("吸顶灯 18W"));
    QCOMPARE(f.text("jg"), QString("12"));
    QCOMPARE(f.text("kcsl"), QString("10"));
    f.key("txm", Qt::Key_Return);
    QVERIFY(f.w("sl")->hasFocus());
    f.type("sl", "10");
    f.key("sl", Qt::Key_Return);
    QCOMPARE(f.rows(), 1);
    QVERIFY(f.w("txm")->hasFocus());
    QCOMPARE(f.text("txm"), QString());
    // One line of 10 at 12 gives 120, and the amount payable and the amount paid follow the total.
    QCOMPARE(f.text("hjje"), QString("120"));
    QCOMPARE(f.text("yfe"), QString("120"));
    QCOMPARE(f.text("sfe"), QString("120"));
    f.type("sfe", "50");

    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.dialogs.shown.size(), 0);
    // F8 approves with no dialog. The amount owed is 120 - 50 = 70, stock becomes (100 + 120) /
    // (10 + 10) = 11 per unit, and one payment row is written.
    QCOMPARE(f.t.scalar("select shbj || ' ' || qk from cgglz").toString(), QString("已审核 70.0"));
    QCOMPARE(f.t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp").toString(), QString("20.0 11.0 220.0"));
    QCOMPARE(f.t.count("fkfx"), 1);
    // Ready for the next document: supplier and amounts cleared, employee kept.
    QCOMPARE(f.text("dh"), "CGD" + QDate::currentDate().toString("yyyyMMdd") + "002");
    QCOMPARE(f.text("ghs"), QString());
    QCOMPARE(f.text("jsr"), QString("张三"));
    QCOMPARE(f.text("sfe"), QString("0"));
    QCOMPARE(f.rows(), 0);
    QVERIFY(f.w("ghs")->hasFocus());

    // Enter brings the caret to 数量 with its "0" selected: a typed return replaces it.
    f.w("txm")->setFocus();
    QTest::keyClicks(f.w("txm"), "XDD");
    f.key("txm", Qt::Key_Return);
    QTest::keyClicks(f.w("sl"), "-2");
    f.key("sl", Qt::Key_Return);
    QCOMPARE(f.rows(), 1);
    // A negative quantity makes a return line, and the totals follow its sign.
    QCOMPARE(f.text("hjsl"), QString("-2"));
}

void TestPurchaseForm::readOnlyFieldsOnlyShow()
{
    // Employee, supplier and totals are what the pickers chose and the lines
    // make; text an assistive tool writes into their read-only fields is not.
    Fixture f;
    f.open();
    // The call succeeding still doesn't make a chosen product: Return in the code field opens the
    // products picker.
    QVERIFY(setTextAccessibly(f.w("ppgg"), "吸顶灯 18W"));
    f.key("txm", Qt::Key_Return);
    QCOMPARE(f.picked, QStringList{"products"});
    QVERIFY(setTextAccessibly(f.w("jsr"), "李四"));
    QVERIFY(setTextAccessibly(f.w("ghs"), "别家灯具厂"));
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    // The employee written through accessibility doesn't count, so F9 refuses and nothing is
    // stored.
    QCOMPARE(f.dialogs.texts(), QStringList{"经办人不可为空！"});
    QCOMPARE(f.t.count("cgglz"), 0);

    f.w("jsr")->setFocus();
    f.key("jsr", Qt::Key_Return);
    f.key("ghs", Qt::Key_Return);
    f.enterLine("XDD", "10");
    QCOMPARE(f.rows(), 1);
    for (const char *field : {"jsr", "ghs", "hjsl", "hjje", "yfe"})
        QVERIFY(setTextAccessibly(f.w(field), field == QByteArray("jsr") ? "李四" : "1"));
    // header() still reports the picked employee and party and the totals from the line: 10 × 12 =
    // 120.
    const DocumentHeader h = f.form->header();
    QCOMPARE(h.jsr, QString("张三"));
    QCOMPARE(h.party, QString("光明灯具厂"));
    QCOMPARE(h.hjsl, Quantity::fromInt(10));
    QCOMPARE(h.hjje, Money::fromInt(120));
    QCOMPARE(h.payable, Money::fromInt(120));
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    // The stored header carries the same values, not the written text.
    QCOMPARE(f.t.scalar("select jsr || ' ' || ghs || ' ' || hjsl || ' ' || hjje || ' ' || yfe from cgglz").toString(),
             QString("张三 光明灯具厂 10.0 120.0 120.0"));
}

void TestPurchaseForm::checksShowTheirMessages()
{
    Fixture f;
    f.open();
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    // Checks run in the order employee, then supplier, then lines; each refusal moves focus to the
    // field at fault.
    QCOMPARE(f.dialogs.lastText(), QString("经办人不可为空！"));
    QCOMPARE(f.dialogs.shown.last().caption, QString("提示"));
    QVERIFY(f.w("jsr")->hasFocus());
    f.key("jsr", Qt::Key_Return);
    QTest::keyClick(f.w("jsr"), Qt::Key_F9);
    QCOMPARE(f.dialogs.lastText(), QString("厂商不可为空！"));
    QVERIFY(f.w("ghs")->hasFocus());
    f.key("ghs", Qt::Key_Return);
    QTest::keyClick(f.w("ghs"), Qt::Key_F8);
    // With employee and supplier filled, F8 on an empty grid stops at the lines check.
    QCOMPARE(f.dialogs.lastText(), QString("明细不可为空！"));
    // Unknown code, then quantity zero.
    QTest::keyClicks(f.w("txm"), "NONE");
    f.key("sl", Qt::Key_Return);
    // An unknown code leaves no product, so Return in the quantity reports it and sends focus back
    // to the code.
    QCOMPARE(f.dialogs.lastText(), QString("商品不可为空！"));
    QVERIFY(f.w("txm")->hasFocus());
    f.type("txm", "XDD");
    f.type("sl", "-");
    f.key("sl", Qt::Key_Return);
    QCOMPARE(f.dialogs.lastText(), QString("数量不可为零！"));
    // A lone "-" counts as zero, and the field is reset to "0" after the refusal.
    QCOMPARE(f.text("sl"), QString("0"));
    // A "-" left in the amount paid is read as 0 at the save, without leaving the field.
    f.type("sl", "1");
    f.key("sl", Qt::Key_Return);
    f.type("sfe", "-");
    QTest::keyClick(f.w("sfe"), Qt::Key_F9);
    QCOMPARE(f.dialogs.lastText(), QString("数量不可为零！"));   // no new message: saved
    // The held header has paid 0 and owes the whole line: 1 × 12 = 12.
    QCOMPARE(f.t.scalar("select shbj || ' ' || sfe || ' ' || qk from cgglz").toString(), QString("未审核 0.0 12.0"));
    // Holding writes no ledger rows.
    QCOMPARE(f.t.count("cgfx"), 0);
    QTest::keyClick(f.w("txm"), Qt::Key_F11);
    QCOMPARE(f.dialogs.lastText(), QString("没有明细可删除！"));
    // Delete warns under its own caption when the grid has no line.
    QCOMPARE(f.dialogs.shown.last().caption, QString("警告"));
    QTest::keyClick(f.w("txm"), Qt::Key_F12);
    QCOMPARE(f.dialogs.lastText(), QString("没有明细可修改！"));
}

void TestPurchaseForm::amountChainAndFilters()
{
    Fixture f;
    f.open();
    QTest::keyClicks(f.w("txm"), "XDD");
    // The price filter drops the "-" and keeps the digits.
    f.type("jg", "-12.346");    // no "-" in a price
    QCOMPARE(f.text("jg"), QString("12.346"));
    f.w("sl")->setFocus();      // leaving cuts to two decimals
    QCOMPARE(f.text("jg"), QString("12.35"));
    f.type("sl", "8-");         // a "-" typed after the digits goes in front
    QCOMPARE(f.text("sl"), QString("-8"));
    f.type("sl", "8");
    f.key("sl", Qt::Key_Return);
    // The quantity is 8 at 12.35, so the total is 98.8.
    QCOMPARE(f.text("hjje"), QString("98.8"));
    f.type("sfe", "30");
    f.type("yhe", "0.8");
    // A discount of 0.8 makes the payable 98.8 - 0.8 = 98, and the paid amount is replaced by the
    // new payable.
    QCOMPARE(f.text("yfe"), QString("98"));
    QCOMPARE(f.text("sfe"), QString("98"));   // a new amount payable resets the amount paid
    f.type("yhe", "-");
    // A discount left as "-" counts as 0 while typing, and is written back as "0" once focus
    // leaves.
    QCOMPARE(f.text("yfe"), QString("98.8"));
    f.w("sfe")->setFocus();
    QCOMPARE(f.text("yhe"), QString("0"));
    // Set past the fields' filter (an assistive tool sets text whole): an
    // amount payable Money cannot hold shows as no number.
    f.w<QLineEdit>("yhe")->setText("-922337203685477");
    f.w<QLineEdit>("hjje")->setText("922337203685477");
    QCOMPARE(f.text("yfe"), QString());
}

void TestPurchaseForm::deleteAskedAndReturnLineRed()
{
    Fixture f;
    f.open();
    f.enterLine("XDD", "-3");
    auto *model = static_cast<QStandardItemModel *>(f.w<QTableView>("DBGrid1")->model());
    // Column 5 holds the line amount to two decimals (-3 × 12 = -36.00), and a negative line shows
    // its name in red.
    QCOMPARE(model->item(0, 5)->text(), QString("-36.00"));
    QCOMPARE(model->item(0, 1)->foreground().color(), QColor(Qt::red));
    QCOMPARE(model->horizontalHeaderItem(1)->text(), QString("商品名称"));
    // Confirmation dialogs take answers from this queue in order; false keeps the line.
    f.dialogs.answers.enqueue(false);
    QTest::keyClick(f.w("txm"), Qt::Key_F11);
    QCOMPARE(f.dialogs.lastText(), QString("确定要删除此明细么？"));
    QCOMPARE(f.rows(), 1);
    f.dialogs.answers.enqueue(true);
    QTest::keyClick(f.w("txm"), Qt::Key_F11);
    QCOMPARE(f.rows(), 0);
    // Confirmed deletion removes the staged row from cgglc and brings the totals back to 0.
    QCOMPARE(f.t.count("cgglc"), 0);
    QCOMPARE(f.text("hjje"), QString("0"));
}

void TestPurchaseForm::holdThenResumeShowsDocument()
{
    Fixture f;
    f.open();
    f.key("jsr", Qt::Key_Return);
    f.key("ghs", Qt::Key_Return);
    f.enterLine("XDD", "2");
    f.type("sfe", "10");
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    // The held document is found by its unapproved mark.
    const QString held = f.t.scalar("select dh from cgglz where shbj = '未审核'").toString();
    QVERIFY(!held.isEmpty());
    // Resuming loads the header, the amounts and the lines, and switches the form to edit mode.
    QVERIFY(f.form->resumeDocument(held));
    QCOMPARE(f.form->windowTitle(), QString("修改采购入库单"));
    QCOMPARE(f.w<QLabel>("ztbj")->text(), QString("修改"));
    QCOMPARE(f.text("ghs"), QString("光明灯具厂"));
    QCOMPARE(f.text("sfe"), QString("10"));
    QCOMPARE(f.rows(), 1);
    f.dialogs.answers.enqueue(true);
    QTest::keyClick(f.w("txm"), Qt::Key_F11);   // marked, back when the form starts anew
    QCOMPARE(f.rows(), 0);
    QTest::keyClick(f.w("txm"), Qt::Key_F5);
    QCOMPARE(f.form->windowTitle(), QString("新增采购入库单"));
    // After F5 starts a new document, the resumed document's line row in cgglc carries the mark
    // yz.
    QCOMPARE(f.t.scalar("select bj from cgglc").toString(), QString("yz"));

    // Approved meanwhile from elsewhere: the form says so and stays as it was.
    f.t.exec("update cgglz set shbj = '已审核' where dh = ?", {held});
    f.dialogs.clear();
    // A document approved since then can't be resumed: the call returns false, a message is shown
    // and the title stays on the new document.
    QVERIFY(!f.form->resumeDocument(held));
    QCOMPARE(f.dialogs.lastText(), QString("没有单据可选择！"));
    QCOMPARE(f.form->windowTitle(), QString("新增采购入库单"));
}

void TestPurchaseForm::closingDiscardsStagedLines()
{
    Fixture f;
    f.open();
    f.enterLine("XDD", "2");
    // Entering a line writes it to cgglc at once, before any save.
    QCOMPARE(f.t.count("cgglc"), 1);
    QTest::keyClick(f.w("txm"), Qt::Key_Escape);
    QVERIFY(!f.form->isVisible());
    // Escape closes the form and deletes the lines it staged.
    QCOMPARE(f.t.count("cgglc"), 0);
}

void TestPurchaseForm::failedPostingKeepsTheForm()
{
    Fixture f;
    // The trigger aborts every insert into cgfx, so approval fails partway through.
    f.t.exec("create trigger no_ledger before insert on cgfx begin select raise(abort, 'disk full'); end");
    f.open();
    f.key("jsr", Qt::Key_Return);
    f.key("ghs", Qt::Key_Return);
    f.enterLine("XDD", "3");
    const QString number = f.text("dh");
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.dialogs.shown.last().caption, QString("错误"));
    QVERIFY(f.dialogs.lastText().startsWith(QString("数据库操作失败")));
    // The error shows a generic database message without the database's own text.
    QVERIFY(!f.dialogs.lastText().contains("disk full"));
    QCOMPARE(f.t.count("cgglz"), 0);
    QCOMPARE(f.t.scalar("select kcsl from sp").toDouble(), 10.0);
    QCOMPARE(f.text("dh"), number);
    QCOMPARE(f.text("ghs"), QString("光明灯具厂"));
    // Header and stock are rolled back, while the form keeps its number, supplier and line so the
    // user can try again.
    QCOMPARE(f.rows(), 1);
}

void TestPurchaseForm::dayLimitClosesTheForm()
{
    Fixture f;
    // A document numbered 999 for today leaves no three-digit number free.
    f.t.exec("insert into cgglz (dh, kdrq) values (?, ?)",
             {"CGD" + QDate::currentDate().toString("yyyyMMdd") + "999", QDate::currentDate().toString("yyyy-MM-dd")});
    f.open();
    QCOMPARE(f.dialogs.lastText(), QString("每天录入不可超过999单！"));
    QCOMPARE(f.dialogs.shown.last().caption, QString("警告"));
    // The form closes after the warning, possibly after open() returns, so the check retries until
    // it is hidden.
    QTRY_VERIFY(!f.form->isVisible());
}

void TestPurchaseForm::productPickerAppendsALine()
{
    Fixture f;
    f.open();
    f.key("txm", Qt::Key_Return);   // no product yet: the picker
    QCOMPARE(f.picked, QStringList({"products"}));
    ProductLineTarget *target = f.form;
    // The form takes picked products itself and reads their purchase price column.
    QCOMPARE(target->priceColumn(), ProductLineTarget::PriceColumn::Purchase);
    QCOMPARE(target->targetWindow(), f.form);
    ProductRow p;
    p.txm = "XDD";
    p.ppgg = "吸顶灯 18W";
    p.dw = "个";
    p.jj = Money::parse("12");
    target->appendChosenProduct(p);
    target->appendChosenProduct(p);
    // Each appended product adds its own line of quantity 1, so two picks give 2 units and 2 × 12
    // = 24.
    QCOMPARE(f.rows(), 2);
    QCOMPARE(f.text("hjsl"), QString("2"));
    QCOMPARE(f.text("hjje"), QString("24"));
}

void TestPurchaseForm::lineNamesTheProductAsItsRowHoldsIt()
{
    // An imported row keeps its blanks; the code is typed in another case.
    Fixture f;
    // A second product whose code differs in case from what is typed and whose name has blanks
    // around it.
    f.t.exec("insert into sp (txm, ppgg, dw, jj, kcsl, kcjg, kcje) values ('Lamp', ' 台灯 ', '个', 5, 1, 5, 5)");
    f.open();
    f.key("jsr", Qt::Key_Return);
    f.key("ghs", Qt::Key_Return);
    f.enterLine("LAMP", "2");
    // The line copies code, name and unit exactly as the product row holds them, not as typed.
    QCOMPARE(f.t.scalar("select txm || '|' || ppgg || '|' || dw from cgglc").toString(), QString("Lamp| 台灯 |个"));
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.dialogs.shown.size(), 0);
    QCOMPARE(f.t.count("sp"), 2);
    // Approval adds no product row, and the matched row's stock becomes 1 + 2 = 3.
    QCOMPARE(f.t.scalar("select kcsl from sp where txm = 'Lamp'").toDouble(), 3.0);
}

void TestPurchaseForm::aNumberIsGivenOnce()
{
    Fixture f;
    const QString day = "CGD" + QDate::currentDate().toString("yyyyMMdd");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // Numbers 001 to 010 are already used today.
    for (int n = 1; n <= 10; ++n)
        f.t.exec("insert into cgglz (dh, kdrq, rq, shbj) values (?, ?, ?, '已审核')",
                 {day + QString("%1").arg(n, 3, 10, QChar('0')), today, today});
    // One digit short, as an edited or restored file may hold it.
    f.t.exec("insert into cgglz (dh, kdrq, rq, shbj) values (?, ?, ?, '已审核')", {day + "9", today, today});
    f.open();
    // The short number doesn't move the sequence: the next is 011, after 010.
    QCOMPARE(f.text("dh"), day + "011");
    f.key("jsr", Qt::Key_Return);
    f.key("ghs", Qt::Key_Return);
    f.enterLine("XDD", "1");
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.dialogs.shown.size(), 0);
    QCOMPARE(f.t.scalar("select count(*) from cgglz where dh = ?", {day + "010"}).toInt(), 1);
    QCOMPARE(f.t.scalar("select count(*) from cgglz where dh = ?", {day + "011"}).toInt(), 1);

    // Another program gives a document the number in hand meanwhile.
    QCOMPARE(f.text("dh"), day + "012");
    f.key("ghs", Qt::Key_Return);
    f.enterLine("XDD", "1");
    // The number the form shows is taken by another insert between opening and approval.
    f.t.exec("insert into cgglz (dh, kdrq, rq, shbj) values (?, ?, ?, '已审核')", {day + "012", today, today});
    const QString before = databaseSnapshot(f.t);
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.dialogs.lastText(), "单号" + day + "012已被其他单据使用，不能结单！请按开单-F5重新开单。");
    QCOMPARE(f.dialogs.shown.last().caption, QString("警告"));
    // The whole database must be unchanged after the refusal, and the form keeps its line.
    QCOMPARE(databaseSnapshot(f.t), before);
    QCOMPARE(f.rows(), 1);
}

void TestPurchaseForm::savesTellTheOpenLists()
{
    Fixture f;
    QMdiArea area;
    WindowHost host(&area);
    // The form reports saved tables through the host's dataChanged signal, whose first argument
    // lists table names.
    f.context.host = &host;
    QSignalSpy changed(&host, &WindowHost::dataChanged);
    f.open();
    f.key("jsr", Qt::Key_Return);
    f.key("ghs", Qt::Key_Return);
    f.enterLine("XDD", "2");
    // Held: the header and its lines.
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    QCOMPARE(changed.size(), 1);
    // Holding names the header table, then the lines table.
    QCOMPARE(changed.at(0).at(0).toStringList(), (QStringList{"cgglz", "cgglc"}));
    f.key("ghs", Qt::Key_Return);
    f.enterLine("XDD", "3");
    f.type("sfe", "10");
    // Approved: the ledger, the stock and the payment too.
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(changed.size(), 2);
    QStringList approved = changed.at(1).at(0).toStringList();
    // Sorted so the check doesn't depend on the order the tables are named in.
    approved.sort();
    QCOMPARE(approved, (QStringList{"cgfx", "cgglc", "cgglz", "fkfx", "sp"}));
    // A refused save tells nobody.
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.dialogs.lastText(), QString("厂商不可为空！"));
    // The supplier was cleared after the approval, so this F8 is refused and no signal is sent.
    QCOMPARE(changed.size(), 2);
}

QTEST_MAIN(TestPurchaseForm)
#include "tst_purchase_form.moc"
