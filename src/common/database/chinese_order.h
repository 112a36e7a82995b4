#pragma once

#include <QByteArray>
#include <QString>

class QSqlDatabase;
struct sqlite3;

// How lists put Chinese names in order. Every ORDER BY on a name or other
// text column goes through here, so the whole program shares one order:
// ASCII first, case-insensitively (full-width letters and digits count as
// ASCII); then Chinese characters by their pinyin (the readings of the
// product codes); then every other character by its code. Names equal in
// that order fall back to their character codes, so the order is total.
namespace ChineseOrder {

// The SQL function every connection of the program carries: it gives the
// sort key of a text (NULL for NULL), computed once per row.
constexpr const char *FunctionName = "pinyin_key";

// The ORDER BY expression for a text column (a column name or expression
// from the program's own configuration, never user text).
QString sortKey(const QString &column);

// The key the SQL function gives, for rows already in memory: two texts are
// in order when their keys are, compared byte by byte.
QByteArray key(const QString &text);

// Puts the function on an open connection; false when SQLite refuses it.
bool install(const QSqlDatabase &db);
bool install(sqlite3 *handle);

} // namespace ChineseOrder
