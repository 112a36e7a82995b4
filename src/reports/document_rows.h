#pragma once

#include "documents/document_kind.h"

#include <QSqlDatabase>
#include <QVariant>

// The rows posting wrote for one document, found by its number and its
// partner: a number an older version gave twice may also be carried by
// another partner's ledger, payment or receipt rows, which stay.
namespace DocumentRows {

// The document's ledger rows (throws DbError).
void removeLedger(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh, const QVariant &party);
// Its ledger rows and its payment or receipt rows (throws DbError).
void removePosted(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh, const QVariant &party);

} // namespace DocumentRows
