#pragma once

#include <QString>

class QLineEdit;

// Typed prices, quantities and amounts of the document windows.
namespace DecimalText {

// Gives `edit` the typing rule of a figure (common/widgets/typing_validator.h) and
// its refill when emptied (common/widgets/refill_when_empty.h): "", "-", ".", "-."
// pass while typing and count as 0; at most Money::TypedDigits digits before
// the point; a price (`allowSign` false) takes no minus.
void makeFigure(QLineEdit *edit, bool allowSign, const QString &fill = QStringLiteral("0"));
// Rewrites text with more than two decimals as "0.00"; a lone "-" becomes
// "0" when `dashToZero`.
void cut(QLineEdit *edit, bool dashToZero);

} // namespace DecimalText
