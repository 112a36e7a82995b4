#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// A number that more than one header of a kind carries. A file written before
// numbers became identities, or restored from one, may hold two documents
// under one number with different partners; their lines carry no partner, so
// nothing that finds a document by its number can tell the two apart. Every
// operation on a document by number asks here first and refuses such a number.
namespace SharedNumber {

// Whether more than one row of `headerTable` carries `dh` (throws DbError).
bool isShared(const QSqlDatabase &db, const QString &headerTable, const QString &dh);

// The staff's message when `dh` is shared, naming the number and the
// operation refused ("反审", "删除", "查单", "打印"...); nothing otherwise
// (throws DbError).
std::optional<QString> refusal(const QSqlDatabase &db, const QString &headerTable, const QString &dh,
                               const QString &operation);
// That message, for a caller that found the number shared itself.
QString message(const QString &dh, const QString &operation);

} // namespace SharedNumber
