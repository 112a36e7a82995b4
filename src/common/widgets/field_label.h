#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// The visible label of an input, reading exactly the text it is given (the
// blanks that line it up and any colon are part of that text; none is
// added). The input is its buddy and takes the text, without those blanks,
// as its accessible name, so a screen reader says what the clerk reads.
namespace FieldLabel {

QLabel *make(const QString &text, QWidget *input, QWidget *parent,
             Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);

// A label as a screen reader reads it: without the full-width blanks that align it.
QString spoken(const QString &text);

} // namespace FieldLabel
