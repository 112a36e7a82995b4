/*
 * Deletes the rows posted for one document from the kind's ledger table and, for a kind that has
 * one, from its settlement table. Rows are matched by number and partner together.
 */
#include "document_rows.h"

#include "common/database/database.h"

namespace {

void removeRows(const QSqlDatabase &db, const QString &table, const QString &partyColumn, const QString &dh,
                const QVariant &party)
{
    // "is" matches a header without a partner to rows without one too.
    Database::exec(db, QStringLiteral("delete from %1 where dh = ? and %2 is ?").arg(table, partyColumn), {dh, party});
}

} // namespace

void DocumentRows::removeLedger(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh,
                                const QVariant &party)
{
    removeRows(db, kind.ledgerTable, kind.partyColumn, dh, party);
}

void DocumentRows::removePosted(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh,
                                const QVariant &party)
{
    removeLedger(db, kind, dh, party);
    // An empty settlementTable means the kind has only ledger rows to remove.
    if (!kind.settlementTable.isEmpty())
        removeRows(db, kind.settlementTable, kind.partyColumn, dh, party);
}
