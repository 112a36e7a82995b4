/*
 * Reads typed settlement amounts as Money rounded to two decimals, and names the reason when one
 * cannot be written.
 */
#include "amount_input.h"

#include "common/widgets/typed_figure.h"

std::optional<Money> AmountInput::read(const QString &text)
{
    Money m;
    if (!Money::tryParse(text, &m))
        return std::nullopt;
    return m.round2();
}

std::optional<QString> AmountInput::refusal(const QString &label, const QString &text, Money *amount)
{
    const std::optional<Money> read = AmountInput::read(text);
    if (!read)
        return label + QStringLiteral("必须是数字！");
    // Rounded first: 999999999.999 would be written 1000000000.00.
    if (!TypedFigure::fits(*read))
        return TypedFigure::limitMessage(label);
    *amount = *read;
    return std::nullopt;
}
