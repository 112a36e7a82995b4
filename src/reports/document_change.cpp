/*
 * Before anything is written, asks SharedNumber whether the number is refused for this operation.
 * On a refusal, marks the change Shared, keeps the staff's message and returns true.
 */
#include "document_change.h"

#include "documents/shared_number.h"

bool DocumentChange::refuseSharedNumber(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh,
                                        const QString &operation)
{
    const std::optional<QString> refusal = SharedNumber::refusal(db, kind.headerTable, dh, operation);
    if (!refusal)
        return false;
    status = Status::Shared;
    failure = Failure::refusal(*refusal);
    return true;
}
