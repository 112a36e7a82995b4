#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;
struct sqlite3;

// Sums of amounts and quantities in the database, in Money's fixed point.
// SQLite's sum() adds the REAL values as doubles, so over years of ledger a
// total drifts off the cent (3450920999.9999 for 3450921000). These
// functions round each value to Money's four decimals, as the program reads
// it, and add exactly; every total, statistics and commission sums through them.
// A result past the stored range is an error ("... out of range"), never
// another number.
namespace MoneySum {

// money_sum(x): NULL when no value was summed, as sum().
constexpr const char *SumName = "money_sum";
// money_total(x): 0 when no value was summed, as total().
constexpr const char *TotalName = "money_total";
// money_product_total(a, b): the products a x b summed exactly and rounded
// once, to four decimals; a row rounded by itself would lean the sum off
// (200 x 19.90 at 1.25 % gives 49.76 for 49.75). 0 when no product was summed.
constexpr const char *ProductTotalName = "money_product_total";
// money_add(x, y, ...): the sum of one row's figures (a difference with a
// negated term); NULL when one of them is.
constexpr const char *AddName = "money_add";

// The SQL of each over expressions of the program's own configuration.
QString sum(const QString &expression);
QString total(const QString &expression);
QString productTotal(const QString &a, const QString &b);
QString add(const QStringList &expressions);

// Puts the functions on an open connection; false when SQLite refuses them.
bool install(const QSqlDatabase &db);
bool install(sqlite3 *handle);

} // namespace MoneySum
