#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// Fixed-point value with four decimals (ten-thousandths in an int64).
// Amounts, prices and quantities are all kept in it; doubles appear only at
// the database boundary (StoredFigure), where a REAL column is read back and
// rounded to four decimals at once. The int64 is kept symmetric (negating a
// value never overflows): a calculator works across all of it, while a figure
// the shop keeps stays in a narrower range (StoredFigure::isStorable).
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { Money m; m.m_raw = raw; return m; }
    static constexpr Money fromInt(std::int64_t units) { return fromRaw(units * Scale); }

    // Lenient parse of typed text: blanks around are ignored, "", "-", "." and
    // "-." are zero. Digits past the fourth decimal are rounded half away from
    // zero. Returns false (and zero) for anything that is not a number.
    static bool tryParse(const QString &text, Money *out);
    // Like tryParse, but text that is not a number counts as zero.
    static Money parse(const QString &text);
    // True when the text is a number or one of the unfinished forms above.
    static bool isNumber(const QString &text);
    // How a text reads: a number (set in `out`), no number (`out` zero), or a
    // number past Money's range. tryParse does not tell the last two apart.
    enum class Reading { Number, NotNumber, TooLarge };
    static Reading read(const QString &text, Money *out);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }

    // Rounded to two decimals, half away from zero.
    Money round2() const;
    // "0.00": two decimals, rounded half away from zero.
    QString toString2() const;
    // Shortest decimal text: "1250", "12.5", "0", "-0.25".
    QString toShortString() const;

    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }

    // Negation stays in range: the range is symmetric.
    Money operator-() const { return fromRaw(-m_raw); }
    // Checked arithmetic, the only arithmetic Money has: the result, or
    // nothing when Money cannot hold it. An operation that writes the result
    // asks StoredFigure::isStorable of it too (StoredFigure::result names the figure).
    std::optional<Money> plus(Money o) const;
    std::optional<Money> minus(Money o) const;
    // Product kept at four decimals, rounded half away from zero.
    std::optional<Money> times(Money o) const;
    // Quotient kept at four decimals, rounded half away from zero; zero divisor gives zero.
    std::optional<Money> dividedBy(Money o) const;

    auto operator<=>(const Money &) const = default;

private:
    // The value of `raw` ten-thousandths, or nothing past Money's range.
    static std::optional<Money> fromWide(__int128 raw);

    std::int64_t m_raw = 0;
};

// Quantities follow the same rules as amounts.
using Quantity = Money;
