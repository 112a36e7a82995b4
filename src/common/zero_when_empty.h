#pragma once

#include <QLineEdit>

// An emptied number field reads "0" at once, selected, so the next key
// replaces the 0 rather than following it.
inline void zeroWhenEmpty(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        if (text.trimmed().isEmpty()) {
            edit->setText(QStringLiteral("0"));
            edit->selectAll();
        }
    });
}
