/*
 * Exercises the movement document from end to end: the entry form opened through EntryFormFixture,
 * its keyboard-driven header and line entry, holding with F9 and posting with F8, resuming a held
 * document through the picker, editing its line in LineEditorDialog, and the DocumentViewer with
 * the slip it prints. The local Fixture seeds two products with stock columns and reads them back
 * as one string, so a stock change compares in one step. Stock moves only on posting: a held
 * document leaves sp as it was until F8, and the rkfx table gains one row per posted line.
 */
#include "common/database/shop_record.h"
#include "documents/document_slip.h"
#include "documents/document_viewer.h"
#include "documents/entry_form_hooks.h"
#include "documents/line_editor_dialog.h"
#include "documents/pending_picker.h"
#include "entry_form_fixture.h"
#include "next_picker.h"
#include "widget_lookup.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

struct Fixture : EntryFormFixture {
    // The text handed to EntryFormFixture is what lx reads after fillHeader, as keyboardAndPosting
    // checks.
    Fixture() : EntryFormFixture(QStringLiteral("报损"))
    {
        // Stock before any posting: XDD 10 at 5, worth 50; TD 2 at 4, worth 8. The postings below
        // are checked against these.
        t.exec("insert into sp (txm, ppgg, dw, jj, kcsl, kcjg, kcje) values ('XDD', '吸顶灯 18W', '个', 8, 10, 5, 50)");
        t.exec("insert into sp (txm, ppgg, dw, jj, kcsl, kcjg, kcje) values ('TD', '筒灯 5W', '个', 3, 2, 4, 8)");
    }
    DocumentEntryForm *open() { return EntryFormFixture::open(DocumentKind::movement()); }
    // 经办人 and 异动原因 filled by their pickers, the caret on 编码.
    void fillHeader() const
    {
        // Two Returns per field; after both pairs f.picked holds one entry per field.
        key("jsr", Qt::Key_Return);
        key("jsr", Qt::Key_Return);
        key("lx", Qt::Key_Return);
        key("lx", Qt::Key_Return);
    }
    QString stock(const char *code) const
    {
        // SQLite's || joins the three columns into one string, so stored reals read like "15.0 5.0
        // 75.0".
        return t.scalar("select kcsl || ' ' || kcjg || ' ' || kcje from sp where txm = ?", {code}).toString();
    }
};

} // namespace

class TestMovementForm : public QObject {
    Q_OBJECT
private slots:
    void opensWithoutMoney();
    void keyboardAndPosting();
    void checksAndPrint();
    void holdResumeEditApprove();
    void resumesAPendingMovementWhateverItsNumber();
    void viewerAndSlip_data();
    void viewerAndSlip();
};

void TestMovementForm::opensWithoutMoney()
{
    Fixture f;
    f.open();
    QCOMPARE(f.form->objectName(), QString("Ftjrkd1"));
    QCOMPARE(f.form->windowTitle(), QString("新增库存异动单"));
    QCOMPARE(f.w<QLabel>("Label1")->text(), QString("库存异动单"));
    // A new movement gets the number YDD, today's date as yyyyMMdd and the sequence 001.
    QCOMPARE(f.text("dh"), "YDD" + QDate::currentDate().toString("yyyyMMdd") + "001");
    // A movement has none of the money fields the other kinds carry.
    for (const char *name : {"yhe", "yfe", "sfe", "yse", "sse"})
        QVERIFY2(!f.w(name), name);
    QVERIFY(!f.w<QPushButton>("BB31"));
    QCOMPARE(f.w<QPushButton>("BB3")->text(), QString("打印-F7"));
    QCOMPARE(f.text("sm"), QString("    数量＞0：入库    数量＜0：出库"));
    QVERIFY(f.w("sm")->isReadOnly());
    QVERIFY(f.w("lx")->isReadOnly());
    QCOMPARE(f.w("lx")->accessibleName(), QString("异动原因"));
    QCOMPARE(f.w<QWidget>("SpeedButton2")->toolTip(), QString("选择异动原因"));
    QCOMPARE(f.w("sl")->toolTip(), QString("异动数量"));
    // The remark belongs to the header: 异动原因, 备注, then the line.
    f.w("lx")->setFocus();
    // Tab goes from lx to bz and then to the line's txm, so the remark sits inside the header's
    // tab order.
    QTest::keyClick(f.w("lx"), Qt::Key_Tab);
    QVERIFY(f.w("bz")->hasFocus());
    QTest::keyClick(f.w("bz"), Qt::Key_Tab);
    QVERIFY(f.w("txm")->hasFocus());
    // Only when JXC_GRAB_DIR is set does the test fill a sample document and save a screenshot
    // there.
    if (qEnvironmentVariableIsSet("JXC_GRAB_DIR")) {
        f.fillHeader();
        f.w("bz")->setText("仓库盘点");
        f.enterLine("XDD", "-3");
        f.enterLine("TD", "5");
        QTest::keyClicks(f.w("txm"), "XDD");
        f.form->grab().save(qEnvironmentVariable("JXC_GRAB_DIR") + "/movement_form.png");
    }
}

void TestMovementForm::keyboardAndPosting()
{
    Fixture f;
    f.open();
    f.fillHeader();
    // One pick per field, employee then party, and the party pick fills lx.
    QCOMPARE(f.picked, QStringList({"employee", "party"}));
    QCOMPARE(f.text("lx"), QString("报损"));
    QVERIFY(f.w("txm")->hasFocus());
    // Enter in the remark moves to the code and saves nothing.
    f.w("bz")->setFocus();
    f.w("bz")->setText("盘点");
    f.key("bz", Qt::Key_Return);
    QVERIFY(f.w("txm")->hasFocus());
    // rkglz is still empty, so Enter in bz saved nothing.
    QCOMPARE(f.t.count("rkglz"), 0);
    // The price is the product's unit cost; Enter in it goes to the quantity.
    QTest::keyClicks(f.w("txm"), "XDD");
    // The price shown is XDD's kcjg of 5, not its jj of 8.
    QCOMPARE(f.text("jg"), QString("5"));
    f.key("jg", Qt::Key_Return);
    QVERIFY(f.w("sl")->hasFocus());
    f.type("sl", "5");
    f.key("sl", Qt::Key_Return);
    f.enterLine("TD", "-5");
    // Quantities cancel, 5 + (−5) = 0, while amounts do not: 5 × 5 + (−5) × 4 = 25 − 20 = 5.
    QCOMPARE(f.text("hjsl"), QString("0"));
    QCOMPARE(f.text("hjje"), QString("5"));
    // F8 posts at once, with no prompt.
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.dialogs.shown.size(), 0);
    QCOMPARE(f.t.scalar("select shbj || ' ' || lx || ' ' || bz || ' ' || hjsl || ' ' || hjje from rkglz").toString(),
             QString("已审核 报损 盘点 0.0 5.0"));
    // XDD gains 5: 10 + 5 = 15 and 50 + 25 = 75. TD loses 5: 2 − 5 = −3 and 8 − 20 = −12, so stock
    // may go negative.
    QCOMPARE(f.stock("XDD"), QString("15.0 5.0 75.0"));
    QCOMPARE(f.stock("TD"), QString("-3.0 4.0 -12.0"));
    QCOMPARE(f.t.count("rkfx"), 2);
    // Employee and date stay; reason and remark are cleared for the next document.
    QCOMPARE(f.text("jsr"), QString("张三"));
    QCOMPARE(f.text("lx"), QString());
    QCOMPARE(f.text("bz"), QString());
    // The next document takes the next sequence number of the day.
    QCOMPARE(f.text("dh").right(3), QString("002"));
    QCOMPARE(f.rows(), 0);
    QVERIFY(f.w("lx")->hasFocus());
}

void TestMovementForm::checksAndPrint()
{
    Fixture f;
    f.open();
    QStringList previews;
    DocumentEntryForm::Hooks hooks;
    // The employee hook answers at once, so one Return in jsr fills it.
    hooks.pickEmployee = [](QWidget *) { return QStringLiteral("张三"); };
    // The print hook records the document number instead of showing a preview.
    hooks.print = [&](DocumentEntryForm *form) { previews << form->session().number(); };
    f.form->setHooks(hooks);
    // F7 with no lines is refused before any hook runs.
    QTest::keyClick(f.w("txm"), Qt::Key_F7);
    QCOMPARE(f.dialogs.lastText(), QString("明细不可为空！"));
    f.enterLine("XDD", "1");
    // Printing needs neither employee nor reason.
    QTest::keyClick(f.w("txm"), Qt::Key_F7);
    QCOMPARE(previews.size(), 1);
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    QCOMPARE(f.dialogs.lastText(), QString("经办人不可为空！"));
    f.key("jsr", Qt::Key_Return);
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    // With the employee present, the reason is checked next, and focus is sent to lx.
    QCOMPARE(f.dialogs.lastText(), QString("异动原因不可为空！"));
    QCOMPARE(f.dialogs.shown.last().caption, QString("提示"));
    QVERIFY(f.w("lx")->hasFocus());
    // None of the refused saves wrote a header.
    QCOMPARE(f.t.count("rkglz"), 0);
}

void TestMovementForm::holdResumeEditApprove()
{
    Fixture f;
    f.open();
    f.fillHeader();
    f.enterLine("XDD", "2");
    // F9 holds the document: it is stored with shbj 未审核 and no stock change.
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    const QString held = f.t.scalar("select dh from rkglz where shbj = '未审核'").toString();
    QVERIFY(!held.isEmpty());

    // The movement picker lists the pending documents by reason.
    DocumentPicker picker(PendingPicker::spec(DocumentKind::movement()), f.t.db(), "报", nullptr);
    QCOMPARE(picker.objectName(), QString("Fxzrk1"));
    QCOMPARE(picker.size(), QSize(692, 473));
    QCOMPARE(picker.windowTitle(), QString("选择异动挂单（未审异动单）"));
    QCOMPARE(picker.findChild<QLineEdit *>("Edit2")->accessibleName(), QString("原因"));
    auto *grid = picker.findChild<QTableView *>("DBGrid1");
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QString("异动原因"));
    // Only the one held document is listed.
    QCOMPARE(grid->model()->rowCount(), 1);
    picker.choose();
    QCOMPARE(picker.chosenNumber(), held);

    QVERIFY(f.form->resumeDocument(held));
    QCOMPARE(f.form->windowTitle(), QString("修改库存异动单"));
    QCOMPARE(f.text("lx"), QString("报损"));
    QCOMPARE(f.rows(), 1);
    {
        // The editor changes the quantity only.
        LineEditorDialog editor(f.form->session(), f.form->session().lines().first().id, f.form);
        QCOMPARE(editor.objectName(), QString("Fxgmx2"));
        QCOMPARE(editor.windowTitle(), QString("修改异动明细"));
        QVERIFY(editor.findChild<QLineEdit *>("jg")->isReadOnly());
        QCOMPARE(editor.size(), QSize(392, 253));
        // Everything fits that size.
        QVERIFY(editor.layout()->minimumSize().width() <= 392);
        QVERIFY(editor.layout()->minimumSize().height() <= 253);
        QStringList labels;
        // Labels are gathered in field order through their buddy, so the expected list matches
        // field by field.
        for (const char *field : {"txm", "ppgg", "dw", "jg", "sl", "je"})
            for (QLabel *l : editor.findChildren<QLabel *>())
                if (l->buddy() == editor.findChild<QLineEdit *>(field))
                    labels << l->text();
        QCOMPARE(labels, (QStringList{"　　编码", "商品名称", "单位", "　　单价", "　　数量", "　　金额"}));
        QCOMPARE(editor.findChild<QLineEdit *>("txm")->accessibleName(), QString("编码"));
        bool noted = false;
        for (QLabel *l : editor.findChildren<QLabel *>())
            noted = noted || l->text() == "数量＜0：出库";
        QVERIFY(noted);
        editor.findChild<QLineEdit *>("sl")->setText("-3");
        // je is the new sl times the kept price: −3 × 5 = −15.00.
        QCOMPARE(editor.findChild<QLineEdit *>("je")->text(), QString("-15.00"));
        editor.save();
        QCOMPARE(f.dialogs.lastText(), QString("异动明细修改成功！"));
    }
    // The editor stores the line directly, so the form must reload to show the new total.
    f.form->refreshLines();
    QCOMPARE(f.text("hjje"), QString("-15"));
    QCOMPARE(f.stock("XDD"), QString("10.0 5.0 50.0"));   // held: no stock change yet
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.t.scalar("select shbj || ' ' || hjsl from rkglz").toString(), QString("已审核 -3.0"));
    // Posting takes 3 off XDD: 10 − 3 = 7, and 50 − 15 = 35.
    QCOMPARE(f.stock("XDD"), QString("7.0 5.0 35.0"));
    QCOMPARE(f.t.count("rkfx"), 1);
    // After posting the form goes back to a new document.
    QCOMPARE(f.form->windowTitle(), QString("新增库存异动单"));
}

// 取单 lists every pending movement, one under an older version's number
// too, and resumes it: it is saved under its own number, and the form then
// goes on with the day's next YDD number.
void TestMovementForm::resumesAPendingMovementWhateverItsNumber()
{
    Fixture f;
    // A pending header under a number without the YDD prefix, with one line of 2 at 5.
    f.t.exec("insert into rkglz (shbj, dh, kdrq, rq, lx, jsr, bz, hjsl, hjje) "
             "values ('未审核', 'RK0415', '2015-04-15', '2015-04-15', '报溢', '李四', '旧单', 2, 10)");
    f.t.exec("insert into rkglc (dh, bj, txm, ppgg, dw, sl, jg, je) values ('RK0415', 'yz', 'XDD', '吸顶灯 18W', '个', 2, 5, 10)");
    f.open();
    // The real hooks, built from the context, so F6 opens an actual DocumentPicker.
    f.form->setHooks(EntryFormHooks::make(f.context));
    const QString fresh = "YDD" + QDate::currentDate().toString("yyyyMMdd") + "001";
    QCOMPARE(f.text("dh"), fresh);
    QStringList listed;
    // The callback runs on the next picker that opens: it records the numbers in grid column 2 and
    // presses xuan to choose.
    onNextPicker([&](DocumentPicker *picker) {
        listed = columnTexts(picker->findChild<QTableView *>("DBGrid1")->model(), 2);
        picker->findChild<QPushButton *>("xuan")->click();
        if (picker->isVisible())   // nothing to choose: it stays open
            picker->reject();
    });
    QTest::keyClick(f.w("txm"), Qt::Key_F6);
    QCOMPARE(listed, QStringList{"RK0415"});
    // No prompt was shown, so the choice went through without a warning.
    QCOMPARE(f.dialogs.shown.size(), 0);
    QCOMPARE(f.form->windowTitle(), QString("修改库存异动单"));
    QCOMPARE(f.text("dh"), QString("RK0415"));
    QCOMPARE(f.text("lx"), QString("报溢"));
    QCOMPARE(f.text("jsr"), QString("李四"));
    QCOMPARE(f.rows(), 1);
    // Back from the picker, as the window system gives it back.
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    // TD enters at its kcjg of 4, so this line is −1 × 4 = −4.
    f.enterLine("TD", "-1");
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    QCOMPARE(f.dialogs.shown.size(), 0);
    // A single header row, with 2 − 1 = 1 and 10 − 4 = 6: the resumed document was saved over its
    // own header, not as a second one.
    QCOMPARE(f.t.scalar("select group_concat(shbj || ' ' || lx || ' ' || hjsl || ' ' || hjje) from rkglz").toString(),
             QString("未审核 报溢 1.0 6.0"));
    // Both lines, the old and the new, sit under RK0415 with bj yz.
    QCOMPARE(f.t.scalar("select group_concat(dh || bj) from rkglc").toString(), QString("RK0415yz,RK0415yz"));
    QCOMPARE(f.form->windowTitle(), QString("新增库存异动单"));
    // The form then offers the day's first YDD number again.
    QCOMPARE(f.text("dh"), fresh);
}

void TestMovementForm::viewerAndSlip_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("capitals");
    // A negative total adds "(出)" to the amount in words; zero and a positive total do not.
    QTest::newRow("out") << "-120.50" << "(大写)壹佰贰拾圆伍角整(出)";
    QTest::newRow("zero") << "0" << "(大写)零";   // the words of zero, no "(出)"
    QTest::newRow("in") << "30" << "(大写)叁拾圆整";
}

void TestMovementForm::viewerAndSlip()
{
    QFETCH(QString, total);
    QFETCH(QString, capitals);
    TestDatabase t;
    ScriptedDialogs dialogs;
    // The same total is bound to the header's hjje and to its single line's je.
    t.exec("insert into rkglz (shbj, dh, rq, lx, jsr, bz, hjsl, hjje) "
           "values ('未审核', 'YDD20260301001', '2026-03-01', '报损', '张三', '摔坏', -1, ?)", {total});
    t.exec("insert into rkglc (dh, bj, txm, ppgg, dw, sl, jg, je) values ('YDD20260301001', 'yz', 'A1', 'A1灯', '个', -1, 1, ?)",
           {total});
    AppContext context{t.db(), Session("王明", {}), nullptr, nullptr};
    DocumentViewer viewer(DocumentKind::movement(), context);
    QCOMPARE(viewer.objectName(), QString("Fllrkd1"));
    QCOMPARE(viewer.windowTitle(), QString("浏览库存异动单"));
    Report printed;
    // The printer callback keeps a copy of the Report instead of printing it.
    viewer.setPrinter([&](QWidget *, const Report &slip) { printed = slip; });
    // A navigator over one number, positioned at index 0, loads that document into the viewer.
    viewer.setNavigator(std::make_unique<NumberListNavigator>(QStringList{"YDD20260301001"}), 0);
    QCOMPARE(viewer.findChild<QLineEdit *>("lx")->text(), QString("报损"));
    QCOMPARE(viewer.findChild<QLineEdit *>("sm")->text(), QString("    数量＞0：入库    数量＜0：出库"));
    QVERIFY(!viewer.findChild<QLineEdit *>("yhe"));
    // BB5 builds the slip and hands it to the printer callback.
    viewer.findChild<QPushButton *>("BB5")->click();
    QStringList texts;
    for (const ReportBand *band : {&printed.title, &printed.summary})
        for (const ReportItem &i : band->items)
            texts << i.text;
    for (const QString &e : QStringList{ShopRecord::load(t.db()).mcdy + "库存异动单", "异动:", "报损", "备注:", "摔坏", "单号:", "YDD20260301001",
                                        "经办:", "张三", "制单:", "王明", capitals,
                                        "￥" + Money::parse(total).toString2()})
        QVERIFY2(texts.contains(e), qPrintable(e + "\n" + texts.join('|')));
    QVERIFY(!texts.contains("应收:"));
    // Reason over remark on the left, number over date on the right; 经办 before 制单.
    const auto at = [](const ReportBand &band, const QString &text) {
        for (const ReportItem &i : band.items)
            if (i.text == text)
                return i.rectMm.topLeft();
        return QPointF(-1, -1);
    };
    QCOMPARE(at(printed.title, "异动:").x(), at(printed.title, "备注:").x());
    QVERIFY(at(printed.title, "异动:").y() < at(printed.title, "备注:").y());
    QCOMPARE(at(printed.title, "单号:").x(), at(printed.title, "日期:").x());
    QVERIFY(at(printed.title, "单号:").y() < at(printed.title, "日期:").y());
    QVERIFY(at(printed.title, "异动:").x() < at(printed.title, "单号:").x());
    QVERIFY(at(printed.summary, "经办:").x() < at(printed.summary, "制单:").x());
    // Rules between the six columns, in the header and in every line.
    QCOMPARE(printed.detail.lines.size(), 5);
    for (const ReportLine &l : printed.detail.lines)
        QCOMPARE(l.mm.dx(), 0.0);
    // The title in bold 14 pt, every other text in 10 pt.
    const QString title = ShopRecord::load(t.db()).mcdy + "库存异动单";
    int items = 0;
    for (const ReportBand *band : {&printed.title, &printed.columnHeader, &printed.detail, &printed.summary})
        for (const ReportItem &i : band->items) {
            const bool isTitle = i.text == title;
            QVERIFY2(qFuzzyCompare(i.pixelSize, ReportItem::points(isTitle ? 14 : 10)), qPrintable(i.text + i.field));
            QCOMPARE(i.bold, isTitle);
            ++items;
        }
    // Counts every item across the four bands, 29 in all, so an extra or missing text fails the
    // test.
    QCOMPARE(items, 1 + 8 + 6 + 6 + 8);
}

QTEST_MAIN(TestMovementForm)
#include "tst_movement_form.moc"
