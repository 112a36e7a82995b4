#pragma once

#include <QString>

// A small shop made through the program's own stores and use cases, the same
// for the same seed: suppliers, customers, employees, a dozen products (two of
// them kept in two units), an assembly and a split recipe, and a history
// made by the crash driver's operations.
namespace ShopGenerator {

bool make(const QString &path, quint32 seed, const QString &workbook, const QString &workDir, QString *error);

} // namespace ShopGenerator
