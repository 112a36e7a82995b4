#pragma once

#include "document_header.h"
#include "document_kind.h"
#include "document_line.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

// A document as it stands in the database, header and every line whatever
// its staging mark: what a viewer shows and a slip prints.
struct StoredDocument {
    QString dh;
    QString shbj;           // "未审核" or "已审核"
    QString rq;             // the stored date text
    DocumentHeader header;
    QList<DocumentLine> lines;

    // Nullopt when no header of this kind has the number (throws DbError).
    static std::optional<StoredDocument> read(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh);
    // The document's lines that meet `condition` (a fixed SQL condition on
    // the staging mark, never user text), in the order they were entered.
    static QList<DocumentLine> readLines(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh,
                                         const QString &condition);
};
