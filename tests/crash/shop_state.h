#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the crash test compares: every column of every row of the tables
// ShopTables names, and every row of the shop's other tables. Read from a
// database, or rendered from what the model expects (ExpectedShop); two
// states that differ name each difference.
struct ShopState {
    // Products by id and document headers by upper-case number: the row's cells, by table.
    QMap<QString, QMap<QString, QStringList>> keyed;
    // Every other table: each row's cells joined, sorted.
    QMap<QString, QStringList> rows;
    // Rows the comparison cannot place, found while reading (two headers of one number).
    QStringList strays;

    static ShopState read(const QSqlDatabase &db);
    // The rows of the tables ShopTables does not name (but SQLite's and the
    // crash test's own), every column as text, by table.
    static QMap<QString, QStringList> readOthers(const QSqlDatabase &db);

    void setKeyed(const QString &table, const QString &key, const QStringList &cells);
    void addRow(const QString &table, const QStringList &cells);
    void sort();

    // What `actual` has that this state does not, and the other way round.
    QStringList differences(const ShopState &actual) const;
};
