#pragma once

#include <QRegularExpression>

class QLineEdit;

// Typed prices, quantities and amounts of the document windows.
namespace DecimalText {

// Well-formed while typed: "", "-", ".", "-." pass and count as 0; at most
// Money::TypedDigits digits before the point.
const QRegularExpression &signedNumber();
// The same without a sign: prices.
const QRegularExpression &unsignedNumber();
// Rewrites text with more than two decimals as "0.00"; a lone "-" becomes
// "0" when `dashToZero`.
void cut(QLineEdit *edit, bool dashToZero);

} // namespace DecimalText
