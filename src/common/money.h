#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

// Fixed-point value with four decimals (ten-thousandths in an int64).
// Amounts, prices and quantities are all kept in it; doubles appear only at
// the database boundary, where a REAL column is read back and rounded to four
// decimals at once.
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

    // A number typed into a field has at most nine digits before the point
    // (up to 999999999.99). Within that, a value and the amount made of two
    // of them (quantity x price) come back from the database's REAL columns
    // exactly as they were shown. Both tests take the value as it is written,
    // rounded to two decimals: 999999999.999 is written 1000000000.00, too many.
    static constexpr int TypedDigits = 9;
    static inline const QString TypedLimitText = QStringLiteral("999999999.99");
    static bool fitsTyping(Money value);
    static bool productFitsTyping(Money a, Money b);
    // "<label>不可超过999999999.99！"
    static QString typedLimitMessage(const QString &label);

    // Money itself holds ten-thousandths in an int64, kept symmetric (negating
    // a value never overflows): a calculator works across all of it. A figure
    // the shop keeps is held in a narrower range, +-99999999999.99: a value of
    // four decimals within it comes back from a REAL column (a double) exactly
    // as it was written, and rounding it to two decimals stays within it.
    // Every figure read from the shop's tables, every sum of them and every
    // figure an operation writes keeps to this one range; outside it a
    // figure is out of range, never another number.
    static constexpr std::int64_t LargestStoredRaw = 999999999999900;
    bool isStorable() const { return m_raw >= -LargestStoredRaw && m_raw <= LargestStoredRaw; }

    // A figure read from a numeric column (REAL, integer, text or null), or
    // nothing when it is not a storable one: not finite, or out of the range
    // above. Text that is no number reads as zero, as the program always
    // read it. Every stored figure that enters a computation comes through here.
    static std::optional<Money> fromVariantChecked(const QVariant &value);
    static std::optional<Money> fromDoubleChecked(double value);
    // The same for values known to fit; what is not storable gives zero.
    static Money fromVariant(const QVariant &value);
    static Money fromDouble(double value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // Bound into SQL as the two-decimal text form, as the shop writes amounts.
    QVariant toSqlValue() const;
    // Bound into SQL keeping all four decimals (for values that must stay exact).
    QVariant toSqlExact() const;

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
    // asks isStorable() of it too (StoredFigure::result names the figure).
    std::optional<Money> plus(Money o) const;
    std::optional<Money> minus(Money o) const;
    // Product kept at four decimals, rounded half away from zero.
    std::optional<Money> times(Money o) const;
    // Quotient kept at four decimals, rounded half away from zero; zero divisor gives zero.
    std::optional<Money> dividedBy(Money o) const;

    auto operator<=>(const Money &) const = default;

private:
    enum class Reading { Number, NotNumber, TooLarge };
    static Reading read(const QString &text, Money *out);
    // The value of `raw` ten-thousandths, or nothing past Money's range.
    static std::optional<Money> fromWide(__int128 raw);

    std::int64_t m_raw = 0;
};

// Quantities follow the same rules as amounts.
using Quantity = Money;
