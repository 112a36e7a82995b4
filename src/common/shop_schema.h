#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The tables every shop database holds. A file without one of them is not a
// shop database: the program refuses to start on it or to restore from it.
namespace ShopSchema {

// The 30 tables, master data first, then documents, ledgers, settlement,
// recipes, administration and the work tables.
const QStringList &tables();

// The REAL columns of each table as the schema makes them, tables in the
// order above: every amount, price and quantity the program reads into Money.
struct FigureColumns {
    QString table;
    QStringList columns;
};
const QList<FigureColumns> &figureColumns();

// The tables of the list that the database lacks; throws DbError when the
// catalogue cannot be read.
QStringList missingTables(const QSqlDatabase &db);

// What keeps the file from being a shop of this schema, for the log; empty
// when nothing does. Every table must be the schema's own, column for column
// (names, types, collations); a trigger, a view, or a table or index the
// schema does not make is refused. An index of the schema's name made
// otherwise (a shop of an earlier version) passes when it only lists columns:
// upgradeIndexes() replaces it, and a missing one is made there too. Throws
// DbError when the catalogue cannot be read.
QString mismatch(const QSqlDatabase &db);

// Brings the indexes of a shop made by an earlier version to those of the
// schema (the ledgers' product indexes grew to carry the employee and the
// figures), in one transaction; an index that already matches is left alone.
// False when it could not (a read-only file): the shop still works, slower.
bool upgradeIndexes(const QSqlDatabase &db);

} // namespace ShopSchema
