#include "settlement_book.h"

#include "amount_input.h"
#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "documents/shared_number.h"
#include "refusable_work.h"

namespace {

const QString Approved = QStringLiteral("已审核");
const QString Pending = QStringLiteral("未审核");
// The bill went away or was un-approved after it was chosen.
const QString NoBillMessage = QStringLiteral("帐单不存在或未审核，请重新选择帐单！");

QString ofBill(const QString &dh)
{
    return QStringLiteral("帐单%1的").arg(dh);
}

} // namespace

OpenBill OpenBill::of(const QVariant &id, const QString &dh, const QString &party, const QVariant &qk)
{
    return OpenBill{id.toLongLong(), dh, party, StoredFigure::read(qk, ofBill(dh) + QStringLiteral("欠款"))};
}

std::optional<InputRefusal> SettlementBook::check(const SettlementKind &kind, const SettlementInput &input,
                                                  SettlementEntry *entry)
{
    if (input.party.trimmed().isEmpty())
        return InputRefusal{QStringLiteral("帐单不可为空！"), QStringLiteral("dh")};
    // Arrears of a fraction of a cent still keep a bill open, so they are paid like any other.
    if (input.arrears.isZero())
        return InputRefusal{QStringLiteral("欠款为零，无须支付！"), QStringLiteral("qk")};
    Money amount;
    if (const std::optional<QString> refused = AmountInput::refusal(kind.amountLabel, input.amount, &amount))
        return InputRefusal{*refused, kind.amountField};
    if (amount.isZero())
        return InputRefusal{kind.zeroMessage, kind.amountField};
    if (input.jsr.trimmed().isEmpty())
        return InputRefusal{QStringLiteral("经办人不可为空！"), QStringLiteral("jsr")};
    *entry = SettlementEntry{input.date, input.dh.trimmed(), input.party, input.jsr, input.bz, amount, input.billId};
    return std::nullopt;
}

std::optional<OpenBill> SettlementBook::openBill(const QString &dh, const QString &party) const
{
    QString ofParty;
    QVariantList values{dh.trimmed(), Approved};
    if (!party.isEmpty()) {
        ofParty = QStringLiteral(" and %1 = ?").arg(m_kind.partyColumn);
        values << party;
    }
    QSqlQuery q = Database::exec(m_db,
                                 QStringLiteral("select id, dh, %1, qk from %2 where dh = ? and shbj = ? and qk <> 0%3 "
                                                "order by id limit 2")
                                     .arg(m_kind.partyColumn, m_kind.billTable, ofParty),
                                 values);
    if (!q.next())
        return std::nullopt;
    const OpenBill bill = OpenBill::of(q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3));
    // Two open bills of the number: which one is meant is the clerk's to say.
    if (q.next())
        return std::nullopt;
    return bill;
}

bool SettlementBook::numberShared(const QString &dh) const
{
    return SharedNumber::isShared(m_db, m_kind.billTable, dh.trimmed());
}

SettlementBook::Settled SettlementBook::settleBill(const QString &dh, const QString &party, qint64 billId,
                                                   Money delta, bool approvedOnly)
{
    // A number given twice by an older version names two bills: money goes
    // only to the bill of the row's own partner, and of those to the one
    // chosen by its header; without a choice, to none of several.
    QString chosen;
    QVariantList values{dh, party};
    if (billId != 0) {
        chosen = QStringLiteral(" and id = ?");
        values << billId;
    }
    QSqlQuery q = Database::exec(m_db,
                                 QStringLiteral("select id, %1, %2, shbj from %3 where dh = ? and %4 = ?%5 order by id limit 2")
                                     .arg(m_kind.dueColumn, m_kind.settledColumn, m_kind.billTable, m_kind.partyColumn,
                                          chosen),
                                 values);
    if (!q.next())
        return Settled::NoBill;
    const QVariant id = q.value(0);
    const QString status = q.value(3).toString();
    const Money due = StoredFigure::read(q.value(1), ofBill(dh) + m_kind.dueTitle);
    const Money before = StoredFigure::read(q.value(2), ofBill(dh) + m_kind.settledTitle);
    if (q.next())
        return Settled::Shared;
    if (approvedOnly && status != Approved)
        return Settled::NoBill;
    const Money settled = StoredFigure::result(before.plus(delta), ofBill(dh) + m_kind.settledTitle);
    const Money owed = StoredFigure::result(due.minus(settled), ofBill(dh) + QStringLiteral("欠款"));
    // Both bound whole: rounding either would leave qk other than due less settled.
    Database::exec(m_db, QStringLiteral("update %1 set %2 = ?, qk = ? where id = ?").arg(m_kind.billTable, m_kind.settledColumn),
                   {StoredFigure::bindExact(settled), StoredFigure::bindExact(owed), id});
    return Settled::Done;
}

QString SettlementBook::refusal(Settled settled, const QString &dh, const QString &operation)
{
    switch (settled) {
    case Settled::Done: break;
    case Settled::NoBill: return NoBillMessage;
    case Settled::Shared: return SharedNumber::message(dh, operation);
    }
    return {};
}

void SettlementBook::write(const QString &sql, const SettlementEntry &e, const QVariant &id)
{
    // The row keeps just what its bill was given, so an un-approve takes back the same.
    QVariantList values{Approved, e.date.toString(QStringLiteral("yyyy-MM-dd")), e.dh, e.party,
                        StoredFigure::bindExact(e.amount), e.jsr, e.bz};
    if (id.isValid())
        values << id;
    Database::exec(m_db, sql, values);
}

bool SettlementBook::add(const SettlementEntry &entry, qint64 *id, Failure *failure)
{
    return commitUnlessRefused(m_db, [&] {
        write(QStringLiteral("insert into %1 (shbj, rq, dh, %2, je, jsr, bz) values (?, ?, ?, ?, ?, ?, ?)")
                  .arg(m_kind.rowTable, m_kind.partyColumn),
              entry);
        const qint64 added = Database::scalar(m_db, QStringLiteral("select last_insert_rowid()")).toLongLong();
        const QString refused =
            refusal(settleBill(entry.dh, entry.party, entry.billId, entry.amount, true), entry.dh, m_kind.word);
        if (refused.isEmpty() && id)
            *id = added;
        return refused;
    }, failure);
}

bool SettlementBook::modify(qint64 id, const SettlementEntry &entry, Failure *failure)
{
    return commitUnlessRefused(m_db, [&] {
        const QVariant status =
            Database::scalar(m_db, QStringLiteral("select shbj from %1 where id = ?").arg(m_kind.rowTable), {id});
        if (!status.isValid())
            return QStringLiteral("没有数据可修改！");
        // The amount was taken off its bill by the un-approve; an approved row still counts in it.
        if (status.toString() == Approved)
            return QStringLiteral("审核数据不可修改，请先反审核！");
        write(QStringLiteral("update %1 set shbj = ?, rq = ?, dh = ?, %2 = ?, je = ?, jsr = ?, bz = ? where id = ?")
                  .arg(m_kind.rowTable, m_kind.partyColumn),
              entry, id);
        return refusal(settleBill(entry.dh, entry.party, entry.billId, entry.amount, true), entry.dh, m_kind.word);
    }, failure);
}

bool SettlementBook::unapprove(qint64 id, Failure *failure)
{
    return commitUnlessRefused(m_db, [&] {
        // Read again inside the transaction: a row is taken off its bill once only.
        QSqlQuery row = Database::exec(m_db, QStringLiteral("select shbj, dh, je, %1 from %2 where id = ?")
                                                 .arg(m_kind.partyColumn, m_kind.rowTable),
                                       {id});
        if (!row.next())
            return QStringLiteral("没有数据可反审，请先查询！");
        if (row.value(0).toString() != Approved)
            return QStringLiteral("数据已经反审！");
        // A bill removed meanwhile has nothing to take the amount off; of two
        // bills of the partner under the number, the row does not say which
        // one it paid.
        const QString dh = row.value(1).toString();
        const Money amount = StoredFigure::read(row.value(2), ofBill(dh) + m_kind.amountTitle);
        if (settleBill(dh, row.value(3).toString(), 0, -amount, false) == Settled::Shared)
            return SharedNumber::message(dh, QStringLiteral("反审"));
        Database::exec(m_db, QStringLiteral("update %1 set shbj = ? where id = ?").arg(m_kind.rowTable), {Pending, id});
        return QString();
    }, failure);
}

bool SettlementBook::remove(qint64 id, Failure *failure)
{
    return commitUnlessRefused(m_db, [&] {
        Database::exec(m_db, QStringLiteral("delete from %1 where id = ?").arg(m_kind.rowTable), {id});
        return QString();
    }, failure);
}
