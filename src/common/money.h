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

    // A value read from a numeric column (REAL, integer, text or null), or
    // nothing when Money cannot hold it: not finite, or ten-thousandths past
    // int64 either way (the range is kept symmetric, so negating a value never
    // overflows). Text that is no number reads as zero, as the program always
    // read it. Every stored figure that enters a computation comes through here.
    static std::optional<Money> fromVariantChecked(const QVariant &value);
    static std::optional<Money> fromDoubleChecked(double value);
    // The same for values known to fit; what Money cannot hold gives zero.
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

    Money operator-() const { return fromRaw(-m_raw); }
    Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    Money &operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money &operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    // Product kept at four decimals, rounded half away from zero.
    Money operator*(Money o) const;
    // Quotient kept at four decimals, rounded half away from zero; zero divisor gives zero.
    Money operator/(Money o) const;

    auto operator<=>(const Money &) const = default;

private:
    enum class Reading { Number, NotNumber, TooLarge };
    static Reading read(const QString &text, Money *out);

    std::int64_t m_raw = 0;
};

// Quantities follow the same rules as amounts.
using Quantity = Money;
