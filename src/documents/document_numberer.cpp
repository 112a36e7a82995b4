#include "document_numberer.h"

#include "common/database/database.h"

namespace {

// The highest number of the day's prefix (and its kind) in the regular form,
// the day followed by three digits, that a row of `table` carries, or ""
// when none does. A number of another form (one digit short, as an edited
// or restored file may hold) is passed over: read as a counter it would give
// a number already given. A range on the indexed number column, so the
// look-up is one index seek however many rows the table holds.
QString lastOfDay(const QSqlDatabase &db, const QString &table, const QString &day)
{
    const QVariant last = Database::scalar(
        db, QStringLiteral("select dh from %1 where dh >= ? and dh <= ? and length(dh) = ?"
                           " and substr(dh, ?, 3) glob '[0-9][0-9][0-9]' order by dh desc limit 1")
                .arg(table),
        {day + QStringLiteral("001"), day + QStringLiteral("999"), day.size() + 3, day.size() + 1});
    return last.isValid() ? last.toString() : QString();
}

} // namespace

DocumentNumberer::Result DocumentNumberer::first(const QSqlDatabase &db, const DocumentKind &kind,
                                                 const QDate &today)
{
    const QString day = kind.prefix + today.toString(QStringLiteral("yyyyMMdd"));
    // A document's number stays on its payment, receipt and ledger rows after
    // the document is deleted, and its staged lines carry it before it is
    // saved: every table that carries the kind's numbers is asked, so a
    // number is never given twice.
    int highest = 0;
    for (const QString &table : kind.numberTables()) {
        const QString last = lastOfDay(db, table, day);
        if (!last.isEmpty())
            highest = qMax(highest, last.mid(day.size()).toInt());
    }
    if (highest == 0)
        return {Result::Status::Ok, day + QStringLiteral("001")};
    return after(day + QStringLiteral("%1").arg(highest, 3, 10, QLatin1Char('0')), kind.prefix, today);
}

bool DocumentNumberer::isCarried(const QSqlDatabase &db, const DocumentKind &kind, const QString &number)
{
    for (const QString &table : kind.numberTables()) {
        // The lines staged under the number are the new document's own.
        const QString staged = table == kind.lineTable ? QStringLiteral(" and bj is not 'dz'") : QString();
        if (Database::exists(db, QStringLiteral("select 1 from %1 where dh = ?%2 limit 1").arg(table, staged),
                             {number}))
            return true;
    }
    return false;
}

DocumentNumberer::Result DocumentNumberer::next(const QSqlDatabase &db, const DocumentKind &kind,
                                                const QString &saved, const QDate &today)
{
    const Result counted = after(saved, kind.prefix, today);
    if (!counted.ok())
        return counted;
    // Rows another writer left with a higher number of the day win.
    const Result free = first(db, kind, today);
    if (free.status == Result::Status::Limit || (free.ok() && free.number > counted.number))
        return free;
    return counted;
}

DocumentNumberer::Result DocumentNumberer::after(const QString &saved, const QString &prefix, const QDate &today)
{
    const int n = saved.mid(11, 3).toInt();
    if (n >= 999)
        return {Result::Status::Limit, {}};
    if (n <= 0)
        return {Result::Status::Unchanged, {}};
    return {Result::Status::Ok, prefix + today.toString(QStringLiteral("yyyyMMdd"))
                                    + QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'))};
}
