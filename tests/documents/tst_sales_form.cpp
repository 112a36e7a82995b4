/*
 * Drives the sales entry form from the keyboard, as a clerk would, for both the wholesale and the
 * retail document kind, and checks what reaches the widgets and the tables. Each test builds a
 * Fixture, which is a shop with one product XDD and a customer named 东方酒店. It opens a form with
 * open(), fills the header through fillHeader() or by hand, adds lines with enterLine() or
 * type/key, then closes or prints. It then reads back xsglz (headers), xsfx (posted lines), xsglc
 * (staged lines), skfx (receipts) and sp (stock). The fixture records the dialogs shown and the
 * slips printed in f.dialogs and f.printed.
 */
#include "entry_form_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

namespace {

struct Fixture : EntryFormFixture {
    Fixture() : EntryFormFixture(QStringLiteral("东方酒店"))
    {
        // Becomes the remark when the wholesale form picks this customer, as wholesaleByKeyboard
        // checks.
        partyContact = QStringLiteral("长江路8号13900001111");
        // XDD has wholesale price xjpf 10, retail price xjls 12, and 10 in stock at cost 6.5 worth
        // 65; every price, cost and stock figure checked below derives from these.
        t.exec("insert into sp (txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) "
               "values ('XDD', '吸顶灯 18W', '个', 8, 10, 12, 10, 6.5, 65)");
    }
    // 经办人 and 客户 filled by their pickers, the caret on 编码.
    void fillHeader() const
    {
        key("jsr", Qt::Key_Return);
        key("jsr", Qt::Key_Return);
        key("kh", Qt::Key_Return);
        key("kh", Qt::Key_Return);
    }
};

} // namespace

class TestSalesForm : public QObject {
    Q_OBJECT
private slots:
    void kindsShowTheirOwnFields_data();
    void kindsShowTheirOwnFields();
    void wholesaleByKeyboard();
    void retailTypedCustomer();
    void refusedLineGoesToTheName();
    void retailClosingWording();
    void printAndCloseSavesFirst();
    void twoFormsKeepTheirLines();
};

// One row per kind. Wholesale numbers start with PFD, take price 10 and lock the customer field.
// Retail numbers start with XSD, take price 12 and let the customer be typed. Both end in today's
// date and 001, the first document of the day.
void TestSalesForm::kindsShowTheirOwnFields_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("customerTyped");
    QTest::addColumn<QString>("customerHint");
    QTest::addColumn<QString>("receivedHint");
    QTest::addColumn<QString>("price");
    const QString day = QDate::currentDate().toString("yyyyMMdd");
    QTest::newRow("wholesale") << &DocumentKind::wholesale() << "Ftjpfd1" << "新增批发出库单" << "批发出库单"
                               << "PFD" + day + "001" << false << "" << "正负方向必须跟应收额一致" << "10";
    QTest::newRow("retail") << &DocumentKind::retail() << "Ftjxsd1" << "新增零售出库单" << "零售出库单"
                            << "XSD" + day + "001" << true << "直接录入客户，不进入客户资料表" << "" << "12";
}

void TestSalesForm::kindsShowTheirOwnFields()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, number);
    QFETCH(bool, customerTyped);
    QFETCH(QString, customerHint);
    QFETCH(QString, receivedHint);
    QFETCH(QString, price);
    Fixture f;
    f.open(*kind);
    QCOMPARE(f.form->objectName(), window);
    QCOMPARE(f.form->windowTitle(), caption);
    QCOMPARE(f.w<QLabel>("Label1")->text(), title);
    QCOMPARE(f.text("dh"), number);
    // Read-only exactly when the kind does not allow a typed customer.
    QCOMPARE(f.w("kh")->isReadOnly(), !customerTyped);
    QCOMPARE(f.w("kh")->toolTip(), customerHint);
    QCOMPARE(f.w("kh")->accessibleName(), QString("客户"));
    QCOMPARE(f.w("sse")->toolTip(), receivedHint);
    QCOMPARE(f.w("yse")->toolTip(), QString("应收额＜0：表示应退款"));
    QCOMPARE(f.w("sl")->toolTip(), QString("销售数量"));
    QCOMPARE(f.w<QPushButton>("BB3")->text(), QString("打印预览"));
    QCOMPARE(f.w<QPushButton>("BB3")->toolTip(), QString("打印不保存"));
    QCOMPARE(f.w<QPushButton>("BB31")->text(), QString("打印结单"));
    QCOMPARE(f.w<QPushButton>("BB31")->toolTip(), QString("打印并结单"));
    // The same product at this kind's price; its cost goes with the line either way.
    QTest::keyClicks(f.w("txm"), "XDD");
    QCOMPARE(f.text("jg"), price);
    QCOMPARE(f.text("kcsl"), QString("10"));
    QCOMPARE(f.text("cbjg"), QString("6.5"));
    QVERIFY(!f.w("cbjg")->isVisible());
    f.type("sl", "2");
    f.key("jg", Qt::Key_Return);   // Enter in the price adds the line
    QCOMPARE(f.rows(), 1);
    // The staged line keeps price and cost as reals: '10.0 6.5' for wholesale, '12.0 6.5' for
    // retail.
    QCOMPARE(f.t.scalar("select jg || ' ' || cbjg from xsglc").toString(), price + ".0 6.5");
    QVERIFY(f.w("txm")->hasFocus());
    // Only when JXC_GRAB_DIR is set: leaves a full header, a return line of -1 and a half-typed
    // next line on screen, then saves a picture named after the window's object name.
    if (qEnvironmentVariableIsSet("JXC_GRAB_DIR")) {
        f.fillHeader();
        f.enterLine("XDD", "-1");
        QTest::keyClicks(f.w("txm"), "XDD");
        f.form->grab().save(qEnvironmentVariable("JXC_GRAB_DIR") + "/" + window + ".png");
    }
}

void TestSalesForm::wholesaleByKeyboard()
{
    Fixture f;
    f.open(DocumentKind::wholesale());
    f.w("bz")->setText("先前的备注");
    f.fillHeader();
    // Each picker ran once, the employee's before the party's.
    QCOMPARE(f.picked, QStringList({"employee", "party"}));
    QCOMPARE(f.text("kh"), QString("东方酒店"));
    // The customer's address and phone replace the remark.
    QCOMPARE(f.text("bz"), QString("长江路8号13900001111"));
    QVERIFY(f.w("txm")->hasFocus());
    f.enterLine("XDD", "3");
    // 3 at 10, then a return of 2 at 10.
    f.enterLine("XDD", "-2");
    auto *model = static_cast<QStandardItemModel *>(f.w<QTableView>("DBGrid1")->model());
    // The return line shows -2 × 10 = -20.00 in column 5 and draws column 1 in red.
    QCOMPARE(model->item(1, 5)->text(), QString("-20.00"));
    QCOMPARE(model->item(1, 1)->foreground().color(), QColor(Qt::red));
    // 3 × 10 − 2 × 10 = 10.
    QCOMPARE(f.text("hjje"), QString("10"));
    f.type("sse", "6");
    // Enter in 实收额 (sse) passes the caret to the remark, where the next Enter closes the document.
    f.key("sse", Qt::Key_Return);
    QVERIFY(f.w("bz")->hasFocus());
    f.key("bz", Qt::Key_Return);   // 结单
    // Closing raises no dialog even though only part of the amount was paid.
    QCOMPARE(f.dialogs.shown.size(), 0);
    // Owed qk = yse − sse = 10 − 6 = 4, and the header is marked 已审核.
    QCOMPARE(f.t.scalar("select shbj || ' ' || kh || ' ' || yse || ' ' || sse || ' ' || qk from xsglz").toString(),
             QString("已审核 东方酒店 10.0 6.0 4.0"));
    // Each posted line carries cost at 6.5. For 3: cost 19.5, margin 30 − 19.5 = 10.5. For the
    // return of −2: cost −13, margin −7.
    QCOMPARE(f.t.scalar("select group_concat(sl || '/' || je || '/' || cbje || '/' || maoli, ' ') "
                        "from (select * from xsfx order by id)").toString(),
             QString("3.0/30.0/19.5/10.5 -2.0/-20.0/-13.0/-7.0"));
    // Stock 10 − 3 + 2 = 9; the cost stays 6.5, so the value is 9 × 6.5 = 58.5.
    QCOMPARE(f.t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp").toString(), QString("9.0 6.5 58.5"));
    // Only the 6 received becomes a receipt, marked 批发业务.
    QCOMPARE(f.t.scalar("select je || ' ' || bz from skfx").toString(), QString("6.0 批发业务"));
    // The next document keeps the employee and the remark; the customer goes.
    QCOMPARE(f.text("dh").right(3), QString("002"));
    QCOMPARE(f.text("kh"), QString());
    QCOMPARE(f.text("jsr"), QString("张三"));
    QCOMPARE(f.text("bz"), QString("长江路8号13900001111"));
    QVERIFY(f.w("kh")->hasFocus());
}

void TestSalesForm::retailTypedCustomer()
{
    Fixture f;
    f.open(DocumentKind::retail());
    f.w("bz")->setText("自提");
    f.key("jsr", Qt::Key_Return);
    f.key("jsr", Qt::Key_Return);
    f.w("kh")->setFocus();
    f.w("kh")->insert("路过的王先生");   // as an input method commits it
    // On the retail form, Enter in a typed name moves on without the party picker; the picked list
    // below holds only the employee.
    f.key("kh", Qt::Key_Return);
    QVERIFY(f.w("txm")->hasFocus());
    QCOMPARE(f.picked, QStringList({"employee"}));
    f.enterLine("XDD", "1");
    // F8 saves with no dialog; the typed name goes into the header and into no customer row.
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.dialogs.shown.size(), 0);
    QCOMPARE(f.t.scalar("select kh || ' ' || bz from xsglz").toString(), QString("路过的王先生 自提"));
    QCOMPARE(f.t.scalar("select count(*) from kh").toInt(), 0);   // no customer row is made
    // The receipt is marked 零售业务 rather than 批发业务.
    QCOMPARE(f.t.scalar("select bz from skfx").toString(), QString("零售业务"));
    // Picking a customer on the retail form leaves the remark alone.
    f.key("kh", Qt::Key_Return);
    QCOMPARE(f.text("kh"), QString("东方酒店"));
    QCOMPARE(f.text("bz"), QString("自提"));
}

void TestSalesForm::refusedLineGoesToTheName()
{
    Fixture f;
    f.open(DocumentKind::wholesale());
    // NONE matches no product, so the line has no name; the refusal sends the caret to the name
    // field ppgg, not the code.
    QTest::keyClicks(f.w("txm"), "NONE");
    f.type("sl", "1");
    f.key("sl", Qt::Key_Return);
    QCOMPARE(f.dialogs.lastText(), QString("商品不可为空！"));
    QVERIFY(f.w("ppgg")->hasFocus());
    QCOMPARE(f.rows(), 0);
}

void TestSalesForm::retailClosingWording()
{
    Fixture f;
    f.open(DocumentKind::retail());
    f.fillHeader();
    f.enterLine("XDD", "1");
    // A negative 抹零额 (yhe) must be refused by every closing path.
    f.type("yhe", "-1");
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    // F8's wording has a space after the comma that F9's and F7's lack; each is pinned exactly.
    QCOMPARE(f.dialogs.lastText(), QString("收款单据， 抹零额不可为负数！"));
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    QCOMPARE(f.dialogs.lastText(), QString("收款单据，抹零额不可为负数！"));
    QTest::keyClick(f.w("txm"), Qt::Key_F7);
    QCOMPARE(f.dialogs.lastText(), QString("收款单据，抹零额不可为负数！"));
    // 打印结单 checks as a print does before it saves.
    f.w<QPushButton>("BB31")->click();
    QCOMPARE(f.dialogs.lastText(), QString("收款单据，抹零额不可为负数！"));
    // No path wrote a header.
    QCOMPARE(f.t.count("xsglz"), 0);
}

void TestSalesForm::printAndCloseSavesFirst()
{
    Fixture f;
    f.open(DocumentKind::retail());
    f.enterLine("XDD", "2");
    // No header yet, so the refusal for the missing 经办人 comes before any save or print.
    f.w<QPushButton>("BB31")->click();
    // Refused: nothing saved and no slip for a sale that was never recorded.
    QCOMPARE(f.dialogs.lastText(), QString("经办人不可为空！"));
    QCOMPARE(f.printed, QStringList());
    QCOMPARE(f.t.count("xsglz"), 0);
    f.fillHeader();
    // Taken before the click, since a successful close moves the form on to the next number (002
    // in wholesaleByKeyboard).
    const QString number = f.text("dh");
    f.w<QPushButton>("BB31")->click();
    // The slip carries the number of the document just saved.
    QCOMPARE(f.printed, QStringList({number}));
    QCOMPARE(f.t.scalar("select shbj from xsglz where dh = ?", {number}).toString(), QString("已审核"));
    // 10 − 2 = 8: printing and closing also posted the stock.
    QCOMPARE(f.t.scalar("select kcsl from sp").toDouble(), 8.0);
}

void TestSalesForm::twoFormsKeepTheirLines()
{
    Fixture f;
    f.open(DocumentKind::retail());
    // Kept aside, and f.form cleared, so the fixture opens a second form while the retail one
    // stays open.
    DocumentEntryForm *retail = f.form;
    f.enterLine("XDD", "4");
    f.form = nullptr;
    f.open(DocumentKind::wholesale());
    f.fillHeader();
    f.enterLine("XDD", "1");
    // F9 on the wholesale form, raising no dialog.
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    QCOMPARE(f.dialogs.shown.size(), 0);
    // The retail document's line is still staged, shown and counted there only.
    QCOMPARE(f.t.scalar("select bj || ' ' || sl from xsglc where dh like 'XSD%'").toString(), QString("dz 4.0"));
    QCOMPARE(retail->findChild<QTableView *>("DBGrid1")->model()->rowCount(), 1);
    // The wholesale form is deleted by hand and f.form pointed back at the retail one, so the
    // fixture is left with one form.
    delete f.form;
    f.form = retail;
    // Closing the retail form drops only its own staged lines; the wholesale document's row in
    // xsglc stays.
    retail->close();
    QCOMPARE(f.t.scalar("select count(*) from xsglc where dh like 'XSD%'").toInt(), 0);
    QCOMPARE(f.t.scalar("select count(*) from xsglc where dh like 'PFD%'").toInt(), 1);
}

QTEST_MAIN(TestSalesForm)
#include "tst_sales_form.moc"
