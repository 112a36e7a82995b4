#pragma once

#include "common/money.h"

#include <QString>
#include <optional>

// An amount as the settlement dialogs take it: the typed text rounded to two
// decimals ("12.345" gives 12.35); "", "-" and "." read as 0. Nothing when the
// text is not a number, or one too large to be written in capitals on a slip.
namespace AmountInput {

std::optional<Money> read(const QString &text);

} // namespace AmountInput
