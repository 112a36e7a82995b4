/*
 * Checks pending-document listing and the DocumentPicker built from PendingPicker::spec: which
 * held headers PendingDocuments::list returns for each kind and filter, the picker's window,
 * sorting, layout and tab order, how its two date edits correct each other, and resuming a
 * purchase from the entry form with F6. seed fills the purchase, sales and movement header tables
 * with pending and approved rows, including numbers without each kind's usual prefix, so the tests
 * show which rows a kind claims. Tests that drive real windows show the picker and wait until it
 * is exposed or active before checking focus, geometry or scroll bars.
 */
#include "common/app_context.h"
#include "documents/document_entry_form.h"
#include "documents/entry_form_hooks.h"
#include "documents/pending_documents.h"
#include "documents/pending_picker.h"
#include "next_picker.h"
#include "scripted_dialogs.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QLayout>
#include <QTableView>
#include <QtTest>

namespace {

// Headers of every kind, pending and approved, on several days.
void seed(const TestDatabase &t)
{
    // Each purchase row is number, date, ghs, shbj and amount; one is approved so that it must
    // never be listed.
    const QList<QStringList> purchases{{"CGD20260301001", "2026-03-01", "光明灯具厂", "未审核", "100"},
                                       {"CGD20260302001", "2026-03-02", "华艺照明", "未审核", "20"},
                                       {"CGD20260303001", "2026-03-03", "光明灯具厂", "已审核", "30"},
                                       {"CGD20260310001", "2026-03-10", "光明灯具厂", "未审核", "5"},
                                       // Held in an older shop, under its own numbering.
                                       {"OLD20200101001", "2020-01-01", "旧灯具行", "未审核", "7"}};
    for (const QStringList &p : purchases)
        t.exec("insert into cgglz (dh, rq, ghs, shbj, hjsl, hjje, yhe, yfe, sfe, jsr) values (?, ?, ?, ?, 1, ?, 0, ?, 0, '张三')",
               {p[0], p[1], p[2], p[3], p[4], p[4]});
    // All sales share one date; only the number and kh set them apart.
    const QList<QStringList> sales{{"XSD20260301001", "零售客户", "未审核"}, {"PFD20260301001", "星光酒店", "未审核"},
                                   {"PFD20260301002", "星光酒店", "已审核"}, {"XSD20260302001", "零售客户", "未审核"},
                                   // Retail or wholesale? Its number does not say: neither lists it.
                                   {"OLD0415", "零售客户", "未审核"}};
    for (const QStringList &s : sales)
        t.exec("insert into xsglz (dh, rq, kh, shbj, hjsl, hjje) values (?, '2026-03-01', ?, ?, 1, 10)", {s[0], s[1], s[2]});
    // Movements under numbers of every sort: an older version's, one without any.
    const QList<QStringList> movements{{"YDD20260301001", "报损", "未审核"}, {"RK0415", "盘点盈余", "未审核"},
                                       {"YDD20260302001", "报损", "已审核"}, {"", "赠品出库", "未审核"},
                                       {"ydd20260303001", "报损", "未审核"}};
    // Every movement is dated 2026-03-01, so only the number, reason and shbj differ.
    for (const QStringList &m : movements)
        t.exec("insert into rkglz (dh, rq, lx, shbj, hjsl, hjje) values (?, '2026-03-01', ?, ?, 1, 10)", {m[0], m[1], m[2]});
}

QStringList numbers(const QList<PendingDocuments::Row> &rows)
{
    // Numbers in the order the list returned them, so the comparisons check order as well as
    // content.
    QStringList out;
    for (const auto &r : rows)
        out << r.dh;
    return out;
}

QStringList gridColumn(QTableView *grid, int column)
{
    return columnTexts(grid->model(), column);
}

} // namespace

class TestPendingPicker : public QObject {
    Q_OBJECT
private slots:
    void listsPendingOfItsKind_data();
    void listsPendingOfItsKind();
    void pickerWindow();
    void movementPickerShowsEveryColumn();
    void emptyListWarnsAndStays();
    void panelReadsInOrder_data();
    void panelReadsInOrder();
    void datesFollowAPickedDate_data();
    void datesFollowAPickedDate();
    void resumeFromTheFormWithF6();
};

void TestPendingPicker::listsPendingOfItsKind_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");
    const auto &p = DocumentKind::purchase();
    // The purchase tables hold purchases alone: every pending header, whatever its number.
    QTest::newRow("every pending, oldest first") << &p << "" << "" << ""
        << QStringList{"CGD20260301001", "CGD20260302001", "CGD20260310001", "OLD20200101001"};
    QTest::newRow("an older shop's number") << &p << "旧" << "" << "" << QStringList{"OLD20200101001"};
    QTest::newRow("part of the name") << &p << "光明" << "" << ""
        << QStringList{"CGD20260301001", "CGD20260310001"};
    // Both ends count: the headers of March 2 and March 10 are both kept.
    QTest::newRow("range, both ends in") << &p << "" << "2026-03-02" << "2026-03-10"
        << QStringList{"CGD20260302001", "CGD20260310001"};
    // A trailing quote is matched as text, finds no row and causes no error.
    QTest::newRow("a quote is only text") << &p << "光明'" << "" << "" << QStringList{};
    // Retail lists only the XSD numbers; OLD0415 in the same table shows up in neither sales kind.
    QTest::newRow("retail only") << &DocumentKind::retail() << "" << "" << ""
        << QStringList{"XSD20260301001", "XSD20260302001"};
    QTest::newRow("wholesale only") << &DocumentKind::wholesale() << "" << "" << ""
        << QStringList{"PFD20260301001"};
    // The movement table holds movements alone: every pending header, whatever its number.
    const auto &m = DocumentKind::movement();
    // An empty number and a lower-case ydd one are listed too, in the order shown; the approved
    // YDD20260302001 is not.
    QTest::newRow("movement, whatever the number") << &m << "" << "" << ""
        << QStringList{"YDD20260301001", "RK0415", "", "ydd20260303001"};
    // 损 matches 报损 but neither 盘点盈余 nor 赠品出库.
    QTest::newRow("movement, part of the reason") << &m << "损" << "" << ""
        << QStringList{"YDD20260301001", "ydd20260303001"};
}

void TestPendingPicker::listsPendingOfItsKind()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, party);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    TestDatabase t;
    seed(t);
    PendingDocuments::Filter filter;
    filter.party = party;
    // The dates are set only when the row gives them, so the other rows leave the range unset.
    if (!from.isEmpty()) {
        filter.from = QDate::fromString(from, "yyyy-MM-dd");
        filter.to = QDate::fromString(to, "yyyy-MM-dd");
    }
    QCOMPARE(numbers(PendingDocuments::list(t.db(), *kind, filter)), expected);
}

void TestPendingPicker::pickerWindow()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    seed(t);
    // The initial name fills Edit2 and the list is already filtered by it: two of the 光明灯具厂
    // headers are pending.
    DocumentPicker picker(PendingPicker::spec(DocumentKind::purchase()), t.db(), "光明", nullptr);
    QCOMPARE(picker.objectName(), QString("Fxzcg1"));
    QCOMPARE(picker.windowTitle(), QString("选择采购挂单（未审采购单）"));
    QCOMPARE(picker.findChild<QLineEdit *>("Edit2")->text(), QString("光明"));
    QVERIFY(!picker.findChild<QCheckBox *>("CheckBox1")->isChecked());
    QCOMPARE(picker.findChild<QDateEdit *>("DateTimePicker2")->date(), QDate::currentDate());
    // The range defaults to a month back up to today, but CheckBox1 is off, so it is not applied.
    QCOMPARE(picker.findChild<QDateEdit *>("DateTimePicker1")->date(), QDate::currentDate().addMonths(-1));
    auto *grid = picker.findChild<QTableView *>("DBGrid1");
    QCOMPARE(gridColumn(grid, 2), (QStringList{"CGD20260301001", "CGD20260310001"}));
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QString("厂商"));

    // Amounts sort by value: 5 before 100, then 100 first.
    grid->horizontalHeader()->sectionClicked(5);
    // Sorting is by value: as text "100" would come before "5".
    QCOMPARE(gridColumn(grid, 5), (QStringList{"5", "100"}));
    grid->horizontalHeader()->sectionClicked(5);
    QCOMPARE(gridColumn(grid, 5), (QStringList{"100", "5"}));

    // Enter in the name box queries; the check box adds the range.
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    auto *name = picker.findChild<QLineEdit *>("Edit2");
    name->clear();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    // With the name cleared, Return lists all four pending purchases and moves focus to the grid.
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(QApplication::focusWidget(), grid);
    picker.findChild<QCheckBox *>("CheckBox1")->setChecked(true);
    picker.findChild<QDateEdit *>("DateTimePicker1")->setDate(QDate(2026, 3, 2));
    picker.findChild<QDateEdit *>("DateTimePicker2")->setDate(QDate(2026, 3, 9));
    picker.findChild<QPushButton *>("cha")->click();
    // March 2 to 9 drops CGD20260310001, leaving one row.
    QCOMPARE(gridColumn(grid, 2), QStringList{"CGD20260302001"});
    // Return in the grid accepts the dialog with the current row's number.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.chosenNumber(), QString("CGD20260302001"));
    QVERIFY(dialogs.shown.isEmpty());
}

// At its size, with more documents than it shows at once (a vertical scroll
// bar), in the program's font: every column whole, no horizontal scroll bar,
// no title or value cut.
void TestPendingPicker::movementPickerShowsEveryColumn()
{
    // Sets the application font for the test and puts the previous one back when the scope ends.
    struct ShopFont {
        const QFont before = QApplication::font();
        ShopFont()
        {
            QFont font("WenQuanYi Micro Hei");   // the program's font (Application::setUp)
            font.setPixelSize(13);
            QApplication::setFont(font);
        }
        ~ShopFont() { QApplication::setFont(before); }
    } shopFont;
    TestDatabase t;
    // Thirty rows, more than fit, so the vertical scroll bar appears; long names and large
    // negative figures give the widest cells.
    for (int i = 1; i <= 30; ++i)
        t.exec("insert into rkglz (dh, rq, lx, shbj, hjsl, hjje, jsr) values (?, '2026-03-28', '盘点盈余', '未审核', "
               "-12345.5, -1234567.89, '欧阳明辉')",
               {i % 2 ? QString("YDD20260328%1").arg(i, 3, 10, QChar('0')) : QString("RK%1").arg(i, 10, 10, QChar('0'))});
    DocumentPicker picker(PendingPicker::spec(DocumentKind::movement()), t.db(), "", nullptr);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.size(), QSize(692, 473));
    QVERIFY(picker.layout()->minimumSize().width() <= 692);
    auto *grid = picker.findChild<QTableView *>("DBGrid1");
    QHeaderView *header = grid->horizontalHeader();
    QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
    QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("单号"));
    // The number column is 110 pixels wide, and all seven columns fit the viewport.
    QCOMPARE(header->sectionSize(2), 110);
    QCOMPARE(header->count(), 7);
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY2(header->length() <= grid->viewport()->width(),
             qPrintable(QString("%1 > %2").arg(header->length()).arg(grid->viewport()->width())));
    // Each title and each value within its cell, past the rule and the
    // margins the style keeps (a text a fraction too wide is cut with …).
    const int rule = grid->showGrid() ? 1 : 0;
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int titleMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetricsF cellText(grid->font());
    const QFontMetricsF titleText(header->font());
    for (int c = 0; c < header->count(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        // Each title, with the header's margins on both sides, fits its section width.
        QVERIFY2(titleText.horizontalAdvance(title) + titleMargins <= header->sectionSize(c), qPrintable(title));
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString text = grid->model()->index(r, c).data().toString();
            QVERIFY2(cellText.horizontalAdvance(text) + margins + rule <= header->sectionSize(c),
                     qPrintable(title + ": " + text));
        }
    }
    if (qEnvironmentVariableIsSet("JXC_GRAB_DIR"))
        picker.grab().save(qEnvironmentVariable("JXC_GRAB_DIR") + "/movement_picker.png");
}

void TestPendingPicker::emptyListWarnsAndStays()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    // An empty database, so the wholesale picker has nothing to list.
    DocumentPicker picker(PendingPicker::spec(DocumentKind::wholesale()), t.db(), "", nullptr);
    QCOMPARE(picker.objectName(), QString("Fxzxs1"));
    QCOMPARE(picker.windowTitle(), QString("选择销售挂单（未审销售单）"));
    picker.show();
    picker.findChild<QPushButton *>("xuan")->click();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.last().caption, QString("警告"));
    QCOMPARE(dialogs.lastText(), QString("没有单据可选择！"));
    // Choosing with nothing listed shows one warning and leaves the picker open.
    QVERIFY(picker.isVisible());
    picker.findChild<QPushButton *>("guan")->click();
    QVERIFY(!picker.isVisible());
    // guan closes the picker as rejected.
    QCOMPARE(picker.result(), int(QDialog::Rejected));
}

void TestPendingPicker::panelReadsInOrder_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QStringList>("order");
    const QStringList dates{"CheckBox1", "DateTimePicker1", "DateTimePicker2"};
    const QStringList buttons{"cha", "xuan", "guan"};
    QTest::newRow("purchase: the name first") << &DocumentKind::purchase()
                                              << QStringList{"厂商", "Edit2"} + dates + buttons;
    QTest::newRow("retail: the name first") << &DocumentKind::retail() << QStringList{"客户", "Edit2"} + dates + buttons;
    // For movements the date controls come before the reason label and Edit2.
    QTest::newRow("movement: the reason after the dates") << &DocumentKind::movement()
                                                          << dates + QStringList{"原因", "Edit2"} + buttons;
}

// The bottom panel from left to right (a label by its text), and Tab along
// its inputs in that order.
void TestPendingPicker::panelReadsInOrder()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QStringList, order);
    TestDatabase t;
    DocumentPicker picker(PendingPicker::spec(*kind), t.db(), "", nullptr);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QList<QPair<int, QString>> placed;
    // Only visible direct children of the picker count, the table excluded; labels count only when
    // their buddy is Edit2.
    for (QWidget *w : picker.findChildren<QWidget *>()) {
        if (!w->isVisible() || w->parentWidget() != &picker || qobject_cast<QTableView *>(w))
            continue;
        auto *label = qobject_cast<QLabel *>(w);
        if (label && label->buddy() != picker.findChild<QWidget *>("Edit2"))
            continue;   // 至
        placed << qMakePair(w->x(), label ? label->text() : w->objectName());
    }
    // Sorting by x position gives the left-to-right order.
    std::sort(placed.begin(), placed.end());
    QStringList shown;
    for (const auto &p : placed)
        shown << p.second;
    QCOMPARE(shown, order);

    QStringList inputs;
    // Only the Edit, Date and Check controls are inputs; labels and buttons are left out of the
    // tab check.
    for (const QString &name : order)
        if (name.startsWith("Edit") || name.startsWith("Date") || name.startsWith("Check"))
            inputs << name;
    QStringList tabbed{inputs.first()};
    // Follows the focus chain from the first input, noting each input as it is reached, until all
    // have been seen.
    for (QWidget *w = picker.findChild<QWidget *>(inputs.first())->nextInFocusChain(); tabbed.size() < inputs.size();
         w = w->nextInFocusChain())
        if (inputs.contains(w->objectName()))
            tabbed << w->objectName();
    QCOMPARE(tabbed, inputs);
}

void TestPendingPicker::datesFollowAPickedDate_data()
{
    QTest::addColumn<QString>("set");       // "pick" in the calendar, or "type"
    QTest::addColumn<QString>("end");       // "from" or "to"
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    const QDate march1(2026, 3, 1), march5(2026, 3, 5), march9(2026, 3, 9), feb20(2026, 2, 20);
    // Picking a from date after the to date pulls to along to it.
    QTest::newRow("from picked after to: to follows") << "pick" << "from" << march9 << march9 << march9;
    QTest::newRow("to picked before from: from follows") << "pick" << "to" << feb20 << feb20 << feb20;
    // A picked date inside the range changes nothing else.
    QTest::newRow("from picked inside the range") << "pick" << "from" << QDate(2026, 3, 3) << QDate(2026, 3, 3) << march5;
    // A date typed is not corrected: the range may stand inside out.
    QTest::newRow("from typed after to") << "type" << "from" << march9 << march9 << march5;
    QTest::newRow("to typed before from") << "type" << "to" << feb20 << march1 << feb20;
}

// The two dates correct each other when a calendar closes on a date, not on
// every change.
void TestPendingPicker::datesFollowAPickedDate()
{
    QFETCH(QString, set);
    QFETCH(QString, end);
    QFETCH(QDate, date);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    TestDatabase t;
    DocumentPicker picker(PendingPicker::spec(DocumentKind::purchase()), t.db(), "", nullptr);
    auto *fromEdit = picker.findChild<QDateEdit *>("DateTimePicker1");
    auto *toEdit = picker.findChild<QDateEdit *>("DateTimePicker2");
    // Every row starts from the range March 1 to March 5.
    fromEdit->setDate(QDate(2026, 3, 1));
    toEdit->setDate(QDate(2026, 3, 5));
    QDateEdit *edit = end == "from" ? fromEdit : toEdit;
    if (set == "pick")
        emit edit->calendarWidget()->clicked(date);   // the clerk clicks a day, which closes the calendar
    else
        edit->setDate(date);
    QCOMPARE(fromEdit->date(), from);
    QCOMPARE(toEdit->date(), to);
}

void TestPendingPicker::resumeFromTheFormWithF6()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("insert into sp (txm, ppgg, dw, jj) values ('XDD', '吸顶灯', '个', 12)");
    // A pending header whose two lines, 1 × 40 + 3 × 20, give hjje 100 and hjsl 4; 30 of it paid.
    t.exec("insert into cgglz (shbj, dh, rq, ghs, jsr, bz, hjsl, hjje, yhe, yfe, sfe, qk) "
           "values ('未审核', 'CGD20260301001', '2026-03-01', '光明灯具厂', '张三', '春季', 4, 100, 0, 100, 30, 70)");
    t.exec("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values "
           "('CGD20260301001', 'yz', 'A1', 'A灯', '个', 1, 40, 40), ('CGD20260301001', 'yz', 'B2', 'B灯', '个', 3, 20, 60)");
    AppContext context{t.db(), Session("系统管理员", {}), nullptr, nullptr};
    DocumentEntryForm form(DocumentKind::purchase(), context);
    form.setHooks(EntryFormHooks::make(context));
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // A line of the new document is staged; resuming must not carry it along.
    ProductRow product;
    product.txm = "XDD";
    product.ppgg = "吸顶灯";
    product.dw = "个";
    form.appendChosenProduct(product);
    // The chosen product is staged in cgglc with bj 'dz'.
    QCOMPARE(t.scalar("select count(*) from cgglc where bj = 'dz'").toInt(), 1);

    bool picked = false;
    onNextPicker([&](DocumentPicker *picker) {
        picked = true;
        // Opened from the form, the picker's name box is empty, so every pending purchase is
        // listed; xuan then picks the only one.
        QCOMPARE(picker->findChild<QLineEdit *>("Edit2")->text(), QString());
        picker->findChild<QPushButton *>("xuan")->click();
    });
    // F6 in txm opens the pending picker.
    QTest::keyClick(form.findChild<QWidget *>("txm"), Qt::Key_F6);
    QVERIFY(picked);
    // Resuming discarded the staged line, so no 'dz' row is left.
    QCOMPARE(t.scalar("select count(*) from cgglc where bj = 'dz'").toInt(), 0);
    QCOMPARE(form.windowTitle(), QString("修改采购入库单"));
    auto text = [&](const char *name) { return form.findChild<QLineEdit *>(name)->text(); };
    QCOMPARE(text("dh"), QString("CGD20260301001"));
    QCOMPARE(form.findChild<QDateEdit *>("DateTimePicker1")->date(), QDate(2026, 3, 1));
    QCOMPARE(text("ghs"), QString("光明灯具厂"));
    QCOMPARE(text("jsr"), QString("张三"));
    QCOMPARE(text("bz"), QString("春季"));
    // The form's header fields come from the stored header, not recomputed from its lines.
    QCOMPARE(text("hjsl"), QString("4"));
    QCOMPARE(text("hjje"), QString("100"));
    QCOMPARE(text("yhe"), QString("0"));
    QCOMPARE(text("yfe"), QString("100"));
    QCOMPARE(text("sfe"), QString("30"));
    QCOMPARE(form.findChild<QTableView *>("DBGrid1")->model()->rowCount(), 2);
}

QTEST_MAIN(TestPendingPicker)
#include "tst_pending_picker.moc"
