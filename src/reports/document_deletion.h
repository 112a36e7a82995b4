#pragma once

#include "document_change.h"
#include "documents/document_kind.h"

#include <QSqlDatabase>

// 删除: removes a document, pending or approved, with its lines and ledger
// rows, in one transaction. Stock and payment or receipt rows stay: an
// approved document's effect on them is not undone. A number more than one
// header carries is refused: whose lines to delete cannot be told.
class DocumentDeletion {
public:
    static DocumentChange run(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh);
};
