#pragma once

#include "list_column.h"

#include <QString>
#include <string>

class NativeStatement;

// A list's cells as the grid writes them, read straight from a statement of
// the C API: what the export and the printout of a long list put on each row.
namespace ListCells {

// The cell as the grid writes it (RowsModel::cellText, trimmed), in UTF-8.
void text(const ListColumn &column, const NativeStatement &row, int at, std::string *cell);

// The field's column in the result, its name matched ignoring case as a
// record matches it; -1 when the result has no such column.
int placeOf(const NativeStatement &row, const QString &field);

} // namespace ListCells
