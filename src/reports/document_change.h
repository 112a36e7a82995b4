#pragma once

#include "common/failure.h"

#include <QString>
#include <QStringList>

// What an un-approve or a delete of one document came to.
struct DocumentChange {
    enum class Status {
        Done,
        AlreadyPending,     // un-approve of a document that is not approved
        Gone,               // no header with that number any more
        Failed,             // a statement failed; everything was rolled back
    };

    static inline const QString AlreadyPendingMessage = QStringLiteral("本单据已经反审！");
    static inline const QString GoneMessage = QStringLiteral("此单据已被删除！");

    Status status = Status::Failed;
    Failure failure;        // Failed: what to tell the staff (the detail is logged)
    QStringList tables;     // Done: the tables written, for the open lists to re-query

    bool done() const { return status == Status::Done; }
};
