/*
 * Builds ShopState snapshots from a database and lists how two snapshots differ. read walks the
 * tables ShopTables names, reads their listed columns in order and renders each cell with
 * ShopTables::cell, so that figures read the same way the model renders them. Products are keyed
 * by id and document headers by their upper-cased first cell; other tables are kept as joined row
 * strings. Tables that ShopTables does not name come from readOthers, as raw text. differences
 * compares keyed tables column by column and all other tables as multisets of rows, and adds any
 * strays found while reading.
 */
#include "shop_state.h"

#include "common/database/database.h"
#include "shop_tables.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using ShopTables::Table;

// What one list has that the other lacks, counting repeats.
QStringList multisetDifferences(const QString &what, QStringList expected, QStringList actual)
{
    // The lists come in by value, so removeOne can consume matches without touching the caller's
    // data. For example, expected [a, a, b] against actual [a, b, b] yields one "expected a,
    // missing" and one "unexpected b".
    QStringList out;
    for (const QString &e : std::as_const(expected)) {
        if (!actual.removeOne(e))
            out << QStringLiteral("%1: expected %2, missing").arg(what, e);
    }
    for (const QString &a : std::as_const(actual))
        out << QStringLiteral("%1: unexpected %2").arg(what, a);
    return out;
}

// How a keyed row is named in a message: a product with its name and unit.
QString nameOf(const Table &table, const QString &key, const QStringList &cells)
{
    // For sp, cells 2 and 3 are ppgg and dw, since sp's columns start lb, txm, ppgg, dw. value()
    // yields an empty string for a short row.
    if (table.key == Table::Key::Id)
        return QStringLiteral("product %1 (%2 %3)").arg(key, cells.value(2), cells.value(3));
    return QStringLiteral("document %1").arg(key);
}

QStringList keyedDifferences(const Table &table, const QMap<QString, QStringList> &expected,
                             const QMap<QString, QStringList> &actual)
{
    QStringList out;
    for (auto e = expected.cbegin(); e != expected.cend(); ++e) {
        const QString name = nameOf(table, e.key(), e.value());
        const auto a = actual.constFind(e.key());
        if (a == actual.cend()) {
            out << QStringLiteral("%1 missing from %2").arg(name, table.name);
            continue;
        }
        // Cells are compared by index through value(), so a row with fewer cells shows its missing
        // cells as differences.
        for (int c = 0; c < table.columns.size(); ++c)
            if (e->value(c) != a->value(c))
                out << QStringLiteral("%1: %2 %3, expected %4").arg(name, table.columns[c].name, a->value(c), e->value(c));
    }
    // Keys present only in the actual state.
    for (auto a = actual.cbegin(); a != actual.cend(); ++a)
        if (!expected.contains(a.key()))
            out << QStringLiteral("%1 unexpected in %2").arg(nameOf(table, a.key(), a.value()), table.name);
    return out;
}

} // namespace

void ShopState::setKeyed(const QString &table, const QString &key, const QStringList &cells)
{
    // insert replaces any earlier row with the same key, which is why read records a duplicate as
    // a stray before calling this.
    keyed[table].insert(key, cells);
}

void ShopState::addRow(const QString &table, const QStringList &cells)
{
    // The joined string is the unit that multisetDifferences matches.
    rows[table] << cells.join(QLatin1Char('|'));
}

void ShopState::sort()
{
    // The multiset comparison does not depend on order; sorting gives the rows, and so the
    // messages, a fixed order.
    for (QStringList &r : rows)
        r.sort();
}

ShopState ShopState::read(const QSqlDatabase &db)
{
    ShopState s;
    for (const Table &t : ShopTables::all()) {
        QStringList names;
        for (const ShopTables::Column &c : t.columns)
            names << c.name;
        // For tables keyed by Id the query's first column is the id, and the listed columns start
        // at index 1 (see first).
        if (t.key == Table::Key::Id)
            names.prepend(QStringLiteral("id"));
        // Touching both maps lists every named table even when it has no rows, so an empty table
        // still takes part in the comparison.
        s.keyed[t.name];
        s.rows[t.name];
        QSqlQuery q = Database::exec(db, QStringLiteral("select %1 from %2").arg(names.join(QStringLiteral(", ")), t.name));
        const int first = t.key == Table::Key::Id ? 1 : 0;
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < t.columns.size(); ++c)
                cells << ShopTables::cell(q.value(first + c), t.columns[c].figure);
            if (t.key == Table::Key::None) {
                s.addRow(t.name, cells);
                continue;
            }
            // Headers are keyed by their first cell, dh, in upper case, so two numbers that differ
            // only in case count as the same document.
            const QString key = t.key == Table::Key::Id ? q.value(0).toString() : cells.value(0).toUpper();
            // setKeyed would silently overwrite the first row, so the duplicate is kept as a
            // message instead.
            if (s.keyed[t.name].contains(key))
                s.strays << QStringLiteral("%1: two rows %2").arg(t.name, key);
            s.setKeyed(t.name, key, cells);
        }
    }
    // readOthers returns only tables that ShopTables does not name, so nothing read above is
    // replaced.
    s.rows.insert(readOthers(db));
    s.sort();
    return s;
}

QMap<QString, QStringList> ShopState::readOthers(const QSqlDatabase &db)
{
    QMap<QString, QStringList> out;
    QSqlQuery tables = Database::exec(db, QStringLiteral("select name from sqlite_master where type = 'table' "
                                                         "and name not like 'sqlite_%' and name <> 'crash_done'"));
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        // ShopTables::table returns a nameless Table for an unknown name; a non-empty name means
        // the table was already read above.
        if (!ShopTables::table(table).name.isEmpty())
            continue;
        QStringList &rows = out[table];
        // Every column is taken as plain text, with none of the figure rendering applied to the
        // named tables.
        QSqlQuery q = Database::exec(db, QStringLiteral("select * from \"%1\"").arg(table));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.value(c).toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

QStringList ShopState::differences(const ShopState &actual) const
{
    QStringList out;
    for (const Table &t : ShopTables::all())
        if (t.key != Table::Key::None)
            out << keyedDifferences(t, keyed.value(t.name), actual.keyed.value(t.name));
    // The union of both sides' names, so a table present on only one side is still reported.
    QStringList tables = rows.keys() + actual.rows.keys();
    tables.removeDuplicates();
    for (const QString &t : std::as_const(tables))
        out << multisetDifferences(QStringLiteral("%1 row").arg(t), rows.value(t), actual.rows.value(t));
    // Strays from both sides are reported as they are.
    out << strays << actual.strays;
    return out;
}
