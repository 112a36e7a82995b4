#pragma once

#include "common/failure.h"
#include "documents/document_kind.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What an un-approve or a delete of one document came to.
struct DocumentChange {
    enum class Status {
        Done,
        AlreadyPending,     // un-approve of a document that is not approved
        Gone,               // no header with that number any more
        Shared,             // more than one header has the number: refused, `failure` says so
        Failed,             // a statement failed; everything was rolled back
    };

    static inline const QString AlreadyPendingMessage = QStringLiteral("本单据已经反审！");
    static inline const QString GoneMessage = QStringLiteral("此单据已被删除！");

    Status status = Status::Failed;
    Failure failure;        // Failed, Shared: what to tell the staff (a failure's detail is logged)
    QStringList tables;     // Done: the tables written, for the open lists to re-query

    bool done() const { return status == Status::Done; }
    // Made Shared, with the staff's message, when more than one header of the
    // kind carries `dh` (throws DbError). Asked before anything is written.
    bool refuseSharedNumber(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh,
                            const QString &operation);
};
