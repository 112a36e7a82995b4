/*
 * Replays payment and receipt rows on the model shop. Each row is kept in m_shop.payments with its
 * approval mark, and an approved row adds its amount to its bill's settled figure, which
 * recomputes the arrears. rowOf turns journal fields into a PaymentRow, and billOf finds the bill
 * that row names. apply checks that bill and settles it, so settle and modify store a row only
 * after its bill has accepted it.
 */
#include "model_settlement.h"

#include "documents/document_kind.h"
#include "expected_stock.h"
#include "journal_values.h"
#include "model_kinds.h"

using namespace JournalValues;

namespace {

const QString Approved = QStringLiteral("已审核");
const QString Pending = QStringLiteral("未审核");

// A row as the journal names it; the amount at two decimals as it is written.
PaymentRow rowOf(const QString &table, const QJsonObject &o, const QString &shbj)
{
    // The amount is rounded to cents, so rows built from the same journal fields compare equal;
    // find's indexOf depends on that equality.
    return {table, text(o, "dh"), text(o, "party"), text(o, "rq"), ExpectedStock::cents(number(o, "je")),
            text(o, "jsr"), text(o, "bz"), shbj};
}

void settleBy(DocumentState &d, Money amount)
{
    d.settled = ExpectedStock::plus(d.settled, amount);
    // Arrears are recomputed from payable minus settled, so unsettle's negated amount restores
    // them. For example, payable 100 with 30 then 20 settled leaves qk 50.
    d.qk = ExpectedStock::minus(d.payable, d.settled);
}

} // namespace

DocumentState *ModelSettlement::billOf(const PaymentRow &row)
{
    // Documents are keyed by the upper-cased number, so the row's number matches whatever its
    // case. The partner is compared without case.
    const auto d = m_shop.documents.find(row.dh.toUpper());
    if (d == m_shop.documents.end() || !sameNoCase(d->party, row.party))
        return nullptr;
    const ModelKinds::Rule *rule = ModelKinds::of(row.dh);
    // A bill of the right number and partner counts only if its kind settles into the row's table.
    // A row of one settlement table therefore never settles a bill whose kind names another table.
    return rule && rule->kind->settlementTable == row.table ? &*d : nullptr;
}

qsizetype ModelSettlement::find(const PaymentRow &row) const
{
    return m_shop.payments.indexOf(row);
}

bool ModelSettlement::apply(const PaymentRow &row, QString *problem)
{
    DocumentState *d = billOf(row);
    if (!d || d->shbj != Approved)
        return fail(problem, QStringLiteral("%1 is no approved bill of %2").arg(row.dh, row.party));
    settleBy(*d, row.je);
    return true;
}

bool ModelSettlement::settle(const QJsonObject &op, QString *problem)
{
    const PaymentRow row = rowOf(text(op, "table"), op, Approved);
    if (!apply(row, problem))
        return false;
    // The row is stored only after the bill has taken the amount, so a refused settle leaves both
    // unchanged.
    m_shop.payments << row;
    return true;
}

bool ModelSettlement::unsettle(const QJsonObject &op, QString *problem)
{
    const PaymentRow row = rowOf(text(op, "table"), op, Approved);
    const qsizetype at = find(row);
    if (at < 0)
        return fail(problem, QStringLiteral("no approved row %1").arg(row.cells().join('|')));
    // The row stays in the list but is marked Pending, so a later modify can find it by its
    // pending fields.
    m_shop.payments[at].shbj = Pending;
    // A bill deleted meanwhile has nothing to take the amount off.
    if (DocumentState *d = billOf(row))
        settleBy(*d, -row.je);
    return true;
}

bool ModelSettlement::modify(const QJsonObject &op, QString *problem)
{
    const QString table = text(op, "table");
    // The lookup builds the row as Pending, so only an un-approved row can be modified.
    const qsizetype at = find(rowOf(table, object(op, "row"), Pending));
    if (at < 0)
        return fail(problem, QStringLiteral("no un-approved row %1 to modify").arg(rowOf(table, object(op, "row"), Pending).cells().join('|')));
    const PaymentRow row = rowOf(table, object(op, "to"), Approved);
    // The amount goes onto the bill named in "to", which may differ from the old row's bill. If
    // apply refuses, the pending row stays as it was.
    if (!apply(row, problem))
        return false;
    m_shop.payments[at] = row;
    return true;
}

bool ModelSettlement::remove(const QJsonObject &op, QString *problem)
{
    const PaymentRow row = rowOf(text(op, "table"), op, text(op, "shbj"));
    const qsizetype at = find(row);
    if (at < 0)
        return fail(problem, QStringLiteral("no row %1 to delete").arg(row.cells().join('|')));
    m_shop.payments.removeAt(at);
    return true;
}
