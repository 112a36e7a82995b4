#pragma once

#include <QColor>
#include <QSqlRecord>
#include <functional>

// How one row of a list is drawn: its text colour and its background
// (invalid: the grid's own). Every cell of the row takes them.
struct RowColours {
    QColor text;
    QColor background;
};

using RowColourRule = std::function<RowColours(const QSqlRecord &row)>;

// The rules the lists use: figures below zero (returns, outgoing movements,
// refunds) or arrears in red, pending documents on light green.
namespace RowColour {

enum class When { Negative, NotZero, AtMostZero, Positive };

// Red text when the row's figure in `field` is as told.
RowColourRule red(const QString &field, When when);
// The light green 0xE1FFE1 behind a document whose shbj is "未审核".
RowColourRule pendingGreen();
// Both rules: the text of the one that sets it, the background likewise.
RowColourRule both(const RowColourRule &a, const RowColourRule &b);

} // namespace RowColour
