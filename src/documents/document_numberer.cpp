#include "document_numberer.h"

#include "common/database/database.h"

namespace {

// The highest number of the day's prefix (and its kind) that a row of `table`
// carries, or "" when none does. A range on the indexed number column, so
// the look-up is one index seek however many rows the table holds.
QString lastOfDay(const QSqlDatabase &db, const QString &table, const QString &day)
{
    // Every number of the day starts with `day`; its last character is a
    // digit, so the next string up is the same with that digit raised by one.
    QString above = day;
    above[above.size() - 1] = QChar(above.back().unicode() + 1);
    const QVariant last = Database::scalar(
        db, QStringLiteral("select dh from %1 where dh >= ? and dh < ? order by dh desc limit 1").arg(table),
        {day, above});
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
    QStringList tables{kind.headerTable, kind.lineTable, kind.ledgerTable};
    if (!kind.settlementTable.isEmpty())
        tables << kind.settlementTable;
    int highest = 0;
    for (const QString &table : tables) {
        const QString last = lastOfDay(db, table, day);
        if (last.isEmpty())
            continue;
        const int n = last.mid(11, 3).toInt();
        if (n <= 0)
            return {Result::Status::Unchanged, {}};   // a number that cannot be read
        highest = qMax(highest, n);
    }
    if (highest == 0)
        return {Result::Status::Ok, day + QStringLiteral("001")};
    return after(day + QStringLiteral("%1").arg(highest, 3, 10, QLatin1Char('0')), kind.prefix, today);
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
