/*
 * Implements the model's fixed-point stock arithmetic on raw integers in ten-thousandths. Sums and
 * differences are exact. Products and quotients go through a 128-bit intermediate and round half
 * away from zero. receive and setQuantity apply these rules to a product's stock quantity, value
 * and unit cost.
 */
#include "expected_stock.h"

namespace {

constexpr qint64 Scale = 10000;

qint64 halfAwayFromZero(__int128 numerator, __int128 denominator)
{
    if (denominator < 0) {
        // Moving the sign to the numerator keeps the denominator positive, which the rounding
        // formula below relies on.
        numerator = -numerator;
        denominator = -denominator;
    }
    const __int128 magnitude = (numerator < 0 ? -numerator : numerator);
    // Adding half the denominator before dividing rounds the magnitude half up, and the sign is
    // put back afterwards: 25 over 10 gives (50 + 10) / 20 = 3, and -25 over 10 gives -3.
    const __int128 q = (2 * magnitude + denominator) / (2 * denominator);
    return qint64(numerator < 0 ? -q : q);
}

} // namespace

Money ExpectedStock::plus(Money a, Money b)
{
    return Money::fromRaw(a.raw() + b.raw());
}

Money ExpectedStock::minus(Money a, Money b)
{
    return Money::fromRaw(a.raw() - b.raw());
}

Money ExpectedStock::times(Money a, Money b)
{
    // Both raws carry four decimals, so their product carries eight and is divided by Scale once:
    // 1.5 x 2.0 is 15000 x 20000 / 10000 = 30000.
    return Money::fromRaw(halfAwayFromZero(__int128(a.raw()) * b.raw(), Scale));
}

Money ExpectedStock::over(Money a, Money b)
{
    if (b.raw() == 0)
        return Money();
    return Money::fromRaw(halfAwayFromZero(__int128(a.raw()) * Scale, b.raw()));
}

Money ExpectedStock::cents(Money value)
{
    // Rounds to hundredths and multiplies back to four-decimal scale: 1.2350 (raw 12350) becomes
    // 124, then 12400.
    return Money::fromRaw(halfAwayFromZero(value.raw(), 100) * 100);
}

void ExpectedStock::receive(ProductState &p, Quantity sl, Money je)
{
    const qint64 kcsl = p.kcsl.raw() + sl.raw();
    const qint64 kcje = p.kcje.raw() + je.raw();
    p.kcsl = Quantity::fromRaw(kcsl);
    p.kcje = Money::fromRaw(kcje);
    // The raw sums are tested before any rounding, so a zero value with stock on hand rebuilds the
    // value from the kept unit cost.
    if (kcsl != 0 && kcje != 0)
        p.kcjg = cents(over(p.kcje, p.kcsl));
    else if (kcsl != 0)
        p.kcje = cents(times(p.kcsl, p.kcjg));
    else
        p.kcje = Money();
}

void ExpectedStock::setQuantity(ProductState &p, Quantity kcsl)
{
    p.kcsl = kcsl;
    p.kcje = cents(times(kcsl, p.kcjg));
}
