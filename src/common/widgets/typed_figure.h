#pragma once

#include "common/money.h"

#include <QString>

// What a clerk may type into a figure field. A number typed into a field has
// at most nine digits before the point (up to 999999999.99). Within that, a
// value and the amount made of two of them (quantity x price) come back from
// the database's REAL columns exactly as they were shown. Both tests take the
// value as it is written, rounded to two decimals: 999999999.999 is written
// 1000000000.00, too many.
namespace TypedFigure {

constexpr int WholeDigits = 9;
inline const QString LimitText = QStringLiteral("999999999.99");

bool fits(Money value);
bool productFits(Money a, Money b);
// "<label>不可超过999999999.99！"
QString limitMessage(const QString &label);

} // namespace TypedFigure
