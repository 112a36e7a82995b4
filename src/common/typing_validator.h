#pragma once

#include <QValidator>

// What may be typed into a record field: only allowed characters and at most
// `maxLength` of them; a decimal has at most Money::TypedDigits digits before
// its point. A value loaded from the database that breaks those
// limits (an imported 7-digit postcode) is kept as it is; the user may
// shorten it, but not add to it. A loaded negative figure keeps its leading
// minus while its digits are edited.
class TypingValidator : public QValidator {
    Q_OBJECT
public:
    enum class Chars { Any, Digits, Decimal };

    TypingValidator(Chars chars, int maxLength, QObject *parent = nullptr)
        : QValidator(parent), m_chars(chars), m_max(maxLength) {}

    void setLoaded(const QString &text) { m_loaded = text; }
    State validate(QString &input, int &pos) const override;

private:
    bool allowed(const QString &text) const;

    Chars m_chars;
    int m_max;
    QString m_loaded;
};
