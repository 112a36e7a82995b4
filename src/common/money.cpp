/*
 * Fixed-point money held as a 64-bit raw count with four decimals. Text is read digit by digit
 * into 128-bit integers, then range-checked. Arithmetic widens to 128 bits, rounds half away from
 * zero, and gives no value when the result leaves the 64-bit range.
 */
#include "money.h"

#include <limits>

namespace {

// Divides rounding half away from zero.
__int128 divRound(__int128 num, __int128 den)
{
    if (den == 0)
        return 0;
    // The sign is worked out from the two inputs, and rounding is done on magnitudes. Example: -7
    // / 2 gives 3 remainder 1, and 2 >= 2 rounds it to 4, so the result is -4.
    const bool negative = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    __int128 q = num / den;
    const __int128 r = num % den;
    if (r * 2 >= den)
        ++q;
    return negative ? -q : q;
}

} // namespace

Money::Reading Money::read(const QString &text, Money *out)
{
    *out = Money();
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    constexpr __int128 MaxWhole = std::numeric_limits<std::int64_t>::max() / Scale;
    __int128 whole = 0;
    __int128 frac = 0;      // first five decimals, the fifth only for rounding
    int fracDigits = 0;
    bool seenPoint = false;
    bool roundUp = false;
    // Past the largest whole part the digits are still read, so that a long
    // number is told apart from text that is none.
    bool tooLarge = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.')) {
            if (seenPoint)
                return Reading::NotNumber;
            seenPoint = true;
            continue;
        }
        // isDigit accepts non-ASCII digits as well, so codes above '9' are refused too.
        if (!c.isDigit() || c.unicode() > '9')
            return Reading::NotNumber;
        const int d = c.unicode() - '0';
        if (!seenPoint) {
            if (!tooLarge) {
                whole = whole * 10 + d;
                tooLarge = whole > MaxWhole;
            }
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == 4) {
            // Only the fifth decimal is used, to round; later digits are checked but ignored. For
            // "12.34567", the fraction is 3456, and the 7 rounds it to 3457.
            roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (tooLarge)
        return Reading::TooLarge;
    // Pads short fractions: "1.5" becomes fraction 5000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    const __int128 raw = whole * Scale + frac + (roundUp ? 1 : 0);
    if (raw > std::numeric_limits<std::int64_t>::max())
        return Reading::TooLarge;
    out->m_raw = std::int64_t(negative ? -raw : raw);
    return Reading::Number;
}

bool Money::tryParse(const QString &text, Money *out)
{
    return read(text, out) == Reading::Number;
}

Money Money::parse(const QString &text)
{
    Money m;
    tryParse(text, &m);
    return m;
}

bool Money::isNumber(const QString &text)
{
    Money m;
    return tryParse(text, &m);
}

Money Money::round2() const
{
    // Divides by 100 with half-away rounding and scales back up, so the last two stored digits
    // become zero.
    return fromRaw(std::int64_t(divRound(m_raw, 100) * 100));
}

QString Money::toString2() const
{
    // Example: a raw value of 12345 rounds to 123, which shows as "1.23". For -12350, the result
    // is "-1.24".
    const std::int64_t cents = std::int64_t(divRound(m_raw, 100));
    const std::int64_t a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toShortString() const
{
    const std::int64_t a = m_raw < 0 ? -m_raw : m_raw;
    QString s = QString::number(a / Scale);
    std::int64_t frac = a % Scale;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return m_raw < 0 ? QLatin1Char('-') + s : s;
}

std::optional<Money> Money::fromWide(__int128 raw)
{
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    // The lowest 64-bit value is outside this range, so negating any Money cannot overflow.
    if (raw < -Largest || raw > Largest)
        return std::nullopt;
    return fromRaw(std::int64_t(raw));
}

std::optional<Money> Money::plus(Money o) const
{
    return fromWide(__int128(m_raw) + o.m_raw);
}

std::optional<Money> Money::minus(Money o) const
{
    return fromWide(__int128(m_raw) - o.m_raw);
}

std::optional<Money> Money::times(Money o) const
{
    // Both factors are below 2^63, so the product fits in 128 bits.
    return fromWide(divRound(__int128(m_raw) * o.m_raw, Scale));
}

std::optional<Money> Money::dividedBy(Money o) const
{
    // A zero divisor gives zero, not an empty result.
    if (o.m_raw == 0)
        return Money();
    return fromWide(divRound(__int128(m_raw) * Scale, o.m_raw));
}
