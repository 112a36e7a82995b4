#pragma once

#include "document_header.h"
#include "document_kind.h"
#include "document_line.h"

#include <QList>
#include <QSqlDatabase>

// Posts an approved document: one ledger row per line, the stock of each
// line's product, and the payment or receipt row when something was paid.
// Runs inside the caller's transaction; throws DbError.
class DocumentPoster {
public:
    static void post(const QSqlDatabase &db, const DocumentKind &kind, const QString &number,
                     const DocumentHeader &header, const QList<DocumentLine> &lines);
};
