#include "amount_input.h"

#include "common/amount_in_words.h"

std::optional<Money> AmountInput::read(const QString &text)
{
    Money m;
    if (!Money::tryParse(text, &m) || !AmountInWords::fits(m))
        return std::nullopt;
    return m.round2();
}
