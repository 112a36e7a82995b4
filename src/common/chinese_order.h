#pragma once

#include <QString>

// How lists put Chinese names in order. Every ORDER BY on a name or other
// text column goes through here, so the whole program shares one order.
namespace ChineseOrder {

// The ORDER BY expression for a text column (a column name or expression
// from the program's own configuration, never user text).
QString sortKey(const QString &column);

} // namespace ChineseOrder
