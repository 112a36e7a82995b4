/*
 * Drives LineEditorDialog against a DocumentSession on a test database and checks both the
 * dialog's fields and the values read back from the line table. The local Fixture starts a session
 * for one document kind, stages lines through addLine and reads single stored columns back by id,
 * while edit and click find widgets by object name. Most tests build the dialog on one staged
 * line, type into its fields, press the save button BitBtn1 and compare the prompt that
 * ScriptedDialogs recorded with the stored columns. The last two tests check that the entry form's
 * totals and a resumed header's totals follow lines saved through the editor.
 */
#include "assistive_text.h"
#include "common/app_context.h"
#include "documents/document_entry_form.h"
#include "documents/document_session.h"
#include "documents/line_editor_dialog.h"
#include "read_back.h"
#include "scripted_dialogs.h"
#include "test_database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// A document of `kind` with the given lines staged in its session.
struct Fixture {
    TestDatabase t;
    ScriptedDialogs dialogs;
    // Declared after t, so t is already built when the initializer list hands t.db() to session.
    DocumentSession session;

    explicit Fixture(const DocumentKind &kind) : session(t.db(), kind)
    {
        // A fixed start date keeps the session's date independent of the day the test runs.
        session.start(QDate(2026, 3, 5));
    }
    // Takes the code, the sl and jg texts and an optional cost, parsed with Money::parse, and
    // returns the id of the last staged line.
    qint64 add(const QString &code, const QString &sl, const QString &jg, const QString &cost = "0")
    {
        const auto failure = session.addLine({code, code + "灯", "个", Money::parse(sl), Money::parse(jg),
                                              Money::parse(cost)});
        // A failed addLine is only logged; the test goes on, and the id returned is that of
        // whatever line is last.
        if (failure)
            qWarning() << failure->message;
        return session.lines().last().id;
    }
    QString stored(const QString &column, qint64 id) const
    {
        // Column and table name are spliced into the SQL text, with the table taken from the
        // session's kind, while the id is bound as a parameter.
        return readBack(t.scalar(QString("select %1 from %2 where id = ?").arg(column, session.kind().lineTable),
                                           {id})).toString2();
    }
};

QLineEdit *edit(LineEditorDialog &d, const char *name) { return d.findChild<QLineEdit *>(name); }
// Presses the named QPushButton directly, with no mouse or focus involved.
void click(LineEditorDialog &d, const char *name) { d.findChild<QPushButton *>(name)->click(); }

} // namespace

class TestLineEditor : public QObject {
    Q_OBJECT
private slots:
    void salesLineKeepsItsUnitCost_data();
    void salesLineKeepsItsUnitCost();
    void typedDecimalsAreCutOnSave();
    void keptPriceIsTheLinesOwn();
    void savingTheLastLineStaysOnIt();
    void zeroQuantityIsRefused();
    void keysAndNavigator();
    void formTotalsFollowTheEditor();
    void resumedTotalsFollowTheLines();
};

void TestLineEditor::salesLineKeepsItsUnitCost_data()
{
    // Each row gives the sales kind, the editor's expected window title and the success prompt
    // that saving must show.
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::newRow("retail") << &DocumentKind::retail() << "修改零售明细" << "销售明细修改成功！";
    QTest::newRow("wholesale") << &DocumentKind::wholesale() << "修改批发明细" << "批发明细修改成功！";
}

void TestLineEditor::salesLineKeepsItsUnitCost()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    Fixture f(*kind);
    // Staged as 1 at 8 with cost 6, so the edit below changes both sl and jg while the cost stays
    // put.
    const qint64 id = f.add("XDD", "1", "8", "6");
    LineEditorDialog d(f.session, id, nullptr);
    QCOMPARE(d.windowTitle(), caption);
    edit(d, "sl")->setText("3");
    edit(d, "jg")->setText("10");
    // The je field follows the typed values before saving: 3 × 10 = 30.00.
    QCOMPARE(edit(d, "je")->text(), QString("30.00"));
    click(d, "BitBtn1");
    QCOMPARE(f.dialogs.lastText(), message);
    QCOMPARE(f.stored("je", id), QString("30.00"));
    // The cost stays 6.00 as staged, so cbje is 3 × 6 = 18.00 and maoli is 30.00 − 18.00 = 12.00.
    QCOMPARE(f.stored("cbjg", id), QString("6.00"));
    QCOMPARE(f.stored("cbje", id), QString("18.00"));
    QCOMPARE(f.stored("maoli", id), QString("12.00"));
    // Both sales kinds keep their lines in xsglc, and the edited staged line still carries bj
    // 'dz'.
    QCOMPARE(f.t.scalar("select bj from xsglc where id = ?", {id}).toString(), QString("dz"));
}

void TestLineEditor::typedDecimalsAreCutOnSave()
{
    Fixture f(DocumentKind::purchase());
    const qint64 id = f.add("XDD", "1", "1");
    LineEditorDialog d(f.session, id, nullptr);
    QCOMPARE(d.windowTitle(), QString("修改采购明细"));
    edit(d, "sl")->setText("2");
    edit(d, "jg")->setText("3.333");
    // Before saving, je shows the full product 2 × 3.333 = 6.666, rounded for display to 6.67.
    QCOMPARE(edit(d, "je")->text(), QString("6.67"));
    click(d, "BitBtn1");
    QCOMPARE(f.dialogs.lastText(), QString("采购明细修改成功！"));
    // On save jg is cut to two decimals, 3.33, and je is recomputed from it as 2 × 3.33 = 6.66,
    // not the 6.67 shown before; the dialog's fields then show the stored values.
    QCOMPARE(f.stored("jg", id), QString("3.33"));
    QCOMPARE(f.stored("je", id), QString("6.66"));
    QCOMPARE(edit(d, "jg")->text(), QString("3.33"));
    QCOMPARE(edit(d, "je")->text(), QString("6.66"));
}

void TestLineEditor::keptPriceIsTheLinesOwn()
{
    // A movement keeps its price: its read-only field only shows it, and
    // text an assistive tool writes there is not saved.
    Fixture f(DocumentKind::movement());
    const qint64 id = f.add("XDD", "2", "5");
    LineEditorDialog d(f.session, id, nullptr);
    QVERIFY(edit(d, "jg")->isReadOnly());
    // The assistive write reports success, yet the stored jg below stays at its staged 5.00.
    QVERIFY(setTextAccessibly(edit(d, "jg"), "99"));
    edit(d, "sl")->setText("3");
    click(d, "BitBtn1");
    QCOMPARE(f.stored("jg", id), QString("5.00"));
    // je is the new sl times the kept price: 3 × 5.00 = 15.00.
    QCOMPARE(f.stored("je", id), QString("15.00"));
}

void TestLineEditor::savingTheLastLineStaysOnIt()
{
    Fixture f(DocumentKind::purchase());
    const qint64 a = f.add("A1", "1", "2");
    const qint64 b = f.add("B2", "1", "5");
    LineEditorDialog d(f.session, a, nullptr);
    QCOMPARE(edit(d, "txm")->text(), QString("A1"));
    click(d, "BitBtn1");                       // saved as it is, then on to the next
    QCOMPARE(edit(d, "txm")->text(), QString("B2"));
    // The next line's quantity is selected, so the next typed figure replaces it.
    QCOMPARE(edit(d, "sl")->selectedText(), QString("1"));
    edit(d, "sl")->setText("4");
    click(d, "BitBtn1");
    // Saving the last line does not move on: the dialog stays at index 1 on B2.
    QCOMPARE(d.currentIndex(), 1);
    QCOMPARE(edit(d, "txm")->text(), QString("B2"));
    QCOMPARE(edit(d, "sl")->text(), QString("4"));
    // 4 × 5 = 20.00, both shown and stored.
    QCOMPARE(edit(d, "je")->text(), QString("20.00"));
    QCOMPARE(f.stored("je", b), QString("20.00"));
}

void TestLineEditor::zeroQuantityIsRefused()
{
    Fixture f(DocumentKind::purchase());
    const qint64 id = f.add("A1", "2", "2");
    LineEditorDialog d(f.session, id, nullptr);
    d.show();
    edit(d, "sl")->setText("");
    // A cleared sl field reads back as "0", and je follows it to 0.00.
    QCOMPARE(edit(d, "sl")->text(), QString("0"));
    QCOMPARE(edit(d, "je")->text(), QString("0.00"));
    click(d, "BitBtn1");
    // Exactly one prompt, the refusal; no success message is recorded.
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.last().caption, QString("提示"));
    QCOMPARE(f.dialogs.lastText(), QString("数量不可为零！"));
    QCOMPARE(f.stored("sl", id), QString("2.00"));
    // The session itself never stores a zero quantity, whoever asks.
    QVERIFY(!f.session.updateLine(id, Money::parse("0.004"), Money::fromInt(2)));
    QCOMPARE(f.stored("sl", id), QString("2.00"));
    // Both stored columns keep the staged 2 × 2 values.
    QCOMPARE(f.stored("je", id), QString("4.00"));
}

void TestLineEditor::keysAndNavigator()
{
    Fixture f(DocumentKind::purchase());
    const qint64 a = f.add("A1", "1", "2");
    f.add("B2", "1", "5");
    f.add("C3", "1", "7");
    LineEditorDialog d(f.session, a, nullptr);
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // The dialog opens with focus in sl; QTRY_COMPARE waits for the focus event to arrive.
    QTRY_COMPARE(QApplication::focusWidget(), edit(d, "sl"));
    const auto nav = d.findChildren<QToolButton *>();
    // The four navigator buttons run first, previous, next, last: at the first line the first two
    // are off, nav[3] jumps to C3 where the last two are off, and nav[1] steps back one to B2.
    QCOMPARE(nav.size(), 4);
    QCOMPARE(nav[0]->toolTip(), QString("首条"));
    QVERIFY(!nav[0]->isEnabled() && !nav[1]->isEnabled());
    nav[3]->click();
    QCOMPARE(edit(d, "txm")->text(), QString("C3"));
    QVERIFY(!nav[2]->isEnabled() && !nav[3]->isEnabled());
    nav[1]->click();
    QCOMPARE(edit(d, "txm")->text(), QString("B2"));
    // Only digits and one point in the price; a sign in the quantity.
    edit(d, "jg")->setFocus();
    edit(d, "jg")->selectAll();
    QTest::keyClicks(edit(d, "jg"), "-1.5.2a");
    // The sign, the second point and the letter are dropped, leaving "1.52".
    QCOMPARE(edit(d, "jg")->text(), QString("1.52"));
    QTest::keyClick(edit(d, "jg"), Qt::Key_Return);
    // Enter in jg moves focus to sl instead of saving.
    QCOMPARE(QApplication::focusWidget(), edit(d, "sl"));
    edit(d, "sl")->selectAll();
    QTest::keyClicks(edit(d, "sl"), "-2");
    QTest::keyClick(edit(d, "sl"), Qt::Key_Return);   // Enter saves
    QCOMPARE(f.dialogs.lastText(), QString("采购明细修改成功！"));
    QCOMPARE(edit(d, "txm")->text(), QString("C3"));
    // B2 was saved with sl −2 and jg 1.52, so je is −2 × 1.52 = −3.04, compared as a number.
    QCOMPARE(f.t.scalar("select je from cgglc where txm = 'B2'").toDouble(), -3.04);
    QTest::keyClick(edit(d, "sl"), Qt::Key_Escape);
    // Escape closes the dialog without a save.
    QVERIFY(!d.isVisible());
}

void TestLineEditor::formTotalsFollowTheEditor()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("insert into sp (txm, ppgg, dw, jj) values ('XDD', '吸顶灯', '个', 10)");
    AppContext context{t.db(), Session("系统管理员", {}), nullptr, nullptr};
    DocumentEntryForm form(DocumentKind::purchase(), context);
    qint64 edited = 0;
    // The editLine hook replaces the form's own editor, so the test scripts the user's actions
    // inside it.
    DocumentEntryForm::Hooks hooks;
    // As the user would: change the quantity, save, close without saving the next.
    hooks.editLine = [&](DocumentEntryForm *opener, qint64 id) {
        edited = id;
        LineEditorDialog d(opener->session(), id, opener);
        d.findChild<QLineEdit *>("sl")->setText("5");
        // Only this save reaches the database; the later "9" is never stored, so the totals must
        // show 5.
        d.save();
        d.findChild<QLineEdit *>("sl")->setText("9");   // typed, never saved
    };
    form.setHooks(hooks);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ProductRow product;
    product.txm = "XDD";
    product.ppgg = "吸顶灯";
    product.dw = "个";
    product.jj = Money::fromInt(10);
    form.appendChosenProduct(product);
    // The chosen product is staged as one line at its jj of 10, giving hjje 10.
    QCOMPARE(form.findChild<QLineEdit *>("hjje")->text(), QString("10"));
    // F12 on the grid opens the line editor through hooks.editLine; edited records which line it
    // got.
    QTest::keyClick(form.findChild<QWidget *>("DBGrid1"), Qt::Key_F12);
    QVERIFY(edited > 0);
    QCOMPARE(form.findChild<QLineEdit *>("hjsl")->text(), QString("5"));
    // After the hook returns the form's totals follow the stored line: 5 × 10 = 50, and yfe
    // follows hjje.
    QCOMPARE(form.findChild<QLineEdit *>("hjje")->text(), QString("50"));
    QCOMPARE(form.findChild<QLineEdit *>("yfe")->text(), QString("50"));
}

void TestLineEditor::resumedTotalsFollowTheLines()
{
    Fixture f(DocumentKind::purchase());
    // A pending header with hjsl 2, hjje 100, sfe 30 and qk 70, and one matching line of 2 at 50.
    f.t.exec("insert into cgglz (shbj, dh, rq, ghs, hjsl, hjje, yhe, yfe, sfe, qk) "
             "values ('未审核', 'CGD20260301001', '2026-03-01', '光明', 2, 100, 0, 100, 30, 70)");
    f.t.exec("insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) "
             "values ('CGD20260301001', 'yz', 'A1', 'A灯', '个', 2, 50, 100)");
    auto h = f.session.resume("CGD20260301001");
    QVERIFY(h);
    // paid reads the header's sfe of 30.
    QCOMPARE(h->paid.toShortString(), QString("30"));
    // The editor stores at once; the header keeps its old totals until the next save.
    f.session.updateLine(f.session.lines().first().id, Money::fromInt(3), Money::fromInt(50));
    // Abandoning and resuming makes the session read the header and its lines again.
    f.session.abandon();
    h = f.session.resume("CGD20260301001");
    QVERIFY(h);
    QCOMPARE(h->hjsl.toShortString(), QString("3"));
    // Totals come from the stored line, 3 × 50 = 150, and paid comes back as 150 as well, no
    // longer the 30 first stored.
    QCOMPARE(h->hjje.toShortString(), QString("150"));
    QCOMPARE(h->payable.toShortString(), QString("150"));
    QCOMPARE(h->paid.toShortString(), QString("150"));
}

QTEST_MAIN(TestLineEditor)
#include "tst_line_editor.moc"
