#include "assistive_press.h"
#include "documents/document_session.h"
#include "documents/line_editor_dialog.h"
#include "entry_form_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// Buttons a clerk cannot see or press, pressed the way an assistive tool
// does: a hidden one runs the road of the button it stands for, with that
// road's checks; a disabled one does nothing, and no key goes round it.
namespace {

struct Fixture : EntryFormFixture {
    const DocumentKind &kind;

    explicit Fixture(const DocumentKind &k) : EntryFormFixture(partyOf(k)), kind(k)
    {
        t.exec("insert into sp (txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) "
               "values ('XDD', '吸顶灯 18W', '个', 20, 20, 20, 100, 10, 1000)");
        open(kind);
    }
    static QString partyOf(const DocumentKind &k)
    {
        if (&k == &DocumentKind::purchase())
            return QStringLiteral("光明灯具厂");
        return &k == &DocumentKind::movement() ? QStringLiteral("报损") : QStringLiteral("东方酒店");
    }
    // 经办人 and the party by their pickers.
    void fillHeader() const
    {
        const QByteArray party = kind.partyColumn.toLatin1();
        key("jsr", Qt::Key_Return);
        key("jsr", Qt::Key_Return);
        key(party.constData(), Qt::Key_Return);
        key(party.constData(), Qt::Key_Return);
    }
    void addLine(const QString &price, const QString &quantity) const
    {
        w("txm")->setFocus();
        QTest::keyClicks(w("txm"), "XDD");
        type("jg", price);
        type("sl", quantity);
        key("sl", Qt::Key_Return);
    }
    QAbstractButton *button(const char *name) const { return w<QAbstractButton>(name); }
    // Quantity and amount the ledger holds for the number.
    QString posted(const QString &number) const
    {
        return t.scalar(QString("select total(sl) || '/' || total(je) from %1 where dh = ?").arg(kind.ledgerTable),
                        {number}).toString();
    }
};

} // namespace

class TestHiddenButtons : public QObject {
    Q_OBJECT
private slots:
    void hiddenNewAbandonsLikeOpenNew_data();
    void hiddenNewAbandonsLikeOpenNew();
    void hiddenPostingChecksLikeClose();
    void lineEditorDisabledButtons();
};

void TestHiddenButtons::hiddenNewAbandonsLikeOpenNew_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::newRow("purchase") << &DocumentKind::purchase();
    QTest::newRow("wholesale") << &DocumentKind::wholesale();
    QTest::newRow("retail") << &DocumentKind::retail();
    QTest::newRow("movement") << &DocumentKind::movement();
}

// A held document resumed and edited, then left through the hidden `new`:
// the edits are abandoned as 开单 abandons them, and the document posts as
// it was held.
void TestHiddenButtons::hiddenNewAbandonsLikeOpenNew()
{
    QFETCH(const DocumentKind *, kind);
    Fixture f(*kind);
    f.fillHeader();
    f.addLine("20", "5");
    QTest::keyClick(f.w("txm"), Qt::Key_F9);
    const QString held = f.t.scalar(QString("select dh from %1 where shbj = '未审核'").arg(kind->headerTable)).toString();
    QVERIFY(!held.isEmpty());

    QVERIFY(f.form->resumeDocument(held));
    f.addLine("30", "4");
    QCOMPARE(f.text("hjsl") + "/" + f.text("hjje"), QString("9/220"));
    QAbstractButton *hidden = f.button("new");
    QVERIFY(!hidden->isVisible());
    QVERIFY(pressAccessibly(hidden));
    QCOMPARE(f.form->windowTitle(), kind->newCaption());
    QCOMPARE(f.rows(), 0);

    QVERIFY(f.form->resumeDocument(held));   // 取单
    QTest::keyClick(f.w("txm"), Qt::Key_F8);
    QCOMPARE(f.posted(held), QString("5.0/100.0"));
    QVERIFY(f.dialogs.shown.isEmpty());
}

// The hidden `shenhe` is 结单: the same checks first, then the same posting.
void TestHiddenButtons::hiddenPostingChecksLikeClose()
{
    Fixture f(DocumentKind::purchase());
    f.addLine("20", "5");
    QAbstractButton *hidden = f.button("shenhe");
    QVERIFY(!hidden->isVisible());
    QVERIFY(pressAccessibly(hidden));
    QCOMPARE(f.dialogs.texts(), QStringList{"经办人不可为空！"});
    QCOMPARE(f.t.count("cgglz"), 0);

    f.fillHeader();
    const QString number = f.text("dh");
    QVERIFY(pressAccessibly(hidden));
    QCOMPARE(f.posted(number), QString("5.0/100.0"));
    QCOMPARE(f.t.scalar("select shbj from cgglz where dh = ?", {number}).toString(), QString("已审核"));
    QVERIFY(f.text("dh") != number);   // ready for the next document
}

// A lone line: the navigator goes nowhere. No line: 保存 and Enter do nothing.
void TestHiddenButtons::lineEditorDisabledButtons()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    DocumentSession session(t.db(), DocumentKind::purchase());
    session.start(QDate(2026, 3, 5));
    QVERIFY(!session.addLine({"XDD", "吸顶灯", "个", Money::fromInt(2), Money::fromInt(10), {}}));
    const qint64 id = session.lines().last().id;
    {
        LineEditorDialog d(session, id, nullptr);
        d.show();
        for (auto *b : d.findChild<QWidget *>("DBN1")->findChildren<QToolButton *>()) {
            QVERIFY(!b->isEnabled());
            QVERIFY(!pressAccessibly(b));
        }
        QCOMPARE(d.findChild<QLineEdit *>("sl")->text(), QString("2"));
    }
    session.deleteLine(id);
    LineEditorDialog d(session, id, nullptr);
    d.show();
    auto *save = d.findChild<QPushButton *>("BitBtn1");
    QVERIFY(!save->isEnabled());
    QVERIFY(!pressAccessibly(save));
    QTest::keyClick(d.findChild<QLineEdit *>("sl"), Qt::Key_Return);
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestHiddenButtons)
#include "tst_hidden_buttons.moc"
