#pragma once

#include "expected_rows.h"

// The shop's stock rules written out once more, for the crash test's model,
// from how the shop states them, on whole ten-thousandths: the model must not
// share the program's arithmetic, or a cent the program gets wrong would be
// expected too. Every figure is kept at four decimals (half away from zero),
// and what the shop writes "with 0.00" is then rounded to two.
namespace ExpectedStock {

// a + b, a - b; a x b at four decimals; a / b at four decimals (zero for a
// zero divisor). The model's figures stay far inside the range.
Money plus(Money a, Money b);
Money minus(Money a, Money b);
Money times(Money a, Money b);
Money over(Money a, Money b);
// Two decimals, half away from zero.
Money cents(Money value);

// Purchase (and its un-approve with the line negated): quantity and value
// added; with both not zero the unit cost becomes value over quantity; with
// no value the value is quantity times the kept unit cost; with no quantity
// there is no value, and the unit cost stays.
void receive(ProductState &p, Quantity sl, Money je);
// Every other change of quantity: the value follows at the unchanged unit cost.
void setQuantity(ProductState &p, Quantity kcsl);

} // namespace ExpectedStock
