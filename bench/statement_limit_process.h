#pragma once

#include <QString>
#include <QVariantList>

// The limit of a statement measured by statement_limit, a process of its own
// beside bench_shop (see statement_limit.cpp): the statement run to its last
// row on the shop file, in a process with no Qt application and no other thread.
namespace StatementLimit {

// Milliseconds of a run, the mean of `runs` runs after a warm-up; ends the
// benchmark run when the process fails.
double run(const QString &shop, const QString &sql, const QVariantList &values, int runs);

} // namespace StatementLimit
