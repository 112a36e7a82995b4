/*
 * Drives a document entry window. Buttons, function keys, Enter and focus handling are wired to
 * operations that gather header and line input from EntryFormWidgets, pass it to DocumentSession,
 * then redraw the grid and totals from what the session returns. Every database call goes through
 * guard, which shows a DbError as a failure dialog and returns false instead of letting the
 * exception escape. The constructor discards leftovers of the kind and starts a fresh document;
 * saving, resuming and starting anew then move the session between 新增 and 修改, and closing abandons
 * the session. Pickers, printing and the line editor are reached only through Hooks, and each hook
 * is skipped when unset.
 */
#include "document_entry_form.h"

#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/grid_double_click.h"
#include "common/widgets/window_host.h"
#include "decimal_text.h"
#include "document_checks.h"
#include "document_line_grid.h"
#include "entry_amounts.h"
#include "product_lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>

namespace {

QString textOf(Money v) { return v.toShortString(); }

} // namespace

DocumentEntryForm::DocumentEntryForm(const DocumentKind &kind, const AppContext &context, QWidget *parent)
    : QWidget(parent), m_session(context.db, kind), m_context(context), m_ui(this, kind)
{
    setObjectName(kind.windowName);
    wireButtons();
    EntryAmounts::keepInStep(m_ui, this);
    connect(m_ui.txm, &QLineEdit::textChanged, this, &DocumentEntryForm::lookUpCode);
    wireKeys();
    // Leftovers of this kind are discarded before reset starts the first document; a DbError here
    // is shown by guard and construction carries on.
    guard([&] { DocumentSession::discardLeftovers(m_context.db, kind); });
    reset();
}

DocumentEntryForm::~DocumentEntryForm() = default;

void DocumentEntryForm::wireButtons()
{
    // Every slot is a lambda with this as the connection context, so the connections end when the
    // form is destroyed.
    auto clicked = [this](const QString &name, auto slot) {
        connect(m_ui.button(name), &QAbstractButton::clicked, this, slot);
    };
    clicked(QStringLiteral("BB1"), [this] { startAnew(); });
    clicked(QStringLiteral("BB2"), [this] { if (m_hooks.resumePending) m_hooks.resumePending(this); });
    clicked(QStringLiteral("BB3"), [this] { printDocument(); });
    // BB31 (打印结单) gets a handler only for kinds with printAndClose, which are wholesale and
    // retail.
    if (m_session.kind().printAndClose)
        clicked(QStringLiteral("BB31"), [this] { printAndClose(); });
    clicked(QStringLiteral("BB4"), [this] { save(true); });
    clicked(QStringLiteral("BB5"), [this] { save(false); });
    clicked(QStringLiteral("BB6"), [this] { close(); });
    clicked(QStringLiteral("SB1"), [this] { addLine(); });
    clicked(QStringLiteral("SB2"), [this] { deleteLine(); });
    clicked(QStringLiteral("SB3"), [this] { editLine(); });
    clicked(QStringLiteral("SpeedButton1"), [this] { pickEmployee(); });
    clicked(QStringLiteral("SpeedButton2"), [this] { pickParty(); });
    clicked(QStringLiteral("SpeedButton3"), [this] { openProductPicker(); });
    // The hidden `new` and `shenhe` press 开单 and 结单: an assistive tool
    // reaches a hidden button too, and through them runs only what the
    // visible road runs, with its checks (a disabled button refuses a press).
    for (const auto &[hidden, visible] : {std::pair{"new", "BB1"}, std::pair{"shenhe", "BB4"}})
        connect(m_ui.button(QLatin1String(hidden)), &QAbstractButton::clicked, m_ui.button(QLatin1String(visible)),
                &QAbstractButton::click);
    // The context menu's delete and a double click in the grid reach the same operations as SB2
    // and SB3.
    connect(m_ui.deleteLineItem, &QAction::triggered, this, &DocumentEntryForm::deleteLine);
    GridDoubleClick::connect(m_ui.grid, [this] { editLine(); });
}

void DocumentEntryForm::wireKeys()
{
    const QList<QPair<QKeySequence, QString>> keys{
        {Qt::Key_F5, QStringLiteral("BB1")}, {Qt::Key_F6, QStringLiteral("BB2")}, {Qt::Key_F7, QStringLiteral("BB3")},
        {Qt::Key_F8, QStringLiteral("BB4")}, {Qt::Key_F9, QStringLiteral("BB5")}, {Qt::Key_Escape, QStringLiteral("BB6")},
        {Qt::Key_F10, QStringLiteral("SB1")}, {Qt::Key_F11, QStringLiteral("SB2")}, {Qt::Key_F12, QStringLiteral("SB3")}};
    // Each key clicks its button rather than calling the operation, so a key does exactly what the
    // button does, and QAbstractButton::click ignores a disabled button.
    for (const auto &[key, name] : keys) {
        auto *s = new QShortcut(key, this);
        // The keys fire only while focus is inside this form, so several open entry forms do not
        // compete for F5-F12.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, m_ui.button(name), &QAbstractButton::click);
    }
}

bool DocumentEntryForm::guard(const std::function<void()> &work)
{
    // Only DbError is caught; any other exception leaves through guard. Callers use the bool to
    // skip steps that depend on the work.
    try {
        work();
        return true;
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        return false;
    }
}

void DocumentEntryForm::closeLater()
{
    // The close is deferred to the event loop, so the current call finishes first, even when that
    // call is the constructor's reset.
    QTimer::singleShot(0, this, &QWidget::close);
}

void DocumentEntryForm::reset()
{
    const DocumentKind &kind = m_session.kind();
    setWindowTitle(kind.newCaption());
    m_ui.ztbj->setText(QStringLiteral("新增"));
    m_ui.date->setDate(QDate::currentDate());
    m_jsr.clear();
    m_party.clear();
    for (QLineEdit *e : {m_ui.bz, m_ui.txm, m_ui.ppgg, m_ui.dw})
        e->clear();
    // Fields a kind lacks are null and skipped; the ones present show "0".
    for (QLineEdit *e : {m_ui.yhe, m_ui.payable, m_ui.paid, m_ui.kcsl, m_ui.jg, m_ui.sl, m_ui.hjsl, m_ui.hjje})
        if (e)
            e->setText(QStringLiteral("0"));
    m_product.reset();
    DocumentNumberer::Result r;
    // If start throws, read is false and only the limit check is skipped: the number field still
    // shows what the session holds, and the lines are refreshed.
    const bool read = guard([&] { r = m_session.start(QDate::currentDate()); });
    if (read && r.status == DocumentNumberer::Result::Status::Limit) {
        Dialogs::instance().warning(this, DocumentNumberer::LimitMessage);
        // When the numberer reports its limit, the form warns and closes instead of showing a
        // document it could not number.
        closeLater();
        return;
    }
    m_ui.dh->setText(m_session.number());
    refreshLines();
    m_ui.jsr->setFocus();
}

void DocumentEntryForm::startAnew()
{
    guard([&] { m_session.abandon(); });
    reset();
}

bool DocumentEntryForm::resumeDocument(const QString &number)
{
    std::optional<DocumentHeader> h;
    QString refusal;
    // A DbError returns false before any field is touched, so the form keeps the document it
    // showed.
    if (!guard([&] { h = m_session.resume(number, &refusal); }))
        return false;
    if (!h) {
        // Two documents under the number, or this one approved or deleted
        // from another window since the pending list was read.
        Dialogs::instance().warning(this, !refusal.isEmpty() ? refusal : QStringLiteral("没有单据可选择！"));
        return false;
    }
    setWindowTitle(m_session.kind().modifyCaption());
    m_ui.ztbj->setText(QStringLiteral("修改"));
    m_ui.dh->setText(number);
    m_ui.date->setDate(h->rq);
    m_jsr.set(h->jsr);
    m_party.set(h->party);
    m_ui.bz->setText(h->bz);
    // Clearing the code also blanks the product fields, because lookUpCode runs with an empty
    // code.
    clearLineEntry();
    refreshLines();
    // The three amount fields are treated as present or absent together, with yhe standing for all
    // of them, as in header().
    if (m_ui.yhe) {
        m_ui.yhe->setText(textOf(h->yhe));
        m_ui.payable->setText(textOf(h->payable));
        m_ui.paid->setText(textOf(h->paid));
    }
    return true;
}

void DocumentEntryForm::refreshLines()
{
    QList<DocumentLine> lines;
    if (!guard([&] { lines = m_session.lines(); }))
        return;
    m_ui.grid->setLines(lines);
    // m_totals is zeroed first, so when totalsOf throws, header() reads zero totals while the
    // total fields stay blank.
    m_totals = {};
    // Totals that cannot be held are told, and shown as no number.
    const bool held = guard([&] { m_totals = m_session.totalsOf(lines); });
    m_ui.hjsl->setText(held ? textOf(m_totals.hjsl) : QString());
    m_ui.hjje->setText(held ? textOf(m_totals.hjje) : QString());
}


// Runs on every change of the code field, so each keystroke queries the database. A failed query
// shows the error and is then handled like an unknown code: blank name and unit, zero price, stock
// and cost.
void DocumentEntryForm::lookUpCode(const QString &code)
{
    std::optional<ProductRow> p;
    guard([&] { p = ProductLookup::byCode(m_context.db, code); });
    m_product = p;
    if (p) {
        m_ui.ppgg->setText(p->ppgg);
        m_ui.dw->setText(p->dw);
        m_ui.jg->setText(textOf(priceOf(*p, priceColumn())));
        m_ui.kcsl->setText(textOf(p->kcsl));
        if (m_ui.cbjg)
            m_ui.cbjg->setText(textOf(p->kcjg));
    } else {
        m_ui.ppgg->clear();
        m_ui.dw->clear();
        m_ui.jg->setText(QStringLiteral("0"));
        m_ui.kcsl->setText(QStringLiteral("0"));
        if (m_ui.cbjg)
            m_ui.cbjg->setText(QStringLiteral("0"));
    }
}

void DocumentEntryForm::clearLineEntry()
{
    m_ui.txm->clear();
    lookUpCode(QString());
}

void DocumentEntryForm::fail(const CheckFailure &failure)
{
    Dialogs::instance().info(this, failure.message);
    if (QWidget *w = m_ui.named(failure.field))
        w->setFocus();
}

void DocumentEntryForm::addLine()
{
    // The fields are normalised before they are read: a lone "-" in the quantity becomes "0",
    // while the price only has extra decimals rewritten.
    DecimalText::cut(m_ui.sl, true);
    DecimalText::cut(m_ui.jg, false);
    std::optional<CheckFailure> failure;
    // The line names the product as its row holds it (blanks and letter case
    // included), so posting finds that very row.
    LineInput in;
    // Without a found product, the line input keeps its default product fields and only the
    // quantity and price are set; whether that is refused is left to m_session.addLine.
    if (m_product)
        in = {m_product->txm, m_product->ppgg, m_product->dw, {}, {}, m_product->kcjg};   // cbjg shows the same
    in.sl = Money::parse(m_ui.sl->text());
    in.jg = Money::parse(m_ui.jg->text());
    if (!guard([&] { failure = m_session.addLine(in); }))
        return;
    if (failure) {
        fail(*failure);
        return;
    }
    // Focus goes back to the code field, and the entry is cleared, only after the session accepted
    // the line; a refused line keeps the typed values for correction.
    m_ui.txm->setFocus();
    clearLineEntry();
    refreshLines();
    m_ui.grid->selectLast();
}

void DocumentEntryForm::appendChosenProduct(const ProductRow &product)
{
    // A picked product goes in as one unit at the kind's price column, with the product's row
    // values as they stand.
    const LineInput in{product.txm, product.ppgg, product.dw, Quantity::fromInt(1),
                       priceOf(product, priceColumn()), product.kcjg};
    std::optional<CheckFailure> failure;
    // When guard reports a DbError, failure stays empty, so only guard's dialog is shown; the grid
    // is re-read only when the session accepted the line.
    if (guard([&] { failure = m_session.addLine(in); }) && !failure)
        refreshLines();
    else if (failure)
        fail(*failure);
}

void DocumentEntryForm::deleteLine()
{
    if (m_ui.grid->rowCount() == 0) {
        Dialogs::instance().warning(this, QStringLiteral("没有明细可删除！"));
        return;
    }
    if (!Dialogs::instance().askOkCancel(this, QStringLiteral("确定要删除此明细么？")))
        return;
    // The id is read after the confirmation dialog, and the grid is re-read even when the delete
    // failed.
    const qint64 id = m_ui.grid->currentLineId();
    guard([&] { m_session.deleteLine(id); });
    refreshLines();
}

void DocumentEntryForm::editLine()
{
    if (m_ui.grid->rowCount() == 0) {
        Dialogs::instance().warning(this, QStringLiteral("没有明细可修改！"));
        return;
    }
    if (m_hooks.editLine) {
        // The grid is re-read as soon as the hook returns, so only changes the hook has finished
        // by then are shown.
        m_hooks.editLine(this, m_ui.grid->currentLineId());
        refreshLines();
    }
}

DocumentHeader DocumentEntryForm::header() const
{
    DocumentHeader h;
    h.rq = m_ui.date->date();
    h.jsr = m_jsr.value().trimmed();
    h.party = party().trimmed();
    h.bz = m_ui.bz->text();
    h.hjsl = m_totals.hjsl;
    h.hjje = m_totals.hjje;
    if (m_ui.yhe) {
        h.yhe = Money::parse(m_ui.yhe->text());
        // What the field shows: a lone "-" reads 0. A 抹零额 too large for
        // the difference is refused by the checks before the payable is read.
        h.payable = h.hjje.minus(h.yhe).value_or(Money());
        h.paid = Money::parse(m_ui.paid->text());
    }
    return h;
}

QString DocumentEntryForm::party() const
{
    // Retail reads the free text in the party field; the other kinds read the name held by
    // m_party.
    return m_session.kind().partyTyped ? m_ui.party->text() : m_party.value();
}

void DocumentEntryForm::printDocument()
{
    // The print hook runs only when the print checks pass and a hook is set; nothing is saved.
    const auto failure = DocumentChecks::check(m_session.kind(), header(), m_ui.grid->rowCount(),
                                               DocumentChecks::Purpose::Print);
    if (failure) {
        fail(*failure);
        return;
    }
    if (m_hooks.print)
        m_hooks.print(this);
}

void DocumentEntryForm::printAndClose()
{
    // The print checks speak first, in their own wording; then the sale is
    // recorded: a slip is never printed for a sale that a check or a failed
    // save left unrecorded, and a printer fault never undoes it.
    const auto failure = DocumentChecks::check(m_session.kind(), header(), m_ui.grid->rowCount(),
                                               DocumentChecks::Purpose::Print);
    if (failure) {
        fail(*failure);
        return;
    }
    // save returns "" after a check failure, a lost or shared document, or a database failure, so
    // printSaved runs only for a sale that was recorded.
    const QString number = save(true);
    if (!number.isEmpty() && m_hooks.printSaved)
        m_hooks.printSaved(this, number);
}

QString DocumentEntryForm::save(bool approve)
{
    // A "-" or a long decimal left in an amount counts even when the field was never left.
    DecimalText::cut(m_ui.payable, true);
    DecimalText::cut(m_ui.paid, true);
    DecimalText::cut(m_ui.yhe, true);
    // The mode is read before saving, so the branches below follow the mode the document was in
    // when it was saved.
    const bool wasNew = m_session.mode() == DocumentSession::Mode::New;
    const auto out = m_session.save(header(), approve, m_context.session.operatorName(), QDate::currentDate());
    switch (out.status) {
    case DocumentSession::SaveOutcome::Status::CheckFailed:
        fail(out.failure);
        return QString();
    case DocumentSession::SaveOutcome::Status::Gone:
    case DocumentSession::SaveOutcome::Status::Shared:
        Dialogs::instance().warning(this, out.error);
        return QString();
    case DocumentSession::SaveOutcome::Status::Failed:
        Dialogs::instance().error(this, out.error);
        return QString();
    case DocumentSession::SaveOutcome::Status::Saved:
        break;
    }
    // Lists are told only after a successful save, with the ledger tables added when the document
    // was approved.
    tellOpenLists(approve);
    // The document is saved, but no next number could be drawn: the saved number is still
    // returned, so 打印结单 prints it, and the form closes.
    if (out.next.status == DocumentNumberer::Result::Status::Limit) {
        Dialogs::instance().warning(this, DocumentNumberer::LimitMessage);
        closeLater();
        return out.savedNumber;
    }
    // A resumed document, once saved, gives way to a fresh new document, with the header cleared
    // as well.
    if (!wasNew) {
        reset();
        return out.savedNumber;
    }
    // The next document keeps the employee and date (and, but for movements, the remark).
    m_party.clear();
    if (m_session.kind().saveClearsRemark)
        m_ui.bz->clear();
    for (QLineEdit *e : {m_ui.yhe, m_ui.payable, m_ui.paid, m_ui.hjsl, m_ui.hjje})
        if (e)
            e->setText(QStringLiteral("0"));
    clearLineEntry();
    m_ui.sl->setText(QStringLiteral("0"));
    m_ui.dh->setText(m_session.number());
    refreshLines();
    // After a new document is saved, focus lands on the party, ready for the next document of the
    // same employee.
    m_ui.party->setFocus();
    if (m_session.number().isEmpty())
        Dialogs::instance().warning(this, DocumentSession::NoNumberMessage);
    return out.savedNumber;
}

void DocumentEntryForm::tellOpenLists(bool approved)
{
    // Lists of these tables show the document as it now stands.
    const DocumentKind &kind = m_session.kind();
    // E.g. an approved purchase notifies cgglz, cgglc, cgfx, sp and fkfx, while a held movement
    // notifies only rkglz and rkglc.
    QStringList tables{kind.headerTable, kind.lineTable};
    if (approved) {
        tables << kind.ledgerTable << QStringLiteral("sp");
        if (!kind.settlementTable.isEmpty())
            tables << kind.settlementTable;
    }
    WindowHost::notify(m_context.host, tables);
}

void DocumentEntryForm::pickEmployee()
{
    if (!m_hooks.pickEmployee)
        return;
    const QString name = m_hooks.pickEmployee(this);
    // An empty name means the picker was cancelled, and the chosen employee is kept.
    if (!name.isEmpty())
        m_jsr.set(name);
}

void DocumentEntryForm::pickParty()
{
    if (!m_hooks.pickParty)
        return;
    const std::optional<PartyChoice> choice = m_hooks.pickParty(this);
    if (!choice || choice->name.isEmpty())
        return;
    m_party.set(choice->name);
    // Only for kinds that ask for it (wholesale) does a picked party overwrite the remark with its
    // contact.
    if (m_session.kind().partyPickFillsRemark)
        m_ui.bz->setText(choice->contact);
}

void DocumentEntryForm::openProductPicker()
{
    if (m_hooks.openProductPicker)
        m_hooks.openProductPicker(this);
}

void DocumentEntryForm::enterPressed(QWidget *w)
{
    // The caret arrives with the text selected, so typing replaces a shown "0".
    auto focus = [](QWidget *next) {
        next->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(next))
            e->selectAll();
    };
    // Each field's Enter either moves on or does the step the field is missing. E.g. in the
    // employee field with nobody chosen, Enter opens the employee picker and stays; once someone
    // is chosen, it moves to the party.
    if (w == m_ui.dh || w == m_ui.date)
        focus(m_ui.jsr);
    else if (w == m_ui.jsr)
        m_jsr.value().trimmed().isEmpty() ? pickEmployee() : focus(m_ui.party);
    else if (w == m_ui.party)
        party().trimmed().isEmpty() ? pickParty() : focus(m_ui.txm);
    else if (w == m_ui.txm)
        !m_product ? openProductPicker() : focus(m_ui.sl);
    else if (w == m_ui.ppgg)
        focus(m_ui.sl);
    else if (w == m_ui.jg)
        m_session.kind().enterInPriceAddsLine ? addLine() : focus(m_ui.sl);
    else if (w == m_ui.sl)
        addLine();
    else if (m_ui.yhe && (w == m_ui.yhe || w == m_ui.payable || w == m_ui.paid))
        focus(m_ui.bz);
    else if (w == m_ui.bz)
        m_session.kind().enterInRemarkCloses ? m_ui.button(QStringLiteral("BB4"))->click() : focus(m_ui.txm);   // 结单
}

bool DocumentEntryForm::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter are consumed, so the watched field never receives them; other keys pass
        // on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed(w);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the quantity, 抹零额 or paid field rewrites a lone "-" as 0 and cuts long decimals;
        // leaving the price only cuts decimals.
        if (w == m_ui.sl || w == m_ui.yhe || w == m_ui.paid)
            DecimalText::cut(static_cast<QLineEdit *>(w), true);
        else if (w == m_ui.jg)
            DecimalText::cut(m_ui.jg, false);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (w == m_ui.jsr)
            pickEmployee();
        else if (w == m_ui.party)
            pickParty();
    }
    // Every event, handled or not, still reaches the base filter, so focus changes and double
    // clicks proceed as usual.
    return QWidget::eventFilter(watched, event);
}

bool DocumentEntryForm::hasUnsavedWork() const
{
    try {
        return m_session.hasStagedLines();
    } catch (const DbError &) {
        return true;   // unknown: better asked once too often
    }
}

void DocumentEntryForm::closeEvent(QCloseEvent *event)
{
    // Unsaved lines never outlive the form; removed saved lines come back.
    guard([&] { m_session.abandon(); });
    emit closing();
    QWidget::closeEvent(event);
}
