#pragma once

#include "common/money.h"

#include <QString>
#include <optional>

// An amount as the settlement dialogs take it: the typed text rounded to two
// decimals ("12.345" gives 12.35); "", "-" and "." read as 0. Nothing when the
// text is not a number.
namespace AmountInput {

std::optional<Money> read(const QString &text);
// Why a typed amount cannot be written: not a number ("<label>必须是数字！"),
// or more than nine digits once rounded ("<label>不可超过999999999.99！").
// Otherwise nothing, and `amount` holds it.
std::optional<QString> refusal(const QString &label, const QString &text, Money *amount);

} // namespace AmountInput
