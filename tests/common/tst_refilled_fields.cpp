/*
 * Exercises the number fields of the shop's entry windows and the typing validator behind them.
 * Shop builds a test database holding one product with code XDD and an application context on it,
 * and open() turns a row's window name into a constructed, shown window. The two data-driven key
 * tests find a field by object name, empty it by Backspace or put an unselected 0 before the
 * caret, type keys and compare the text. One test presses Return in a quantity field and reads the
 * staged line back from the document kind's line table. The last test calls
 * TypingValidator::validate directly, with no window.
 */
#include "common/app_context.h"
#include "common/widgets/typing_validator.h"
#include "documents/conversion_dialog.h"
#include "documents/document_entry_form.h"
#include "documents/document_session.h"
#include "documents/line_editor_dialog.h"
#include "documents/product_lookup.h"
#include "documents/recipe_dialog.h"
#include "documents/recipe_kind.h"
#include "masterdata/product_form.h"
#include "read_back.h"
#include "scripted_dialogs.h"
#include "settlement/income_expense_dialog.h"
#include "settlement/settlement_dialog.h"
#include "settlement/settlement_kind.h"
#include "shell/change_calculator_window.h"
#include "test_database.h"

#include <QLineEdit>
#include <QtTest>
#include <memory>

// Every number field that refills itself when emptied, typed into as a clerk
// does: Backspace empties it, the fill shows selected, and the next keys
// replace it. A minus typed into a signed field is never lost, nor a digit to
// a shown 0.
namespace {

// Members are built in declaration order, so the database exists before the constructor points the
// context at it.
struct Shop {
    TestDatabase t;
    ScriptedDialogs dialogs;
    AppContext context;

    Shop()
    {
        context.db = t.db();
        context.session = Session(QStringLiteral("系统管理员"), {});
        // The single product row that the line editors, the conversion dialog and the staging test
        // look up by its code XDD.
        t.exec("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) "
               "values ('灯具', 'XDD', '吸顶灯', '个', 10, 12, 15, 10, 10, 100)");
    }
};

// A window and, for a line editor, the document it edits (which outlives it).
struct Opened {
    // Declared before window so it is destroyed after it, since members are destroyed in reverse
    // order.
    std::unique_ptr<DocumentSession> session;
    std::unique_ptr<QWidget> window;
};

// Matches on prefixes, so both "purchase" and "purchase line editor" yield the purchase kind;
// names of windows that are not documents give null.
const DocumentKind *documentKind(const QString &name)
{
    if (name.startsWith("purchase"))
        return &DocumentKind::purchase();
    if (name.startsWith("wholesale"))
        return &DocumentKind::wholesale();
    if (name.startsWith("retail"))
        return &DocumentKind::retail();
    if (name.startsWith("movement"))
        return &DocumentKind::movement();
    return nullptr;
}

Opened open(Shop &shop, const QString &name)
{
    Opened o;
    const DocumentKind *kind = documentKind(name);
    // A line editor needs an existing line: a session is started, one XDD line with three values
    // of 1, 10 and 10 is added, and the editor opens on that last line's id.
    if (kind && name.endsWith("line editor")) {
        o.session = std::make_unique<DocumentSession>(shop.t.db(), *kind);
        o.session->start(QDate(2026, 3, 5));
        o.session->addLine({"XDD", "吸顶灯", "个", Money::fromInt(1), Money::fromInt(10), Money::fromInt(10)});
        o.window = std::make_unique<LineEditorDialog>(*o.session, o.session->lines().last().id, nullptr);
    } else if (kind) {
        o.window = std::make_unique<DocumentEntryForm>(*kind, shop.context);
    } else if (name == "assembly" || name == "split") {
        const RecipeKind &recipe = name == "assembly" ? RecipeKind::assembly() : RecipeKind::split();
        o.window = std::make_unique<RecipeDialog>(recipe, shop.context, nullptr);
    } else if (name == "conversion") {
        o.window = std::make_unique<ConversionDialog>(shop.context, *ProductLookup::byCode(shop.t.db(), "XDD"), nullptr);
    } else if (name == "payment" || name == "receipt") {
        const SettlementKind &settlement = name == "payment" ? SettlementKind::payment() : SettlementKind::receipt();
        o.window = std::make_unique<SettlementDialog>(settlement, shop.context, SettlementDialog::Mode::Add,
                                                      std::nullopt, nullptr, nullptr);
    } else if (name == "other income") {
        o.window = std::make_unique<IncomeExpenseDialog>(shop.context, std::nullopt, nullptr, nullptr);
    } else if (name == "product") {
        o.window = std::make_unique<ProductForm>(shop.t.db());
    } else if (name == "change calculator") {
        o.window = std::make_unique<ChangeCalculatorWindow>();
    }
    // Shown before any field is focused or typed into.
    o.window->show();
    return o;
}

// Backspace at the end until the field is empty; what it then shows is its
// refill, selected.
void emptyByBackspace(QLineEdit *e)
{
    e->setFocus();
    // Moves the caret to the end without selecting, so each Backspace removes one character.
    e->end(false);
    // The count is fixed from the starting length because the field refills on the last Backspace,
    // so a loop that ran until the field was empty would never stop.
    for (int i = int(e->text().size()); i > 0; --i)
        QTest::keyClick(e, Qt::Key_Backspace);
}

} // namespace

class TestRefilledFields : public QObject {
    Q_OBJECT
private slots:
    void emptiedFieldTakesTheNextKey_data();
    void emptiedFieldTakesTheNextKey();
    void returnTypedAfterBackspaceIsStaged_data();
    void returnTypedAfterBackspaceIsStaged();
    void typingKeepsAFigure_data();
    void typingKeepsAFigure();
};

void TestRefilledFields::emptiedFieldTakesTheNextKey_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("backspace");   // else the caret stands after a shown, unselected "0"
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    // sign adds a "-2" row for the field, and digits sets how many of 123456789 are typed, e.g. 7
    // gives "1234567".
    struct Field {
        const char *window;
        const char *field;
        bool sign;
        int digits;   // before the point
    };
    const Field fields[] = {
        {"purchase", "sl", true, 9},         {"purchase", "jg", false, 9},     {"purchase", "yhe", true, 9},
        {"purchase", "sfe", true, 9},        {"wholesale", "sl", true, 9},     {"wholesale", "jg", false, 9},
        {"wholesale", "yhe", true, 9},       {"wholesale", "sse", true, 9},    {"retail", "sl", true, 9},
        {"retail", "jg", false, 9},          {"retail", "yhe", true, 9},       {"retail", "sse", true, 9},
        {"movement", "sl", true, 9},         {"movement", "jg", false, 9},     {"purchase line editor", "sl", true, 9},
        {"purchase line editor", "jg", false, 9}, {"wholesale line editor", "sl", true, 9},
        {"wholesale line editor", "jg", false, 9}, {"movement line editor", "sl", true, 9},
        {"assembly", "zzsl", false, 7},      {"assembly", "zzxs", false, 7},   {"split", "cfsl", false, 7},
        {"split", "cfxs", false, 7},         {"conversion", "Edit8", false, 7}, {"conversion", "Edit9", false, 7},
        {"payment", "fk", true, 9},          {"receipt", "sk", true, 9},       {"other income", "je", false, 9},
        {"product", "jj", false, 9},         {"product", "kcjg", false, 9},
        {"change calculator", "Edit1", true, 9}, {"change calculator", "Edit2", true, 9},
    };
    for (const Field &f : fields) {
        const QString digits = QString("123456789").left(f.digits);
        // Each field gets rows for both ways of reaching a typing state, named like "purchase sl,
        // after Backspace, -2".
        for (const bool backspace : {true, false}) {
            const QString road = backspace ? "after Backspace" : "after a shown 0";
            auto row = [&](const QString &keys, const QString &shown) {
                QTest::addRow("%s %s, %s, %s", f.window, f.field, qPrintable(road), qPrintable(keys))
                    << f.window << f.field << backspace << keys << shown;
            };
            row(digits, digits);
            if (f.sign)
                row("-2", "-2");
            // The "0.5" row is added only for the Backspace road.
            if (backspace)
                row("0.5", "0.5");
        }
    }
}

void TestRefilledFields::emptiedFieldTakesTheNextKey()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(bool, backspace);
    QFETCH(QString, keys);
    Shop shop;
    const Opened o = open(shop, window);
    auto *e = o.window->findChild<QLineEdit *>(field);
    QVERIFY(e);
    // A read-only field would take no keys, so every row would fail for a reason other than the
    // refill.
    QVERIFY(!e->isReadOnly());
    if (backspace) {
        emptyByBackspace(e);
        // After emptying, the field shows a refill that is wholly selected, so the first typed key
        // replaces it.
        QVERIFY(!e->text().isEmpty());
        QCOMPARE(e->selectedText(), e->text());
    } else {
        e->setFocus();
        // The caret ends after an unselected 0, so the typed keys rely on the typing rule's
        // dropping of a leading 0 ("05" is kept as "5").
        e->setText("0");
        e->end(false);
    }
    QTest::keyClicks(e, keys);
    QTEST(e->text(), "shown");
}

// What the clerk typed is what is staged: a return (a stock-out for a
// movement), never a sale or a stock-in of the same count.
void TestRefilledFields::returnTypedAfterBackspaceIsStaged_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"purchase", "wholesale", "retail", "movement", "purchase line editor",
                               "wholesale line editor", "retail line editor", "movement line editor"})
        QTest::newRow(window) << window;
}

void TestRefilledFields::returnTypedAfterBackspaceIsStaged()
{
    QFETCH(QString, window);
    Shop shop;
    const Opened o = open(shop, window);
    // Entry forms start without a line, so the product code is typed into txm first; line editors
    // already edit the XDD line.
    if (!window.endsWith("line editor")) {
        auto *code = o.window->findChild<QLineEdit *>("txm");
        code->setFocus();
        QTest::keyClicks(code, "XDD");
    }
    auto *sl = o.window->findChild<QLineEdit *>("sl");
    emptyByBackspace(sl);
    QTest::keyClicks(sl, "-2");
    // Return stages the line; the row count and the stored sl of -2 then show that the minus was
    // kept.
    QTest::keyClick(sl, Qt::Key_Return);
    const QString lines = documentKind(window)->lineTable;
    QCOMPARE(shop.t.count(lines), 1);
    QCOMPARE(readBack(shop.t.scalar("select sl from " + lines)).toShortString(), QString("-2"));
}

// The typing rule alone: the text a key leaves in a field.
void TestRefilledFields::typingKeepsAFigure_data()
{
    QTest::addColumn<bool>("sign");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");   // empty: refused
    QTest::newRow("minus after digits") << true << "8-" << "-8";
    QTest::newRow("minus inside") << true << "12-3" << "-123";
    QTest::newRow("minus after a 0") << true << "0-" << "-0";
    QTest::newRow("second minus") << true << "-8-" << "";
    QTest::newRow("no minus in a price") << false << "8-" << "";
    QTest::newRow("a digit after a 0") << false << "05" << "5";
    QTest::newRow("a digit after -0") << true << "-05" << "-5";
    QTest::newRow("zeros") << false << "000" << "0";
    QTest::newRow("a point after a 0") << false << "0.5" << "0.5";
    // Nine digits remain once the leading 0 is dropped, which is accepted; the ten digits in the
    // next row are refused.
    QTest::newRow("nine digits after a 0") << false << "0123456789" << "123456789";
    QTest::newRow("ten digits") << false << "1234567890" << "";
}

void TestRefilledFields::typingKeepsAFigure()
{
    QFETCH(bool, sign);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const TypingValidator v(sign ? TypingValidator::Chars::SignedDecimal : TypingValidator::Chars::Decimal, 0);
    // The caret starts after the whole text, as after typing it.
    int pos = int(typed.size());
    // validate may rewrite typed and pos in place, e.g. "12-3" becomes "-123" with the caret at 4.
    const QValidator::State state = v.validate(typed, pos);
    QCOMPARE(state, kept.isEmpty() ? QValidator::Invalid : QValidator::Acceptable);
    if (!kept.isEmpty()) {
        QCOMPARE(typed, kept);
        QCOMPARE(pos, int(kept.size()));   // the caret stays after what was typed
    }
}

QTEST_MAIN(TestRefilledFields)
#include "tst_refilled_fields.moc"
