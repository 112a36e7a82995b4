/*
 * Deletes the lines, ledger rows and header of one document inside Database::commitIf. It reports
 * Done, with the written tables, only when the commit goes through.
 */
#include "document_deletion.h"

#include "common/database/database.h"
#include "document_rows.h"

#include <QSqlQuery>

DocumentChange DocumentDeletion::run(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh)
{
    DocumentChange out;
    const bool committed = Database::commitIf(db, [&] {
        if (out.refuseSharedNumber(db, kind, dh, QStringLiteral("删除")))
            return false;
        // The partner is read before the header goes, because the ledger rows are matched by
        // number and partner together.
        const QVariant party = Database::scalar(
            db, QStringLiteral("select %1 from %2 where dh = ?").arg(kind.partyColumn, kind.headerTable), {dh});
        Database::exec(db, QStringLiteral("delete from %1 where dh = ?").arg(kind.lineTable), {dh});
        DocumentRows::removeLedger(db, kind, dh, party);
        QSqlQuery header = Database::exec(db, QStringLiteral("delete from %1 where dh = ?").arg(kind.headerTable), {dh});
        // No header deleted means the document is gone. Returning false leaves the earlier deletes
        // uncommitted.
        if (header.numRowsAffected() < 1) {
            out.status = DocumentChange::Status::Gone;
            return false;
        }
        return true;
    }, &out.failure);
    if (committed) {
        out.status = DocumentChange::Status::Done;
        out.tables = {kind.headerTable, kind.lineTable, kind.ledgerTable};
    }
    return out;
}
