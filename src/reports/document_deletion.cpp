#include "document_deletion.h"

#include "common/database.h"

#include <QSqlQuery>

DocumentChange DocumentDeletion::run(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh)
{
    DocumentChange out;
    const bool committed = Database::commitIf(db, [&] {
        Database::exec(db, QStringLiteral("delete from %1 where dh = ?").arg(kind.lineTable), {dh});
        Database::exec(db, QStringLiteral("delete from %1 where dh = ?").arg(kind.ledgerTable), {dh});
        QSqlQuery header = Database::exec(db, QStringLiteral("delete from %1 where dh = ?").arg(kind.headerTable), {dh});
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
