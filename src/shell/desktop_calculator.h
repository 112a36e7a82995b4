#pragma once

#include <QString>
#include <QStringList>

// The desktop's own calculator program, when one is installed.
namespace DesktopCalculator {

// The calculators looked for on PATH, in this order.
QStringList candidates();
// The first of them found on PATH; empty when none is installed.
QString find();
// Starts it beside the program; false when none is installed or it would not start.
bool start();

} // namespace DesktopCalculator
