#pragma once

#include <QAccessible>
#include <QLineEdit>

// What an assistive tool can do to a line edit, a read-only one too: set its
// text through the accessible interface. True when the field shows it.
inline bool setTextAccessibly(QLineEdit *edit, const QString &text)
{
    QAccessible::queryAccessibleInterface(edit)->setText(QAccessible::Value, text);
    return edit->text() == text;
}
