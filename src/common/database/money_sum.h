#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

// Sums of amounts and quantities in the database, in Money's fixed point.
// SQLite's sum() adds the REAL values as doubles, so over years of ledger a
// total drifts off the cent (3450920999.9999 for 3450921000). These
// aggregates round each value to Money's four decimals, as the program reads
// it, and add exactly; every total, statistics and commission sums through them.
namespace MoneySum {

// money_sum(x): NULL when no value was summed, as sum().
constexpr const char *SumName = "money_sum";
// money_total(x): 0 when no value was summed, as total().
constexpr const char *TotalName = "money_total";

// The SQL of each over an expression of the program's own configuration.
QString sum(const QString &expression);
QString total(const QString &expression);

// Puts both aggregates on an open connection; false when SQLite refuses them.
bool install(const QSqlDatabase &db);
bool install(sqlite3 *handle);

} // namespace MoneySum
