#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The tables every shop database holds. A file without one of them is not a
// shop database: the program refuses to start on it or to restore from it.
namespace ShopSchema {

// The 30 tables, master data first, then documents, ledgers, settlement,
// recipes, administration and the work tables.
const QStringList &tables();

// The tables of the list that the database lacks; throws DbError when the
// catalogue cannot be read.
QStringList missingTables(const QSqlDatabase &db);

} // namespace ShopSchema
