#pragma once

#include <QString>

class QLineEdit;

// Typed prices, quantities and amounts of the document windows.
namespace DecimalText {

// Rewrites text with more than two decimals as "0.00"; a lone "-" becomes
// "0" when `dashToZero`.
void cut(QLineEdit *edit, bool dashToZero);

} // namespace DecimalText
