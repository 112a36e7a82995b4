#pragma once

#include "typed_figure.h"

#include <QValidator>

class QLineEdit;

// What may be typed into a field: only allowed characters and at most
// `maxLength` of them; a decimal has at most TypedFigure::WholeDigits digits
// before its point (or as set). A value loaded from the database that breaks those
// limits (an imported 7-digit postcode) is kept as it is; the user may
// shorten it, but not add to it. A loaded negative figure keeps its leading
// minus while its digits are edited.
//
// Typing into a decimal keeps it a number without losing a key: a "-" typed
// anywhere in a signed decimal that has none goes to its front (the figure
// turns negative), and a leading "0" before a digit gives way to it ("05"
// reads "5"), so a shown 0 never takes the place of a digit.
class TypingValidator : public QValidator {
    Q_OBJECT
public:
    enum class Chars { Any, Digits, Decimal, SignedDecimal };

    TypingValidator(Chars chars, int maxLength, QObject *parent = nullptr)
        : QValidator(parent), m_chars(chars), m_max(maxLength) {}

    // A figure field: a decimal, signed when `allowSign` (a price takes no
    // minus), that reads `fill` selected when emptied (refillWhenEmpty):
    // "", "-", ".", "-." pass while typing and count as 0. The validator set.
    static TypingValidator *figure(QLineEdit *edit, bool allowSign, const QString &fill = QStringLiteral("0"));

    void setLoaded(const QString &text) { m_loaded = text; }
    void setWholeDigits(int digits) { m_wholeDigits = digits; }
    State validate(QString &input, int &pos) const override;

private:
    bool allowed(const QString &text) const;
    void tidy(QString &input, int &pos) const;

    Chars m_chars;
    int m_max;
    int m_wholeDigits = TypedFigure::WholeDigits;
    QString m_loaded;
};
