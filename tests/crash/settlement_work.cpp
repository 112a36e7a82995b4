/*
 * Exercises the settlement book from the crash test for whichever SettlementKind is passed. Each
 * method reads candidate bills or rows straight from the database, picks one at random, records
 * the intended change as a JSON op and runs the matching SettlementBook call. The op's fields are
 * built from the same values the book receives, or from the stored row itself. This lets the model
 * locate the same row and bill.
 */
#include "settlement_work.h"

#include "common/database/stored_figure.h"
#include "settlement/settlement_book.h"
#include "settlement/settlement_kind.h"

#include <QJsonObject>

namespace {

QJsonObject rowJson(const SettlementEntry &e)
{
    // Dates go out as ISO text and amounts in short form, the texts the model rounds and compares.
    return {{"dh", e.dh},
            {"party", e.party},
            {"rq", isoDate(e.date)},
            {"je", e.amount.toShortString()},
            {"jsr", e.jsr},
            {"bz", e.bz}};
}

} // namespace

QList<QVariantList> SettlementWork::openBills(const SettlementKind &kind) const
{
    // The party column and both tables come from the kind, so one query serves every settlement
    // kind. Only approved bills with nonzero arrears are listed, in id order.
    return m_c.rows(QStringLiteral("select dh, %1, qk from %2 where shbj = '已审核' and qk <> 0 order by id")
                        .arg(kind.partyColumn, kind.billTable));
}

void SettlementWork::settle(const SettlementKind &kind)
{
    QList<QVariantList> bills = openBills(kind);
    // A new settlement is made only against positive arrears, so bills whose arrears are negative
    // are dropped.
    bills.removeIf([](const QVariantList &b) { return StoredFigure::tryRead(b[2]).value().raw() <= 0; });
    if (bills.isEmpty())
        return;
    const QVariantList &bill = m_c.pick(bills);
    const Money arrears = StoredFigure::tryRead(bill[2]).value();
    const SettlementEntry entry{m_c.today(), bill[0].toString(), bill[1].toString(), m_c.pick(m_c.employees()),
                                QStringLiteral("op %1").arg(m_c.nextOp()),
                                m_c.cents(1, qMax<qint64>(1, arrears.raw() / 100))};
    QJsonObject intent = rowJson(entry);
    intent.insert(QStringLiteral("do"), QStringLiteral("settle"));
    intent.insert(QStringLiteral("table"), kind.rowTable);
    m_c.run(intent, [&](QString *why) {
        Failure failure;
        qint64 id = 0;
        return DriverContext::outcome(SettlementBook(m_c.db(), kind).add(entry, &id, &failure), failure, why);
    });
}

void SettlementWork::modify(const SettlementKind &kind)
{
    const QList<QVariantList> pending =
        m_c.rows(QStringLiteral("select id, dh, %1, rq, je, jsr, bz from %2 where shbj = '未审核' order by id")
                     .arg(kind.partyColumn, kind.rowTable));
    const QList<QVariantList> bills = openBills(kind);
    if (pending.isEmpty() || bills.isEmpty())
        return;
    const QVariantList &row = m_c.pick(pending);
    // The dialog shows the row's own bill while it is open; the clerk may pick another.
    QVariantList bill = m_c.pick(bills);
    // When the row's own bill is still open, a coin toss may replace the random pick with it.
    for (const QVariantList &b : bills)
        if (b[0].toString() == row[1].toString() && b[1].toString() == row[2].toString() && m_c.oneIn(2))
            bill = b;
    const Money arrears = StoredFigure::tryRead(bill[2]).value();
    // The bound uses the absolute arrears, so a bill with negative arrears still gets a positive
    // range.
    Money amount = m_c.cents(1, qMax<qint64>(1, qAbs(arrears.raw()) / 100));
    // The sign follows the arrears' sign and is flipped about one time in five. For example,
    // positive arrears with oneIn(5) false keep the amount positive.
    if (arrears.isNegative() != m_c.oneIn(5))   // now and then money back
        amount = -amount;
    // The date is either today or the row's stored date, parsed from its yyyy-MM-dd text.
    const QDate date = m_c.oneIn(2) ? m_c.today() : QDate::fromString(row[3].toString(), QStringLiteral("yyyy-MM-dd"));
    const SettlementEntry entry{date, bill[0].toString(), bill[1].toString(), m_c.pick(m_c.employees()),
                                QStringLiteral("op %1").arg(m_c.nextOp()), amount};
    // before reproduces the stored row field by field, with the amount re-read through
    // StoredFigure. The model can then find it as a pending row.
    const QJsonObject before{{"dh", row[1].toString()},
                             {"party", row[2].toString()},
                             {"rq", row[3].toString()},
                             {"je", StoredFigure::tryRead(row[4]).value().toShortString()},
                             {"jsr", row[5].toString()},
                             {"bz", row[6].toString()}};
    m_c.run(QJsonObject{{"do", "modifySettlement"}, {"table", kind.rowTable}, {"row", before}, {"to", rowJson(entry)}},
            [&](QString *why) {
                Failure failure;
                return DriverContext::outcome(SettlementBook(m_c.db(), kind).modify(row[0].toLongLong(), entry, &failure),
                                              failure, why);
            });
}

void SettlementWork::change(const SettlementKind &kind, bool remove)
{
    // Any row may be removed; only an approved one taken back.
    const QList<QVariantList> candidates =
        m_c.rows(QStringLiteral("select id, dh, %1, rq, je, jsr, bz, shbj from %2%3 order by id")
                     .arg(kind.partyColumn, kind.rowTable, remove ? QString() : QStringLiteral(" where shbj = '已审核'")));
    if (candidates.isEmpty())
        return;
    // The row as the database holds it: the model finds it by every column.
    const QVariantList &row = m_c.pick(candidates);
    // The op carries the stored mark, which removal matches on. The model's unsettle ignores it
    // and builds the row as approved.
    m_c.run(QJsonObject{{"do", remove ? "removeSettlement" : "unsettle"},
                        {"table", kind.rowTable},
                        {"dh", row[1].toString()},
                        {"party", row[2].toString()},
                        {"rq", row[3].toString()},
                        {"je", StoredFigure::tryRead(row[4]).value().toShortString()},
                        {"jsr", row[5].toString()},
                        {"bz", row[6].toString()},
                        {"shbj", row[7].toString()}},
            [&](QString *why) {
                Failure failure;
                SettlementBook book(m_c.db(), kind);
                // Both calls take the stored row's id, not the fields sent in the op.
                const bool ok = remove ? book.remove(row[0].toLongLong(), &failure)
                                       : book.unapprove(row[0].toLongLong(), &failure);
                return DriverContext::outcome(ok, failure, why);
            });
}
