/*
 * Takes an approved document back to pending inside Database::commitIf. It refuses a shared
 * number, rereads the status and partner, reverses each line's stock, removes the posted rows and
 * only then marks the header pending. Each early return of false sets its own status first and
 * leaves nothing committed.
 */
#include "document_unapprove.h"

#include "common/database/database.h"
#include "document_rows.h"
#include "documents/stock_service.h"
#include "documents/stored_document.h"

#include <QSqlQuery>

namespace {
const QString Pending = QStringLiteral("未审核");
}

DocumentChange DocumentUnapprove::run(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh)
{
    DocumentChange out;
    const bool committed = Database::commitIf(db, [&] {
        if (out.refuseSharedNumber(db, kind, dh, QStringLiteral("反审")))
            return false;
        QSqlQuery header = Database::exec(db, QStringLiteral("select shbj, %1 from %2 where dh = ?")
                                                  .arg(kind.partyColumn, kind.headerTable),
                                          {dh});
        // No header row: the document is Gone and nothing is touched.
        if (!header.next()) {
            out.status = DocumentChange::Status::Gone;
            return false;
        }
        // Any status but pending counts as approved.
        if (header.value(0).toString() == Pending) {
            out.status = DocumentChange::Status::AlreadyPending;
            return false;
        }
        const QVariant party = header.value(1);
        // Ends the select before the stock, delete and update statements run on the same
        // connection.
        header.finish();

        StockService stock(db);
        for (const DocumentLine &line : StoredDocument::readLines(db, kind, dh, QStringLiteral("1")))
            stock.reverse(kind.stockRule, line);
        // Uses the partner read from the header, so another partner's rows under the same number
        // stay.
        DocumentRows::removePosted(db, kind, dh, party);
        Database::exec(db, QStringLiteral("update %1 set shbj = ? where dh = ?").arg(kind.headerTable), {Pending, dh});
        return true;
    }, &out.failure);
    if (committed) {
        out.status = DocumentChange::Status::Done;
        // sp joins the written tables because of the stock reversal, so open lists showing stock
        // re-query too.
        out.tables = {kind.headerTable, kind.ledgerTable, QStringLiteral("sp")};
        if (!kind.settlementTable.isEmpty())
            out.tables << kind.settlementTable;
    }
    // A refusal keeps its own status; a failed statement is Failed (the default).
    return out;
}
