#pragma once

#include <QString>
#include <optional>

// The one rule for one-line names (a record's name, a product's name, code,
// unit and category, the names of the code lists, a customer typed on a
// document): no control characters. A tab, a line break or an escape typed or
// pasted into a name prints and shows badly, and an invisible format
// character (U+200B, U+FEFF, U+202E) makes a name that looks like another one
// without being it: both are refused alike. Other text (emoji, any script, quotes,
// percent signs, backslashes) is kept exactly as typed.
namespace TextRule {

// Blanks around do not count: names are written trimmed.
bool hasControlCharacter(const QString &name);
// "<label>不可包含控制字符！", e.g. "名称不可包含控制字符！".
QString refusal(const QString &label);
// That refusal when the name holds a control character.
std::optional<QString> nameRefusal(const QString &label, const QString &name);

} // namespace TextRule
