/*
 * Decides, key by key, whether a field's text may stand. validate first tidies a decimal: a lone
 * minus moves to the front and leading zeros go. It then accepts text that allowed passes, or text
 * that is the loaded value with characters deleted. Anything else is Invalid, so the key is
 * refused. figure builds a decimal validator with no length limit and pairs it with
 * refillWhenEmpty.
 */
#include "typing_validator.h"

#include "refill_when_empty.h"

namespace {

// True when `part` is `whole` with some characters deleted.
bool isShortening(const QString &part, const QString &whole)
{
    // Each character of part is matched greedily to the earliest equal one left in whole: "137" in
    // "1234567" matches all three, so j ends at 3.
    int j = 0;
    for (int i = 0; i < whole.size() && j < part.size(); ++i)
        if (whole[i] == part[j])
            ++j;
    return j == part.size();
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

bool TypingValidator::allowed(const QString &text) const
{
    // A maxLength of 0 sets no limit, as figure uses.
    if (m_max > 0 && text.size() > m_max)
        return false;
    bool point = false;
    int wholeDigits = 0;
    QStringView rest(text);
    // Only a signed decimal takes a minus, but a loaded negative figure keeps its sign.
    const bool sign = m_chars == Chars::SignedDecimal
                      || (m_chars == Chars::Decimal && m_loaded.startsWith(QLatin1Char('-')));
    if (sign && rest.startsWith(QLatin1Char('-')))
        rest = rest.mid(1);
    for (QChar c : rest) {
        const bool digit = isDigit(c);
        switch (m_chars) {
        case Chars::Any:
            break;
        case Chars::Digits:
            if (!digit)
                return false;
            break;
        case Chars::Decimal:
        case Chars::SignedDecimal:
            if (c == QLatin1Char('.') && !point)
                point = true;
            else if (!digit)
                return false;
            else if (!point && ++wholeDigits > m_wholeDigits)
                return false;
            break;
        }
    }
    return true;
}

void TypingValidator::tidy(QString &input, int &pos) const
{
    // Only with exactly one minus: "12-" becomes "-12", and a caret at or before the old minus
    // shifts right by one.
    if (m_chars == Chars::SignedDecimal && input.count(QLatin1Char('-')) == 1) {
        const int minus = int(input.indexOf(QLatin1Char('-')));
        if (minus > 0) {
            input.remove(minus, 1);
            input.prepend(QLatin1Char('-'));
            if (pos <= minus)
                ++pos;
        }
    }
    const int first = input.startsWith(QLatin1Char('-')) ? 1 : 0;
    // A zero goes only while a digit follows it: "005" reads "5", but "0" and "0." stay.
    while (input.size() > first + 1 && input[first] == QLatin1Char('0') && isDigit(input[first + 1])) {
        input.remove(first, 1);
        if (pos > first)
            --pos;
    }
}

QValidator::State TypingValidator::validate(QString &input, int &pos) const
{
    if (m_chars == Chars::Decimal || m_chars == Chars::SignedDecimal)
        tidy(input, pos);
    if (allowed(input) || (!m_loaded.isEmpty() && isShortening(input, m_loaded)))
        return Acceptable;
    return Invalid;
}

TypingValidator *TypingValidator::figure(QLineEdit *edit, bool allowSign, const QString &fill)
{
    auto *typing = new TypingValidator(allowSign ? Chars::SignedDecimal : Chars::Decimal, 0, edit);
    edit->setValidator(typing);
    refillWhenEmpty(edit, fill);
    return typing;
}
