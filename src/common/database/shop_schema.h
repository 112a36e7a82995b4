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

// The tables whose ids come from a counter (AUTOINCREMENT), in the order above.
const QStringList &counterTables();

// The tables of the list that the database lacks; throws DbError when the
// catalogue cannot be read.
QStringList missingTables(const QSqlDatabase &db);

// What keeps the file from being a shop of this schema, for the log; empty
// when nothing does. What SQLite reports of the file's structure must be what
// it reports of a shop made now from the schema (SchemaReference): every
// table column for column (name, type, NOT NULL, default, key, collation),
// every index key for key, and no other object (a trigger, a view, a table
// or index of its own). An index may instead be as an earlier version made
// it, or missing where an earlier version had none: upgradeIndexes() brings
// those to today's. Throws DbError when the catalogue cannot be read.
QString mismatch(const QSqlDatabase &db);

// Brings the indexes of a shop made by an earlier version to those of the
// schema (the ledgers' product indexes grew to carry the employee and the
// figures; the line tables got their mark index), in one transaction; an
// index whose statement is the schema's but for ASCII blanks and case is
// left alone, a missing one is made.
// False when it could not (a read-only file): the shop still works, slower.
bool upgradeIndexes(const QSqlDatabase &db);

} // namespace ShopSchema
