#pragma once

#include "document_change.h"
#include "documents/document_kind.h"

#include <QSqlDatabase>

// 反审: takes an approved document back to pending and undoes its posting:
// every line's stock by the mirror of its kind's rule, the ledger rows and the
// payment or receipt rows of the number gone. The header's amounts (paid,
// arrears) and its lines stay as they are. One transaction: the status is read
// again inside it, so a second un-approve reverses nothing, and a failure
// part-way leaves every row as it was. A number more than one header carries
// is refused: which document's stock to reverse cannot be told.
class DocumentUnapprove {
public:
    static DocumentChange run(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh);
};
