#pragma once

#include "common/app_context.h"
#include "common/lists/query_form_setup.h"

#include <benchmark/benchmark.h>

#include <QSqlDatabase>

// What the window benchmarks share.
class RowsModel;

namespace BenchWindow {

// The administrator at work on this shop: every column shown, as the shop's owner sees it.
AppContext administrator(const QSqlDatabase &db);

// The values a condition dialog holds untouched, with one radio choice made
// (a statistics' grouping: 1 groups by the partner).
QueryValues untouched(const QueryFormSetup &conditions, int choice);

// Times one page read by each iteration, as the user scrolls on; the rows
// the list then holds go into the counter "rows held".
void timePages(benchmark::State &state, RowsModel *rows);

} // namespace BenchWindow
