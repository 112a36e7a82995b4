/*
 * GUI tests for the settlement windows: the payment and receipt dialog, the other income and
 * expense dialog, their list windows, the bill lists and the bill picker. Shop builds a
 * TestDatabase holding two employees and one expense item, an MDI area and a WindowHost, and opens
 * ListWindows through the host as the main window does. The helpers run a list's condition dialog,
 * read grid columns and colours by field name, and answer modal pickers. They do so by queueing
 * pickInNextModal, or a zero-delay timer, before the call that opens the picker. Each test builds
 * its own Shop or TestDatabase, so rows and recorded dialogs never carry over from one test to the
 * next.
 */
#include "assistive_press.h"
#include "assistive_text.h"
#include "common/app_context.h"
#include "common/colors.h"
#include "common/lists/list_totals_bar.h"
#include "common/database/database.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/lists/query_dialog.h"
#include "common/widgets/window_host.h"
#include "documents/document_viewer.h"
#include "grid_clicks.h"
#include "modal_pick.h"
#include "read_back.h"
#include "scripted_dialogs.h"
#include "settlement/bill_picker.h"
#include "settlement/income_expense_dialog.h"
#include "settlement/settlement_book.h"
#include "settlement/settlement_dialog.h"
#include "settlement/settlement_lists.h"
#include "settlement_bills.h"
#include "test_database.h"
#include "widget_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Computed once when the test program starts. addRow dates its rows by this value unless told
// otherwise, and a newly opened list shows only the current day's rows.
const QString Today = QDate::currentDate().toString("yyyy-MM-dd");

// Writes a settlement row directly, so the bill's arrears stay as addBill left them. The party is
// always 光明灯具厂 and the employee always 张三.
void addRow(const TestDatabase &t, const SettlementKind &k, const QString &shbj, const QString &dh, const QString &je,
            const QString &rq = Today)
{
    t.exec(QString("insert into %1 (shbj, rq, dh, %2, je, jsr, bz) values (?, ?, ?, '光明灯具厂', ?, '张三', '')")
               .arg(k.rowTable, k.partyColumn),
           {shbj, rq, dh, je});
}

Money arrearsOf(const TestDatabase &t, const SettlementKind &k, const QString &dh)
{
    // Reads the bill's qk through readBack so it compares as Money with Money::parse values.
    return readBack(t.scalar(QString("select qk from %1 where dh = ?").arg(k.billTable), {dh}));
}

// The column titles of the list's printout.
QStringList printedTitles(ListWindow *list)
{
    QStringList titles;
    for (const ReportItem &i : list->buildReport().columnHeader.items)
        titles << i.text;
    return titles;
}

QStringList column(ListWindow *list, const QString &field)
{
    // Looks the column up by field name, so the tests keep working if the grid's column order
    // changes.
    return columnTexts(list->grid()->model(), list->grid()->columnOf(field));
}

QColor textColour(ListWindow *list, int row)
{
    // Column 0 stands for the whole row's text colour, which is how the tests check that negative
    // amounts show in red.
    return list->grid()->model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
}

QColor background(ListWindow *list, int row)
{
    return list->grid()->model()->index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
}

// Saves a screenshot when JXC_SHOT_DIR is set, for a person to look at.
void shot(QWidget *w, const QString &name)
{
    if (qEnvironmentVariableIsSet("JXC_SHOT_DIR"))
        w->grab().save(qEnvironmentVariable("JXC_SHOT_DIR") + "/" + name + ".png");
}

// Runs the list's condition dialog with these settings.
void query(ListWindow *list, const std::function<void(QueryDialog *)> &set)
{
    // The query dialog is expected to be a visible child of the list once openQuery returns.
    list->openQuery();
    auto *dialog = list->findChild<QueryDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    set(dialog);
    shot(dialog, dialog->objectName());
    // The QPointer turns null once the dialog is deleted after BitBtn1. Waiting for that ensures
    // the list has rerun its filter before the caller reads its columns.
    QPointer<QueryDialog> guard(dialog);
    child<QPushButton>(dialog, "BitBtn1")->click();
    QTRY_VERIFY(!guard);
}

void choose(QueryDialog *d, const char *name, const QString &text)
{
    auto *combo = child<QComboBox>(d, name);
    // Checks the entry exists first, since setCurrentIndex(-1) would silently clear the combo
    // rather than fail.
    QVERIFY(combo && combo->findText(text) >= 0);
    combo->setCurrentIndex(combo->findText(text));
}

QString text(QWidget *w, const char *name)
{
    auto *e = child<QLineEdit>(w, name);
    // A field that isn't found reads as "<missing>", so comparisons fail with a readable value
    // instead of dereferencing null.
    return e ? e->text() : QString("<missing>");
}

void setText(QWidget *w, const char *name, const QString &value)
{
    child<QLineEdit>(w, name)->setText(value);
}

// The employee and the item as the clerk picks them in their pickers.
template <typename Dialog>
void pickEmployee(Dialog *d, const QString &name)
{
    // The pick is queued first because the dialog's pick call runs its picker modally and returns
    // only after it closes.
    pickInNextModal(name);
    d->pickEmployee();
}

void pickItem(IncomeExpenseDialog *d, const QString &item)
{
    pickInNextModal(item);
    d->pickItem();
}

// Types a number several bills carry into the dialog's 帐单编号, which fills
// in no bill, and presses Enter: the picker opens on those bills and `row` of
// them is chosen. The texts of `columns` of the bills offered, column after column.
QStringList typeNumberAndChoose(SettlementDialog &d, const SettlementKind &k, const QString &dh,
                                const QStringList &columns, int row)
{
    // Real key events need the dialog shown and active. If it never becomes active, the returned
    // list holds one message that makes the caller's comparison fail visibly.
    d.show();
    d.activateWindow();
    if (!QTest::qWaitForWindowActive(&d))
        return {"the dialog is not active"};
    auto *number = child<QLineEdit>(&d, "dh");
    number->setFocus();
    QTest::keyClicks(number, dh);
    // The shared number alone must leave the partner empty and arrears at "0"; otherwise the
    // picker would not be what fills the bill.
    if (!text(&d, qPrintable(k.partyColumn)).isEmpty() || text(&d, "qk") != "0")
        return {"a bill was filled in"};
    QStringList offered;
    // A zero-delay single shot fires inside the modal loop that Enter starts, when the picker is
    // the active modal widget. It reads the offered columns, selects `row` and presses xuan to
    // accept.
    QTimer pick;
    pick.setSingleShot(true);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        auto *picker = qobject_cast<DocumentPicker *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        auto *grid = picker->findChild<ListGrid *>("DBGrid1");
        for (const QString &c : columns)
            offered += columnTexts(grid->model(), grid->columnOf(c));
        grid->selectRow(row);
        picker->findChild<QPushButton *>("xuan")->click();
    });
    pick.start(0);
    // Returns only after the picker has closed. If no picker appeared, the timer did nothing and
    // the returned list is empty.
    QTest::keyClick(number, Qt::Key_Return);
    return offered;
}

// Shared data function for the tests run once for payments and once for receipts.
void sides()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::newRow("payment") << &SettlementKind::payment();
    QTest::newRow("receipt") << &SettlementKind::receipt();
}

// An MDI area with its window host, the way the main window opens lists.
struct Shop {
    TestDatabase t;
    ScriptedDialogs dialogs;
    QMdiArea area;
    WindowHost host{&area};
    // Members initialise in declaration order, so t and host exist before context takes the
    // database, the host and the area. Reordering the fields would hand context unbuilt objects.
    AppContext context{t.db(), Session("王明", {}), &host, &area};

    Shop()
    {
        // Gives the totals bar room for the caption, total and note layout checked in
        // billListTintsArrearsAndNotesAfterTheTotal.
        area.resize(1100, 700);
        t.exec("insert into yg (xm) values ('张三'), ('李四')");
        t.exec("insert into szxm (lb, xm) values ('支出', '房租')");
    }
    ListWindow *open(const ListSpec &spec)
    {
        // The host key is "TF" plus the spec's object name without its first letter, so Ffkfx1
        // opens under TFfkfx1. qobject_cast gives null if the host returns a window of another
        // type.
        auto *list = qobject_cast<ListWindow *>(host.show("TF" + spec.objectName.mid(1), [&] { return new ListWindow(spec, context); }));
        return list;
    }
};

} // namespace

class TestSettlementWindows : public QObject {
    Q_OBJECT
private slots:
    void addKeepsDateAndEmployee();
    void receiptAmountRefilledWithDecimals();
    void typedNumberLooksUpTheBill();
    void readOnlyFieldsOnlyShow();
    void typedSharedNumberOffersItsBills_data();
    void typedSharedNumberOffersItsBills();
    void sharedNumberOfOnePartnerPaysTheChosenBill_data() { sides(); }
    void sharedNumberOfOnePartnerPaysTheChosenBill();
    void amountPastNineDigitsIsRefused();
    void arrearsBelowACentArePaid_data() { sides(); }
    void arrearsBelowACentArePaid();
    void unapproveModifyDelete();
    void browseSavesByNoRoad_data() { sides(); }
    void browseSavesByNoRoad();
    void guardsOnAnEmptyList();
    void conditionsAndColours();
    void billPicker();
    void billsByKind();
    void billListTintsArrearsAndNotesAfterTheTotal_data();
    void billListTintsArrearsAndNotesAfterTheTotal();
    void billKindListKeys_data();
    void billKindListKeys();
    void unapprovedPaymentBringsItsBillBack();
    void viewBill();
    void incomeExpenseList();
    void incomeExpenseModifyMovesTheAmount();
};

void TestSettlementWindows::addKeepsDateAndEmployee()
{
    Shop s;
    const SettlementKind &k = SettlementKind::payment();
    // One approved bill owing 100, so the payment of 150 below is expected to leave arrears of 100
    // − 150 = −50.
    addBill(s.t, k, "CGD20260301001", "100");
    ListWindow *list = s.open(SettlementLists::settlements(k));
    QCOMPARE(list->objectName(), QString("Ffkfx1"));
    QCOMPARE(list->windowTitle(), QString("采购付款明细表"));
    // The list opens on the current day's rows and this one has none yet, so the total starts at
    // 0.
    QCOMPARE(list->totalText("je"), QString("0"));
    child<QToolButton>(list, "SB44")->click();
    auto *d = list->findChild<SettlementDialog *>();
    QVERIFY(d);
    QCOMPARE(d->objectName(), QString("Ftjfkfx1"));
    QCOMPARE(d->windowTitle(), QString("新增付款"));
    QCOMPARE(text(d, "qk"), QString("0"));
    QCOMPARE(text(d, "fk"), QString("0"));
    d->findChild<QDateEdit *>("DateTimePicker1")->setDate(QDate(2026, 3, 5));
    setText(d, "dh", "CGD20260301001");
    QCOMPARE(text(d, "ghs"), QString("光明灯具厂"));
    QCOMPARE(text(d, "qk"), QString("100"));
    setText(d, "fk", "150");
    pickEmployee(d, "张三");
    setText(d, "bz", "多付");
    shot(d, "payment_dialog");
    QTest::keyClick(child<QLineEdit>(d, "bz"), Qt::Key_Return);   // Enter in the remark saves
    // An empty record means no message box was raised; on failure the last message text is
    // printed.
    QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.lastText()));
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("-50"));
    // Ready for the next payment.
    QVERIFY(d->isVisible());
    for (const char *cleared : {"dh", "ghs", "bz"})
        QCOMPARE(text(d, cleared), QString());
    QCOMPARE(text(d, "qk"), QString("0"));
    QCOMPARE(text(d, "fk"), QString("0"));
    QCOMPARE(text(d, "jsr"), QString("张三"));
    QCOMPARE(d->findChild<QDateEdit *>("DateTimePicker1")->date(), QDate(2026, 3, 5));
    QCOMPARE(d->focusWidget(), child<QWidget>(d, "dh"));
    // The row of another day stays in view, marked, and counts in the total.
    QCOMPARE(column(list, "dh"), QStringList{"CGD20260301001"});
    QCOMPARE(list->totalText("je"), QString("150"));
    QCOMPARE(column(list, "shbj"), QStringList{"已审核"});

    // The next one is refused by its checks, and nothing is written.
    QTest::keyClick(child<QLineEdit>(d, "bz"), Qt::Key_Return);
    QCOMPARE(s.dialogs.lastText(), QString("帐单不可为空！"));
    QCOMPARE(s.dialogs.shown.last().caption, QString("提示"));
    QCOMPARE(d->focusWidget(), child<QWidget>(d, "dh"));
    // The refused second save leaves the single row written by the first.
    QCOMPARE(s.t.count("fkfx"), 1);
}

void TestSettlementWindows::receiptAmountRefilledWithDecimals()
{
    Shop s;
    const SettlementKind &k = SettlementKind::receipt();
    addBill(s.t, k, "PFD20260301001", "100", "0", "星光酒店");
    ListWindow *list = s.open(SettlementLists::settlements(k));
    QCOMPARE(list->objectName(), QString("Fskfx1"));
    child<QToolButton>(list, "SB44")->click();
    auto *d = list->findChild<SettlementDialog *>();
    QCOMPARE(d->objectName(), QString("Ftjskfx1"));
    QCOMPARE(d->windowTitle(), QString("新增收款"));
    setText(d, "dh", "PFD20260301001");
    QCOMPARE(text(d, "kh"), QString("星光酒店"));
    setText(d, "sk", "");
    // Emptying the amount refills it as 0.00, and saving with that amount is refused with focus
    // put back on sk.
    QCOMPARE(text(d, "sk"), QString("0.00"));
    pickEmployee(d, "李四");
    child<QPushButton>(d, "BitBtn1")->click();
    QCOMPARE(s.dialogs.lastText(), QString("本次收款不可为零！"));
    QCOMPARE(d->focusWidget(), child<QWidget>(d, "sk"));
    // Only digits, one point and one minus are taken.
    auto *amount = child<QLineEdit>(d, "sk");
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    amount->clear();
    amount->setFocus();
    // The letter and the second point are dropped as typed, so "-1a2.3.45" becomes "-12.345".
    // Leaving the field then rounds it to "-12.35".
    QTest::keyClicks(amount, "-1a2.3.45");
    QCOMPARE(amount->text(), QString("-12.345"));
    child<QLineEdit>(d, "bz")->setFocus();     // leaving the amount cuts it to two decimals
    QCOMPARE(amount->text(), QString("-12.35"));
    child<QPushButton>(d, "BitBtn1")->click();
    // A negative receipt of −12.35 raises the receivable from 100 to 112.35, and the list shows
    // the amount in red.
    QCOMPARE(arrearsOf(s.t, k, "PFD20260301001"), Money::parse("112.35"));
    QCOMPARE(list->totalText("je"), QString("-12.35"));
    QCOMPARE(textColour(list, 0), QColor(Qt::red));
}

void TestSettlementWindows::typedNumberLooksUpTheBill()
{
    Shop s;
    const SettlementKind &k = SettlementKind::payment();
    addBill(s.t, k, "CGD20260301001", "100", "100");     // nothing owed
    s.t.exec("insert into cgglz (shbj, dh, ghs, yfe, sfe, qk) values ('未审核', 'CGD20260301002', '光明', 100, 0, 100)");
    SettlementDialog d(k, s.context, SettlementDialog::Mode::Add, std::nullopt, {}, nullptr);
    // A fully paid bill, an unapproved bill and a number containing a quote each leave partner and
    // arrears empty, so saving is refused and nothing is written.
    for (const QString &dh : {QString("CGD20260301001"), QString("CGD20260301002"), QString("x'--")}) {
        setText(&d, "dh", dh);
        QCOMPARE(text(&d, "ghs"), QString());
        QCOMPARE(text(&d, "qk"), QString("0"));
    }
    setText(&d, "fk", "10");
    pickEmployee(&d, "张三");
    d.save();
    QCOMPARE(s.dialogs.lastText(), QString("帐单不可为空！"));
    QCOMPARE(s.t.count("fkfx"), 0);
}

void TestSettlementWindows::readOnlyFieldsOnlyShow()
{
    // Partner, arrears, item and employee are what the look-up and the
    // pickers found; text an assistive tool writes into their read-only
    // fields pays no bill and names nobody.
    Shop s;
    const SettlementKind &k = SettlementKind::payment();
    addBill(s.t, k, "CGD20260301001", "100", "100");     // paid in full: no open bill
    addBill(s.t, k, "CGD20260301002", "100");
    SettlementDialog d(k, s.context, SettlementDialog::Mode::Add, std::nullopt, {}, nullptr);
    const auto write = [](QWidget *dialog, const char *name, const QString &text) {
        return setTextAccessibly(child<QLineEdit>(dialog, name), text);
    };
    setText(&d, "dh", "CGD20260301001");
    // setTextAccessibly returning true means the text reached the read-only field. The save still
    // refuses because dh found no open bill.
    QVERIFY(write(&d, "ghs", "光明灯具厂"));
    QVERIFY(write(&d, "qk", "100"));
    QVERIFY(write(&d, "jsr", "张三"));
    setText(&d, "fk", "50");
    d.save();
    QCOMPARE(s.dialogs.texts(), QStringList{"帐单不可为空！"});
    // The paid-up bill is left as it was.
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money());

    setText(&d, "dh", "CGD20260301002");
    pickEmployee(&d, "张三");
    QVERIFY(write(&d, "ghs", "别家灯具厂"));
    QVERIFY(write(&d, "qk", "1000"));
    QVERIFY(write(&d, "jsr", "李四"));
    setText(&d, "fk", "50");
    // The row is saved with the looked-up partner and the picked employee, not the written ones.
    // Arrears drop from 100 to 50.
    d.save();
    QCOMPARE(s.dialogs.shown.size(), 1);
    QCOMPARE(s.t.scalar("select dh || ' ' || ghs || ' ' || jsr from fkfx").toString(),
             QString("CGD20260301002 光明灯具厂 张三"));
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301002"), Money::parse("50"));

    IncomeExpenseDialog e(s.context, std::nullopt, {}, nullptr);
    QVERIFY(write(&e, "xm", "房租"));
    setText(&e, "je", "10");
    pickEmployee(&e, "张三");
    e.save();
    // An item only written into xm counts as no item; once picked, the saved row ignores the
    // employee written afterwards.
    QCOMPARE(s.dialogs.lastText(), QString("项目不可为空！"));
    pickItem(&e, "房租");
    QVERIFY(write(&e, "jsr", "李四"));
    e.save();
    QCOMPARE(s.t.scalar("select xm || ' ' || jsr from szfx").toString(), QString("房租 张三"));
}

void TestSettlementWindows::typedSharedNumberOffersItsBills_data()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::addColumn<QString>("dh");
    QTest::addColumn<QStringList>("partners");
    QTest::newRow("payment") << &SettlementKind::payment() << "CGD20260301001" << QStringList{"北方灯具厂", "华南灯饰厂"};
    QTest::newRow("receipt") << &SettlementKind::receipt() << "PFD20260301001" << QStringList{"星光酒店", "月光酒店"};
}

// Two bills under one number, as a file from before numbers became identities
// may hold them: the clerk says whose bill is meant, the dialog never guesses.
void TestSettlementWindows::typedSharedNumberOffersItsBills()
{
    QFETCH(const SettlementKind *, kind);
    QFETCH(QString, dh);
    QFETCH(QStringList, partners);
    const SettlementKind &k = *kind;
    Shop s;
    addBill(s.t, k, dh, "200", "0", partners[0]);
    addBill(s.t, k, dh, "300", "0", partners[1]);
    // dh.left(13) + "2" turns CGD20260301001 into CGD20260301002, a bill of the first partner
    // under another number that the picker must not offer.
    addBill(s.t, k, dh.left(13) + "2", "50", "0", partners[0]);     // another number: not offered
    SettlementDialog d(k, s.context, SettlementDialog::Mode::Add, std::nullopt, {}, nullptr);
    // Enter on the empty partner opens the picker on the bills of the number.
    QCOMPARE(typeNumberAndChoose(d, k, dh, {"dh", k.partyColumn}, 1), (QStringList{dh, dh} + partners));
    QCOMPARE(text(&d, qPrintable(k.partyColumn)), partners[1]);
    QCOMPARE(text(&d, "qk"), QString("300"));
    setText(&d, qPrintable(k.amountField), "100");
    pickEmployee(&d, "张三");
    d.save();
    QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.lastText()));
    const auto arrears = [&](const QString &party) {
        return readBack(s.t.scalar(QString("select qk from %1 where dh = ? and %2 = ?").arg(k.billTable, k.partyColumn),
                                             {dh, party})).toShortString();
    };
    // Only the chosen bill moves: 300 − 100 = 200, while the other bill keeps its own 200.
    QCOMPARE(arrears(partners[0]), QString("200"));
    QCOMPARE(arrears(partners[1]), QString("200"));

    // Un-approved and opened to modify, the row shows its own partner's bill.
    const qint64 id = s.t.scalar(QString("select id from %1").arg(k.rowTable)).toLongLong();
    Failure failure;
    // Unapproving gives the 100 back to the bill, so the Modify dialog expects arrears of 300
    // again.
    QVERIFY(SettlementBook(s.t.db(), k).unapprove(id, &failure));
    QSqlQuery row = Database::exec(s.t.db(), QString("select * from %1 where id = ?").arg(k.rowTable), {id});
    QVERIFY(row.next());
    SettlementDialog modify(k, s.context, SettlementDialog::Mode::Modify, row.record(), {}, nullptr);
    QCOMPARE(text(&modify, qPrintable(k.partyColumn)), partners[1]);
    QCOMPARE(text(&modify, "qk"), QString("300"));
}

// Two bills of one partner under one number, the first paid up, the second
// owing 100: the picker offers the second, and the payment settles it.
void TestSettlementWindows::sharedNumberOfOnePartnerPaysTheChosenBill()
{
    QFETCH(const SettlementKind *, kind);
    const SettlementKind &k = *kind;
    const QString dh = "CGD20260301001";
    Shop s;
    addBill(s.t, k, dh, "50", "50");
    addBill(s.t, k, dh, "100");
    SettlementDialog d(k, s.context, SettlementDialog::Mode::Add, std::nullopt, {}, nullptr);
    // Only the bill still owing is offered, so the single qk text is "100" and row 0 is that bill.
    QCOMPARE(typeNumberAndChoose(d, k, dh, {"qk"}, 0), QStringList{"100"});
    QCOMPARE(text(&d, qPrintable(k.partyColumn)), QString("光明灯具厂"));
    QCOMPARE(text(&d, "qk"), QString("100"));
    setText(&d, qPrintable(k.amountField), "100");
    pickEmployee(&d, "张三");
    d.save();
    QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.lastText()));
    QSqlQuery q = Database::exec(s.t.db(), QString("select %1, qk from %2 order by id").arg(k.settledColumn, k.billTable));
    QStringList bills;
    while (q.next())
        bills << readBack(q.value(0)).toShortString() + " " + readBack(q.value(1)).toShortString();
    // Each line reads the settled amount, then qk, in insertion order. The first bill stays at 50
    // settled and 0 owed; the second moves to 100 settled and 0 owed.
    QCOMPARE(bills, (QStringList{"50 0", "100 0"}));
}

void TestSettlementWindows::amountPastNineDigitsIsRefused()
{
    Shop s;
    const SettlementKind &k = SettlementKind::payment();
    addBill(s.t, k, "CGD20260301001", "100");
    SettlementDialog d(k, s.context, SettlementDialog::Mode::Add, std::nullopt, {}, nullptr);
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    setText(&d, "dh", "CGD20260301001");
    pickEmployee(&d, "张三");
    auto *amount = child<QLineEdit>(&d, "fk");
    amount->clear();
    amount->setFocus();
    QTest::keyClicks(amount, "999999999.999");
    // The field takes the typed text as it stands; the refusal comes only on save.
    QCOMPARE(amount->text(), QString("999999999.999"));   // nine digits before the point may be typed
    d.save();
    // Rounded it would be 1000000000.00.
    QCOMPARE(s.dialogs.lastText(), QString("本次付款不可超过999999999.99！"));
    QCOMPARE(s.dialogs.shown.last().caption, QString("提示"));
    QCOMPARE(d.focusWidget(), amount);
    // Nothing is written and the bill still owes 100.
    QCOMPARE(s.t.count("fkfx"), 0);
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("100"));
}

void TestSettlementWindows::unapproveModifyDelete()
{
    Shop s;
    const SettlementKind &k = SettlementKind::payment();
    addBill(s.t, k, "CGD20260301001", "100");
    qint64 id = 0;
    // The row is added through SettlementBook, which approves it and lowers the bill's arrears
    // from 100 to 50.
    QVERIFY(SettlementBook(s.t.db(), k).add({QDate::currentDate(), "CGD20260301001", "光明灯具厂", "张三", "", Money::parse("50")},
                                             &id, nullptr));
    ListWindow *list = s.open(SettlementLists::settlements(k));
    QCOMPARE(column(list, "je"), QStringList{"50"});
    QCOMPARE(list->totalText("je"), QString("50"));

    // SB55 (modify) is refused on an approved row with a warning, and no dialog opens.
    child<QToolButton>(list, "SB55")->click();
    QCOMPARE(s.dialogs.lastText(), QString("审核数据不可修改，请先反审核！"));
    QCOMPARE(s.dialogs.shown.last().caption, QString("警告"));
    QVERIFY(!list->findChild<SettlementDialog *>());

    // Each queued answer is consumed by the next question the list asks. The false answer declines
    // the unapprove, so arrears stay 50.
    s.dialogs.answers.enqueue(false);
    child<QToolButton>(list, "SB33")->click();
    QCOMPARE(s.dialogs.lastText(), QString("确定要反审么？"));
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("50"));
    // The popup's 反审核 presses 反审.
    s.dialogs.answers.enqueue(true);
    list->popupMenu()->findChild<QAction *>("N2")->trigger();
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("100"));
    QCOMPARE(column(list, "shbj"), QStringList{"未审核"});
    // An unapproved row is drawn on the pale green background.
    QCOMPARE(background(list, 0), QColor(0xE1, 0xFF, 0xE1));
    // A second unapprove on the same row is refused with a message and does not add the 50 back
    // twice.
    child<QToolButton>(list, "SB33")->click();
    QCOMPARE(s.dialogs.lastText(), QString("数据已经反审！"));
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("100"));

    // A double click browses: nothing is written, even by Enter in the remark.
    doubleClickRow(list->grid(), 0);
    auto *browse = list->findChild<SettlementDialog *>();
    QVERIFY(browse);
    QCOMPARE(browse->windowTitle(), QString("浏览付款"));
    QVERIFY(!child<QPushButton>(browse, "BitBtn1")->isEnabled());
    QCOMPARE(text(browse, "fk"), QString("50.00"));
    QTest::keyClick(child<QLineEdit>(browse, "bz"), Qt::Key_Return);
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("100"));
    delete browse;

    list->popupMenu()->findChild<QAction *>("N3")->trigger();
    auto *d = list->findChild<SettlementDialog *>();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("修改付款"));
    QCOMPARE(text(d, "dh"), QString("CGD20260301001"));
    QCOMPARE(text(d, "qk"), QString("100"));
    QCOMPARE(text(d, "jsr"), QString("张三"));
    // Changing 50 to 80 and saving approves the row again and leaves the bill owing 100 − 80 = 20.
    setText(d, "fk", "80");
    QPointer<SettlementDialog> guard(d);
    child<QPushButton>(d, "BitBtn1")->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("20"));
    QCOMPARE(column(list, "je"), QStringList{"80"});
    QCOMPARE(column(list, "shbj"), QStringList{"已审核"});
    QCOMPARE(list->totalText("je"), QString("80"));

    // Deleting an approved row leaves the bill as it is.
    s.dialogs.answers.enqueue(true);
    list->popupMenu()->findChild<QAction *>("N1")->trigger();
    QCOMPARE(s.dialogs.lastText(), QString("确定要删除此记录么？"));
    QCOMPARE(s.t.count("fkfx"), 0);
    QCOMPARE(list->grid()->rowCount(), 0);
    QCOMPARE(list->totalText("je"), QString("0"));
    // The bill keeps the 20 it owed before the row was deleted.
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("20"));
}

// A bill owing 0.0049 is open: the dialog shows its arrears whole and takes
// a payment on it, which leaves every decimal of the bill's figures.
void TestSettlementWindows::arrearsBelowACentArePaid()
{
    QFETCH(const SettlementKind *, kind);
    const SettlementKind &k = *kind;
    Shop s;
    addBill(s.t, k, "CGD20260301001", "100.0049", "100");
    SettlementDialog d(k, s.context, SettlementDialog::Mode::Add, std::nullopt, {}, nullptr);
    setText(&d, "dh", "CGD20260301001");
    // The arrears show all four decimals, not rounded to 0.00, so a payment can still be taken.
    QCOMPARE(text(&d, "qk"), QString("0.0049"));
    setText(&d, qPrintable(k.amountField), "0.01");
    pickEmployee(&d, "张三");
    child<QPushButton>(&d, "BitBtn1")->click();
    QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.lastText()));
    // 0.0049 − 0.01 = −0.0051, and the settled amount becomes 100 + 0.01 = 100.01, with no
    // rounding of the bill's figures.
    QCOMPARE(arrearsOf(s.t, k, "CGD20260301001"), Money::parse("-0.0051"));
    QCOMPARE(readBack(s.t.scalar(QString("select %1 from %2").arg(k.settledColumn, k.billTable))),
             Money::parse("100.01"));
}

// 浏览's 保存 is disabled: pressed by an assistive tool, or reached by Enter
// in the remark, it neither checks (a bill paid up since would say
// "欠款为零，无须支付！") nor writes.
void TestSettlementWindows::browseSavesByNoRoad()
{
    QFETCH(const SettlementKind *, kind);
    const SettlementKind &k = *kind;
    Shop s;
    // Picks a number matching the kind's bill table.
    const QString dh = k.billTable == "cgglz" ? "CGD20260301001" : "PFD20260301001";
    // The bill is paid up and its row approved, so any check on saving would find nothing owed.
    addBill(s.t, k, dh, "100", "100");
    addRow(s.t, k, "已审核", dh, "100");
    QSqlQuery row = Database::exec(s.t.db(), QString("select * from %1").arg(k.rowTable));
    QVERIFY(row.next());
    SettlementDialog browse(k, s.context, SettlementDialog::Mode::Browse, row.record(), {}, nullptr);
    browse.show();
    auto *save = child<QPushButton>(&browse, "BitBtn1");
    QVERIFY(!save->isEnabled());
    // pressAccessibly returning false means the disabled button did not act.
    QVERIFY(!pressAccessibly(save));
    QTest::keyClick(child<QLineEdit>(&browse, "bz"), Qt::Key_Return);
    QVERIFY(s.dialogs.shown.isEmpty());
    QCOMPARE(s.t.count(k.rowTable), 1);
    QCOMPARE(arrearsOf(s.t, k, dh), Money());
}

void TestSettlementWindows::guardsOnAnEmptyList()
{
    Shop s;
    ListWindow *list = s.open(SettlementLists::settlements(SettlementKind::payment()));
    const QList<QPair<const char *, QString>> guards{{"SB33", "没有数据可反审，请先查询！"},
                                                     {"SB55", "没有数据可修改！"},
                                                     {"SB66", "没有数据可删除！"}};
    // Each button on the empty list is refused with its own message, in this order.
    for (const auto &[button, message] : guards) {
        child<QToolButton>(list, button)->click();
        QCOMPARE(s.dialogs.lastText(), message);
    }
    // A double click in the empty grid browses, and finds nothing to browse.
    doubleClickRow(list->grid(), -1);
    QCOMPARE(s.dialogs.lastText(), QString("没有数据可浏览！"));
    // closeRows leaves the list with no open data, which SB99 reports differently from an empty
    // result.
    list->closeRows();
    child<QToolButton>(list, "SB99")->click();
    QCOMPARE(s.dialogs.lastText(), QString("数据表未打开，请先查询！"));
    // Each refusal is a warning: none of them asks first.
    for (const ScriptedDialogs::Shown &shown : s.dialogs.shown) {
        QCOMPARE(shown.icon, Dialogs::Icon::Warning);
        QCOMPARE(shown.caption, QString("警告"));
    }
}

void TestSettlementWindows::conditionsAndColours()
{
    Shop s;
    const SettlementKind &k = SettlementKind::payment();
    // Three rows from February plus one with the default date of today; only the last shows on
    // opening.
    addRow(s.t, k, "已审核", "CGD20260301001", "30", "2026-02-01");
    addRow(s.t, k, "未审核", "CGD20260301001", "-20", "2026-02-02");
    addRow(s.t, k, "已审核", "CGD20260301002", "-5", "2026-02-03");
    addRow(s.t, k, "未审核", "CGD20260301003", "40");
    ListWindow *list = s.open(SettlementLists::settlements(k));
    QCOMPARE(column(list, "je"), QStringList{"40"});                 // today's
    query(list, [](QueryDialog *d) {
        QCOMPARE(d->objectName(), QString("Fcxfkfx1"));
        QCOMPARE(d->focusWidget(), d->findChild<QWidget *>("Edit1"));
        // Unapproved refunds select the −20 row only, and its negative amount shows red on the
        // pale green of an unapproved row.
        choose(d, "ComboBox1", "未审核");
        choose(d, "ComboBox2", "采购退款");
    });
    QCOMPARE(column(list, "je"), QStringList{"-20"});
    QCOMPARE(list->totalText("je"), QString("-20"));
    QCOMPARE(textColour(list, 0), QColor(Qt::red));
    QCOMPARE(background(list, 0), QColor(0xE1, 0xFF, 0xE1));
    // Accepting with default conditions lists all four rows, totalling 30 − 20 − 5 + 40 = 45.
    query(list, [](QueryDialog *) {});
    QCOMPARE(column(list, "je"), (QStringList{"30", "-20", "-5", "40"}));
    QCOMPARE(list->totalText("je"), QString("45"));
    QVERIFY(!background(list, 0).isValid() || background(list, 0) != QColor(0xE1, 0xFF, 0xE1));
    query(list, [](QueryDialog *d) {
        choose(d, "ComboBox2", "采购付款");
        // Edit3 matches part of the number, so "0301003" finds CGD20260301003 alone.
        child<QLineEdit>(d, "Edit3")->setText("0301003");
    });
    QCOMPARE(column(list, "je"), QStringList{"40"});
    shot(list, "payment_list");

    // The printout's header lists five columns, in the order the test expects.
    QCOMPARE(printedTitles(list), (QStringList{"日期", "单号", "厂商", "付款金额", "经办人"}));
}

void TestSettlementWindows::billPicker()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    const SettlementKind &k = SettlementKind::payment();
    addBill(t, k, "CGD20260301002", "100", "0", "光明灯具厂");
    addBill(t, k, "CGD20260301001", "100", "150", "华艺灯饰");
    addBill(t, k, "CGD20260301003", "100", "100", "光明灯具厂");     // settled: not listed
    addBill(t, k, "CGD20260301004", "100", "0", "光明灯具厂", "未审核");   // pending: not listed
    // The picker lists only the approved bills still owing, either way: 002 owes 100 and 001 owes
    // 100 − 150 = −50. The settled and pending ones are left out.
    DocumentPicker picker(BillPicker::spec(k), t.db(), "", nullptr);
    QCOMPARE(picker.objectName(), QString("Fxzyf1"));
    QCOMPARE(picker.windowTitle(), QString("选择应付帐单（采购欠款单）"));
    auto *grid = picker.findChild<ListGrid *>("DBGrid1");
    QCOMPARE(columnTexts(grid->model(), 1), (QStringList{"CGD20260301002", "CGD20260301001"}));
    QCOMPARE(columnTexts(grid->model(), 5), (QStringList{"100", "-50"}));
    shot(&picker, "bill_picker");
    // Edit1 filters by the partner's name once Enter is pressed in it.
    setText(&picker, "Edit1", "华艺");
    QTest::keyClick(child<QLineEdit>(&picker, "Edit1"), Qt::Key_Return);
    QCOMPARE(columnTexts(grid->model(), 1), QStringList{"CGD20260301001"});
    // The date range, both ends included, once "日期" is checked.
    t.exec("update cgglz set rq = '2026-02-27' where dh = 'CGD20260301002'");
    setText(&picker, "Edit1", "");
    child<QCheckBox>(&picker, "CheckBox1")->setChecked(true);
    child<QDateEdit>(&picker, "DateTimePicker1")->setDate(QDate(2026, 2, 28));
    child<QDateEdit>(&picker, "DateTimePicker2")->setDate(QDate(2026, 3, 1));
    child<QPushButton>(&picker, "cha")->click();
    QCOMPARE(columnTexts(grid->model(), 1), QStringList{"CGD20260301001"});
    child<QDateEdit>(&picker, "DateTimePicker1")->setDate(QDate(2026, 2, 27));
    child<QDateEdit>(&picker, "DateTimePicker2")->setDate(QDate(2026, 2, 27));
    child<QPushButton>(&picker, "cha")->click();
    QCOMPARE(columnTexts(grid->model(), 1), QStringList{"CGD20260301002"});
    child<QCheckBox>(&picker, "CheckBox1")->setChecked(false);
    setText(&picker, "Edit1", "华艺");
    QTest::keyClick(child<QLineEdit>(&picker, "Edit1"), Qt::Key_Return);
    QCOMPARE(columnTexts(grid->model(), 1), QStringList{"CGD20260301001"});
    // Enter on the grid accepts the picker with the selected bill, which billOf turns into an
    // OpenBill.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    const std::optional<OpenBill> chosen = BillPicker::billOf(k, picker.chosen());
    QVERIFY(chosen);
    QCOMPARE(chosen->dh, QString("CGD20260301001"));
    QCOMPARE(chosen->party, QString("华艺灯饰"));
    QCOMPARE(chosen->arrears, Money::parse("-50"));

    // The filter "没有这家" matches no bill, so choose() warns and leaves nothing chosen.
    DocumentPicker none(BillPicker::spec(k), t.db(), "没有这家", nullptr);
    none.choose();
    QCOMPARE(dialogs.lastText(), QString("没有帐单可选择！"));
    QCOMPARE(dialogs.shown.last().caption, QString("警告"));
    QVERIFY(!none.chosen());
}

void TestSettlementWindows::billsByKind()
{
    Shop s;
    const SettlementKind &k = SettlementKind::payment();
    addBill(s.t, k, "CGD20260301001", "100", "150");     // overpaid: the supplier owes 50
    addBill(s.t, k, "CGD20260301002", "100", "30");
    addBill(s.t, k, "CGD20260301003", "100", "100");     // settled
    ListWindow *list = s.open(SettlementLists::bills(k));
    QCOMPARE(list->objectName(), QString("Fyffx1"));
    QCOMPARE(list->windowTitle(), QString("采购应付明细表"));
    // Settled bills are left out; the overpaid one shows −50 in red and the total is −50 + 70 =
    // 20.
    QCOMPARE(column(list, "qk"), (QStringList{"-50", "70"}));
    QCOMPARE(list->totalText("qk"), QString("20"));
    QCOMPARE(textColour(list, 0), QColor(Qt::red));
    QVERIFY(textColour(list, 1) != QColor(Qt::red));
    shot(list, "payables_list");
    // The kind condition splits bills by sign: 采购应付 keeps positive arrears, 采购应退 negative ones,
    // and 全部 keeps both.
    const QList<QPair<QString, QStringList>> kinds{
        {"全部", {"CGD20260301001", "CGD20260301002"}}, {"采购应付", {"CGD20260301002"}}, {"采购应退", {"CGD20260301001"}}};
    for (const auto &[kind, numbers] : kinds) {
        query(list, [kind](QueryDialog *d) {
            QCOMPARE(d->objectName(), QString("Fcxyffx1"));
            choose(d, "ComboBox1", kind);
        });
        QCOMPARE(column(list, "dh"), numbers);
    }
    // Pending documents are no bills, whatever the conditions.
    s.t.exec("update cgglz set shbj = '未审核' where dh = 'CGD20260301001'");
    query(list, [](QueryDialog *) {});
    QCOMPARE(column(list, "dh"), QStringList{"CGD20260301002"});
    QCOMPARE(list->totalText("qk"), QString("70"));

    QCOMPARE(printedTitles(list), (QStringList{"日期", "单号", "厂商", "应付额", "实付额", "欠款"}));

    // The receivables list opens under its own name and has no receipt bills here, so it is empty
    // and totals 0.
    ListWindow *receivables = s.open(SettlementLists::bills(SettlementKind::receipt()));
    QCOMPARE(receivables->objectName(), QString("Fysfx1"));
    QCOMPARE(receivables->grid()->rowCount(), 0);
    QCOMPARE(receivables->totalText("qk"), QString("0"));
}

void TestSettlementWindows::billListTintsArrearsAndNotesAfterTheTotal_data()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::newRow("payables") << &SettlementKind::payment();
    QTest::newRow("receivables") << &SettlementKind::receipt();
}

// Only 欠款 is tinted; the status bar reads 总计, the total under 欠款, then
// the note "默认显示全部数据".
void TestSettlementWindows::billListTintsArrearsAndNotesAfterTheTotal()
{
    QFETCH(const SettlementKind *, kind);
    Shop s;
    // One bill owing 100 − 30 = 70, with its number chosen to suit the kind.
    addBill(s.t, *kind, kind->partyColumn == "ghs" ? "CGD20260301001" : "PFD20260301001", "100", "30");
    ListWindow *list = s.open(SettlementLists::bills(*kind));
    QAbstractItemModel *m = list->grid()->model();
    QCOMPARE(m->rowCount(), 1);
    const QStringList fields{"rq", "dh", kind->partyColumn, kind->dueColumn, kind->settledColumn, "qk", "jsr", "bz"};
    for (const QString &field : fields) {
        const QColor tint = m->index(0, list->grid()->columnOf(field)).data(Qt::BackgroundRole).value<QBrush>().color();
        QVERIFY2((tint == Colors::figureBlue()) == (field == "qk"), qPrintable(field + " " + tint.name()));
    }
    // The area must be shown for the labels to have real geometry to compare.
    s.area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.area));
    QLabel *total = list->totalsBar()->label("qk");
    auto *caption = list->totalsBar()->findChild<QLabel *>("Panel0");
    auto *note = list->totalsBar()->findChild<QLabel *>("Note");
    QVERIFY(total && caption && note);
    QCOMPARE(total->text(), QString("70"));
    QCOMPARE(note->text(), QString("默认显示全部数据"));
    QVERIFY(note->isVisible());
    // Left to right, the caption must end before the total starts, and the total before the note
    // starts.
    QVERIFY(caption->geometry().right() < total->geometry().left());
    QVERIFY2(total->geometry().right() < note->geometry().left(),
             qPrintable(QString("total ends at %1, note starts at %2").arg(total->geometry().right()).arg(note->x())));
    // The note may not be clipped below its preferred width.
    QVERIFY(note->width() >= note->sizeHint().width());
    shot(list, QString("bills_") + QTest::currentDataTag());
}

void TestSettlementWindows::billKindListKeys_data()
{
    QTest::addColumn<const SettlementKind *>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    const SettlementKind *payables = &SettlementKind::payment();
    const SettlementKind *receivables = &SettlementKind::receipt();
    QTest::newRow("payables, a letter") << payables << int(Qt::Key_A) << "Edit1";
    QTest::newRow("payables, a digit") << payables << int(Qt::Key_1) << "Edit1";
    QTest::newRow("payables, Enter") << payables << int(Qt::Key_Return) << "Edit1";
    QTest::newRow("payables, an arrow stays") << payables << int(Qt::Key_Down) << "ComboBox1";
    QTest::newRow("receivables, a letter stays") << receivables << int(Qt::Key_A) << "ComboBox1";
    QTest::newRow("receivables, Enter") << receivables << int(Qt::Key_Return) << "Edit1";
}

// In the payables dialog any character typed in the kind list moves on to
// the partner; in the receivables dialog only Enter does.
void TestSettlementWindows::billKindListKeys()
{
    QFETCH(const SettlementKind *, kind);
    QFETCH(int, key);
    QFETCH(QString, focus);
    QueryDialog d(SettlementLists::bills(*kind).conditions, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto *kinds = child<QComboBox>(&d, "ComboBox1");
    kinds->setFocus();
    // Waits because focus reaches the combo through the event loop, not at once.
    QTRY_COMPARE(QApplication::focusWidget(), kinds);
    QTest::keyClick(kinds, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestSettlementWindows::unapprovedPaymentBringsItsBillBack()
{
    Shop s;
    const SettlementKind &k = SettlementKind::payment();
    addBill(s.t, k, "CGD20260301001", "100");
    // A payment of the whole 100 settles the bill, so the bills list opens empty.
    QVERIFY(SettlementBook(s.t.db(), k).add({QDate::currentDate(), "CGD20260301001", "光明灯具厂", "张三", "", Money::parse("100")},
                                             nullptr, nullptr));
    ListWindow *bills = s.open(SettlementLists::bills(k));
    QCOMPARE(bills->grid()->rowCount(), 0);
    ListWindow *payments = s.open(SettlementLists::settlements(k));
    s.dialogs.answers.enqueue(true);
    child<QToolButton>(payments, "SB33")->click();
    // The bills behind show it when they come to the front.
    QVERIFY(column(bills, "dh").isEmpty());
    s.area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(bills->parentWidget()));
    QCOMPARE(column(bills, "dh"), QStringList{"CGD20260301001"});
    QCOMPARE(bills->totalText("qk"), QString("100"));
}

void TestSettlementWindows::viewBill()
{
    Shop s;
    const SettlementKind &k = SettlementKind::receipt();
    addBill(s.t, k, "XSD20260301001", "100", "0", "星光酒店");
    addBill(s.t, k, "PFD20260301001", "200", "0", "月光酒店");
    s.t.exec("insert into xsglc (dh, bj, txm, ppgg, dw, sl, jg, je) values ('PFD20260301001', 'yz', 'A1', 'A1灯', '个', 2, 100, 200)");
    ListWindow *list = s.open(SettlementLists::bills(k));
    // With rows closed, SB55 warns that no table is open. runFilter({}) then reopens every bill.
    list->closeRows();
    child<QToolButton>(list, "SB55")->click();
    QCOMPARE(s.dialogs.lastText(), QString("数据表未打开，请先查询！"));
    list->runFilter({});
    list->grid()->selectRow(1);
    doubleClickRow(list->grid(), 1);
    // The receipt bill opens in a DocumentViewer found under Fllxsd1, on the chosen number;
    // prior() steps back to the other bill.
    auto *viewer = qobject_cast<DocumentViewer *>(s.host.find("Fllxsd1"));
    QVERIFY(viewer);
    QCOMPARE(viewer->currentNumber(), QString("PFD20260301001"));
    QCOMPARE(text(viewer, "kh"), QString("月光酒店"));
    viewer->prior();
    QCOMPARE(viewer->currentNumber(), QString("XSD20260301001"));
    // The list is left as it was.
    QCOMPARE(list->grid()->rowCount(), 2);

    // A day with no bills leaves the grid empty, so SB55 has no details to show.
    list->runFilter(ListFilter::onDay("rq", QDate(2000, 1, 1)));
    child<QToolButton>(list, "SB55")->click();
    QCOMPARE(s.dialogs.lastText(), QString("没有明细可查阅！"));
}

void TestSettlementWindows::incomeExpenseList()
{
    Shop s;
    // Only the income row is dated today, so the list first shows 租金 alone.
    s.t.exec("insert into szfx (rq, lb, xm, se, ze, jsr, bz) values (?, '收入', '租金', 300, 0, '张三', '')", {Today});
    s.t.exec("insert into szfx (rq, lb, xm, se, ze, jsr, bz) values ('2026-01-01', '支出', '水电', 0, 80, '张三', '')");
    ListWindow *list = s.open(SettlementLists::incomeExpenses());
    QCOMPARE(list->objectName(), QString("Fszfx1"));
    QCOMPARE(column(list, "xm"), QStringList{"租金"});
    child<QToolButton>(list, "SB44")->click();
    auto *d = list->findChild<IncomeExpenseDialog *>();
    QVERIFY(d);
    QCOMPARE(d->objectName(), QString("Ftjszfx1"));
    QCOMPARE(d->windowTitle(), QString("新增其他收支"));
    auto *kind = child<QComboBox>(d, "ComboBox1");
    // A new entry starts as 支出, in a combo of two entries that cannot be edited.
    QCOMPARE(kind->currentText(), QString("支出"));
    QCOMPARE(kind->count(), 2);
    QVERIFY(!kind->isEditable());
    pickItem(d, "房租");
    setText(d, "je", "3.456");
    pickEmployee(d, "李四");
    setText(d, "bz", "三月");
    shot(d, "income_expense_dialog");
    QTest::keyClick(child<QLineEdit>(d, "bz"), Qt::Key_Return);
    QVERIFY2(s.dialogs.shown.isEmpty(), qPrintable(s.dialogs.lastText()));
    // 3.456 is stored rounded to 3.46 under ze, the expense column, with se left at 0.
    QCOMPARE(s.t.scalar("select ze from szfx where xm = '房租'").toDouble(), 3.46);
    QCOMPARE(s.t.scalar("select se from szfx where xm = '房租'").toDouble(), 0.0);
    // Ready for the next: item empty, amount 0, the rest kept.
    QCOMPARE(text(d, "xm"), QString());
    QCOMPARE(text(d, "je"), QString("0"));
    QCOMPARE(text(d, "jsr"), QString("李四"));
    QCOMPARE(text(d, "bz"), QString("三月"));
    QCOMPARE(kind->currentText(), QString("支出"));
    d->close();

    // The expense row shows red; the income row does not.
    QCOMPARE(column(list, "ze"), (QStringList{"0", "3.46"}));
    QCOMPARE(textColour(list, 1), QColor(Qt::red));
    QVERIFY(textColour(list, 0) != QColor(Qt::red));
    QCOMPARE(list->totalText("se"), QString("300"));
    QCOMPARE(list->totalText("ze"), QString("3.46"));
    // The total under bz is income minus expense: 300 − 3.46 = 296.54.
    QCOMPARE(list->totalText("bz"), QString("296.54"));
    shot(list, "income_expense_list");

    s.dialogs.answers.enqueue(true);
    // Row 0 is the income row 租金; deleting it leaves 0 income and a balance of −3.46.
    list->grid()->selectRow(0);
    list->popupMenu()->findChild<QAction *>("N1")->trigger();
    QCOMPARE(s.dialogs.lastText(), QString("确定要删除此收支么？"));
    QCOMPARE(list->totalText("se"), QString("0"));
    QCOMPARE(list->totalText("ze"), QString("3.46"));
    QCOMPARE(list->totalText("bz"), QString("-3.46"));

    query(list, [](QueryDialog *d) {
        QCOMPARE(d->objectName(), QString("Fcxszfx1"));
        choose(d, "ComboBox1", "支出");
    });
    // The 支出 condition shows both expenses, with a total of 80 + 3.46 = 83.46.
    QCOMPARE(column(list, "xm"), (QStringList{"水电", "房租"}));
    QCOMPARE(list->totalText("ze"), QString("83.46"));
    QCOMPARE(printedTitles(list), (QStringList{"日期", "类别", "项目", "收入额", "支出额", "经办人"}));

    list->closeRows();
    child<QToolButton>(list, "SB55")->click();
    QCOMPARE(s.dialogs.lastText(), QString("收支表未打开，请先查询！"));
}

void TestSettlementWindows::incomeExpenseModifyMovesTheAmount()
{
    Shop s;
    s.t.exec("insert into szfx (rq, lb, xm, se, ze, jsr, bz) values (?, '收入', '租金', 100, 0, '张三', '备')", {Today});
    ListWindow *list = s.open(SettlementLists::incomeExpenses());
    // A double click opens the row for modifying, with the amount shown as 100.00 under its kind
    // 收入.
    doubleClickRow(list->grid(), 0);
    auto *d = list->findChild<IncomeExpenseDialog *>();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("修改其他收支"));
    QCOMPARE(text(d, "je"), QString("100.00"));
    QCOMPARE(child<QComboBox>(d, "ComboBox1")->currentText(), QString("收入"));
    // Switching to index 1 moves the 100 from the income column to the expense column, so the
    // balance becomes −100.
    child<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
    QPointer<IncomeExpenseDialog> guard(d);
    child<QPushButton>(d, "BitBtn1")->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(column(list, "se"), QStringList{"0"});
    QCOMPARE(column(list, "ze"), QStringList{"100"});
    QCOMPARE(list->totalText("bz"), QString("-100"));
    // A double click in the emptied grid finds nothing to modify.
    s.t.exec("delete from szfx");
    // After the table is emptied, rerunning the filter leaves the grid with no rows, and a double
    // click reports nothing to modify.
    list->runFilter({});
    doubleClickRow(list->grid(), -1);
    QCOMPARE(s.dialogs.lastText(), QString("没有收支可修改！"));
}

QTEST_MAIN(TestSettlementWindows)
#include "tst_settlement_windows.moc"
