#pragma once

#include "money.h"

#include <QString>

// An amount in Chinese capital numerals, as printed documents and slips show
// their totals: 100.00 gives "壹佰圆整", 10.05 gives "壹拾圆零伍分".
namespace AmountInWords {

// The numeral table has units for 13 integer digits, no more.
constexpr int MaxIntegerDigits = 13;

// True when the amount, rounded to two decimals, has at most 13 integer digits.
bool fits(Money amount);
// The words of the absolute value rounded to two decimals; an amount that
// rounds to 0.00 gives "零". Empty when the amount does not fit.
QString text(Money amount);

} // namespace AmountInWords
