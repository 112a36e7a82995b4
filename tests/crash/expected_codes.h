#pragma once

#include <QString>
#include <optional>

// The product code made from a name, as the model expects it: each Chinese
// character gives the first letter of its reading, every other character is
// kept, a to z upper-cased. The readings are the model's own, for the
// characters of the names the crash test's products carry; nothing for a
// name with a character it has no reading of.
namespace ExpectedCodes {

std::optional<QString> of(const QString &name);

} // namespace ExpectedCodes
