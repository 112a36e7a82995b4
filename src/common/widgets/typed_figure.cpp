#include "typed_figure.h"

namespace {
constexpr __int128 LimitRaw = __int128(1000000000) * Money::Scale;
}

bool TypedFigure::fits(Money value)
{
    const std::int64_t written = value.round2().raw();
    return written > -LimitRaw && written < LimitRaw;
}

bool TypedFigure::productFits(Money a, Money b)
{
    // Both fit, so the product of the raw values fits in 128 bits.
    if (!fits(a) || !fits(b))
        return false;
    __int128 p = __int128(a.round2().raw()) * b.round2().raw();
    if (p < 0)
        p = -p;
    // The amount as written: the product rounded to two decimals (p >= 0, so
    // adding half rounds half away from zero).
    constexpr __int128 Cent = Money::Scale / 100;
    constexpr __int128 PerCent = __int128(Money::Scale) * Cent;
    return (p + PerCent / 2) / PerCent * Cent < LimitRaw;
}

QString TypedFigure::limitMessage(const QString &label)
{
    return label + QStringLiteral("不可超过") + LimitText + QStringLiteral("！");
}
