/*
 * Builds the entry dialog for one payment or receipt against one open bill, with the side-specific
 * table names, labels and wording taken from a SettlementKind. Typing in the bill number fires
 * lookUpBill through textChanged. That look-up asks billOfNumber for the bill, fills the partner
 * and arrears, and keeps the bill in m_bill through holdBill. When several bills share the number,
 * m_sharedNumber records it and the clerk settles the choice in the picker. save() turns input()
 * into an entry through SettlementBook::check before adding or modifying, then calls the saved
 * callback.
 */
#include "settlement_dialog.h"

#include "bill_picker.h"
#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "common/database/stored_figure.h"
#include "documents/decimal_text.h"
#include "refusable_work.h"
#include "settlement_slip.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

SettlementDialog::SettlementDialog(const SettlementKind &kind, const AppContext &context, Mode mode,
                                   const std::optional<QSqlRecord> &row, Saved saved, QWidget *parent)
    : EntryDialog(context, parent), m_kind(kind), m_mode(mode), m_saved(std::move(saved))
{
    setObjectName(kind.dialogName);
    setWindowTitle(mode == Mode::Add ? kind.newCaption()
                   : mode == Mode::Modify ? kind.modifyCaption() : kind.browseCaption());

    m_date = addDate(QStringLiteral("日期"));
    m_dh = addPickedField(QStringLiteral("dh"), QStringLiteral("帐单编号"), QStringLiteral("选择欠款帐单"),
                          [this] { pickBill(); }, true);
    m_party = ChosenText(addField(kind.partyColumn, kind.partyLabel, true));
    m_arrears = ChosenText(addField(QStringLiteral("qk"), QStringLiteral("　　欠款"), true));
    // Starts at the same "0" that holdBill shows for no bill.
    m_arrears.set(QStringLiteral("0"));
    m_amount = addAmount(kind.amountField, kind.amountLabel, true, kind.emptyAmountText);
    addNote(kind.signHint);
    m_jsr = ChosenText(addPickedField(QStringLiteral("jsr"), QStringLiteral("经办人"), QStringLiteral("选择经办人"),
                                      [this] { pickEmployee(); }));
    m_bz = addField(QStringLiteral("bz"), QStringLiteral("　　备注"));
    finish(m_bz);
    saveButton()->setToolTip(QStringLiteral("保存并审核"));
    saveButton()->setEnabled(mode != Mode::Browse);

    // Enter in the number: the picker when it is empty, or when several bills
    // carry it and none is chosen yet; else the next field.
    onEnter(m_dh, [this] {
        // m_sharedNumber set with an empty partner means lookUpBill found the number shared and
        // chose nobody, so Enter must open the picker rather than move on.
        if (m_dh->text().trimmed().isEmpty() || (!m_sharedNumber.isEmpty() && m_party.value().isEmpty()))
            pickBill();
        else
            moveOn(m_dh);
    });
    pickWhenEmpty(m_jsr, [this] { pickEmployee(); });
    // The picked party and arrears send Enter on to the amount.
    for (QLineEdit *e : {m_party.field(), m_arrears.field()})
        onEnter(e, [this] { m_amount->setFocus(); m_amount->selectAll(); });
    // Connected before the row is loaded, so the setText on dh below already runs lookUpBill and
    // sets m_sharedNumber before the partner is restored.
    connect(m_dh, &QLineEdit::textChanged, this, &SettlementDialog::lookUpBill);

    if (mode != Mode::Add && row) {
        m_id = row->value(QStringLiteral("id")).toLongLong();
        m_date->setDate(QDate::fromString(row->value(QStringLiteral("rq")).toString(), QStringLiteral("yyyy-MM-dd")));
        m_dh->setText(row->value(QStringLiteral("dh")).toString());
        const QString party = row->value(kind.partyColumn).toString();
        // Replaces the empty partner that lookUpBill left for a shared number.
        m_party.set(party);
        // m_sharedNumber was set by the look-up that setText fired; only then does the row's
        // partner pick one of the bills.
        if (!m_sharedNumber.isEmpty()) {
            // The row names its bill by number and partner.
            holdBill(billOfNumber(party));
        }
        m_amount->setText(StoredFigure::editText(row->value(QStringLiteral("je")), &Money::toString2));
        m_jsr.set(row->value(QStringLiteral("jsr")).toString());
        m_bz->setText(row->value(QStringLiteral("bz")).toString());
    }
}

void SettlementDialog::showEvent(QShowEvent *event)
{
    EntryDialog::showEvent(event);
    m_dh->setFocus();
}

std::optional<OpenBill> SettlementDialog::billOfNumber(const QString &party)
{
    // Cleared first so a number from an earlier look-up never counts as shared for this one.
    m_sharedNumber.clear();
    try {
        const SettlementBook book(m_context.db, m_kind);
        if (!book.numberShared(m_dh->text()))
            return book.openBill(m_dh->text());
        // The first bill found would be a guess at whose money this is.
        m_sharedNumber = m_dh->text().trimmed();
        if (!party.isEmpty())
            return book.openBill(m_dh->text(), party);
    } catch (const DbError &e) {
        // A database error is shown and ends as no bill, so the partner and arrears fall back to
        // empty and "0".
        Dialogs::instance().failure(this, Failure::fromDbError(e));
    }
    return std::nullopt;
}

void SettlementDialog::lookUpBill()
{
    // Passes no partner, so a shared number gives no bill and only records m_sharedNumber.
    const std::optional<OpenBill> bill = billOfNumber(QString());
    // A number that is no approved bill with arrears, or that several bills
    // carry, leaves the partner empty.
    m_party.set(bill ? bill->party : QString());
    holdBill(bill);
}

void SettlementDialog::holdBill(const std::optional<OpenBill> &bill)
{
    m_arrears.set(bill ? bill->arrears.toShortString() : QStringLiteral("0"));
    m_bill = bill;
}

void SettlementDialog::pickBill()
{
    // A number several bills carry: the picker lists just those.
    if (const std::optional<OpenBill> bill =
            BillPicker::choose(m_kind, m_context.db, m_party.value(), m_sharedNumber, this)) {
        // This setText runs lookUpBill first; the lines after it then override whatever that
        // look-up chose with the picked bill.
        m_dh->setText(bill->dh);
        m_party.set(bill->party);
        holdBill(bill);
        m_amount->setFocus();
        m_amount->selectAll();
    }
}

void SettlementDialog::pickEmployee()
{
    pickEmployeeInto(m_jsr);
}

SettlementInput SettlementDialog::input() const
{
    // The arrears come from the held bill as stored, not from the field's possibly shortened text;
    // with no bill they are a default Money and the bill id is 0.
    return {m_date->date(), m_dh->text(), m_party.value(), m_bill ? m_bill->arrears : Money(), m_amount->text(),
            m_jsr.value(), m_bz->text(), m_bill ? m_bill->id : 0};
}

void SettlementDialog::save()
{
    DecimalText::cut(m_amount, true);
    SettlementEntry entry;
    // The check also runs in Browse, so a bad row still shows its refusal even though nothing is
    // written.
    if (const std::optional<InputRefusal> refusal = SettlementBook::check(m_kind, input(), &entry)) {
        refuse(*refusal);
        return;
    }
    if (m_mode == Mode::Browse)
        return;
    SettlementBook book(m_context.db, m_kind);
    Failure failure;
    qint64 id = m_id;
    // Add writes the new id into id; Modify leaves id as m_id.
    const bool ok = m_mode == Mode::Add ? book.add(entry, &id, &failure) : book.modify(m_id, entry, &failure);
    if (!ok) {
        tellFailure(this, failure);
        return;
    }
    if (m_saved)
        m_saved(id, m_mode == Mode::Add);
    if (m_mode == Mode::Modify) {
        accept();
        return;
    }
    // Ready for the next payment: the date and the employee stay.
    m_dh->clear();
    m_amount->setText(QStringLiteral("0"));
    m_bz->clear();
    m_dh->setFocus();
}

void SettlementDialog::print()
{
    // The field order here decides the slip rows: the partner first, then the bill number, amount,
    // remark, employee and operator.
    const SettlementSlip::Values values{m_date->date().toString(QStringLiteral("yyyy-MM-dd")), m_party.value(),
                                        m_dh->text(), m_amount->text(), m_bz->text(), m_jsr.value(),
                                        operatorName()};
    showSlip([&](const QString &header) { return SettlementSlip::payment(m_kind, header, values); });
}
