#pragma once

#include "common/app_context.h"

#include <QSqlDatabase>

// What the window benchmarks share.
namespace BenchWindow {

// The administrator at work on this shop: every column shown, as the shop's owner sees it.
AppContext administrator(const QSqlDatabase &db);

} // namespace BenchWindow
