#pragma once

#include "common/app_context.h"
#include "common/query_form_setup.h"

#include <QSqlDatabase>

// What the window benchmarks share.
namespace BenchWindow {

// The administrator at work on this shop: every column shown, as the shop's owner sees it.
AppContext administrator(const QSqlDatabase &db);

// The values a condition dialog holds untouched, with one radio choice made
// (a statistics' grouping: 1 groups by the partner).
QueryValues untouched(const QueryFormSetup &conditions, int choice);

} // namespace BenchWindow
