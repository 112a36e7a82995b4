#pragma once

#include <QLineEdit>

// An emptied number field reads `fill` ("0") at once, selected, so the next
// key replaces it rather than following it: a "-" typed after Backspace
// starts a negative figure, and nine digits all fit. Connected before the
// field's other rules, which then see the refilled text.
inline void refillWhenEmpty(QLineEdit *edit, const QString &fill = QStringLiteral("0"))
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, fill](const QString &text) {
        if (text.trimmed().isEmpty()) {
            edit->setText(fill);
            edit->selectAll();
        }
    });
}
