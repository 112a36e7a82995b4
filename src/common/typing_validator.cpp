/*
 * Checks what is typed into a record field: allowed() applies the length and character limits, and
 * validate() also accepts any text that is the loaded value with some characters removed.
 */
#include "typing_validator.h"

#include "money.h"

namespace {

// True when `part` is `whole` with some characters deleted.
bool isShortening(const QString &part, const QString &whole)
{
    // Greedy subsequence match, e.g. part "135" in whole "123456": 1, 3 and 5 each advance j,
    // which ends at 3, the size of part, so the result is true.
    int j = 0;
    for (int i = 0; i < whole.size() && j < part.size(); ++i)
        if (whole[i] == part[j])
            ++j;
    return j == part.size();
}

} // namespace

bool TypingValidator::allowed(const QString &text) const
{
    if (m_max > 0 && text.size() > m_max)
        return false;
    bool point = false;
    int wholeDigits = 0;
    QStringView rest(text);
    // No minus can be typed, but a loaded negative figure keeps its sign.
    if (m_chars == Chars::Decimal && m_loaded.startsWith(QLatin1Char('-')) && rest.startsWith(QLatin1Char('-')))
        rest = rest.mid(1);
    for (QChar c : rest) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        switch (m_chars) {
        case Chars::Any:
            break;
        case Chars::Digits:
            if (!digit)
                return false;
            break;
        case Chars::Decimal:
            if (c == QLatin1Char('.') && !point)
                point = true;
            else if (!digit)
                return false;
            else if (!point && ++wholeDigits > Money::TypedDigits)
                return false;
            break;
        }
    }
    return true;
}

QValidator::State TypingValidator::validate(QString &input, int &) const
{
    if (allowed(input) || (!m_loaded.isEmpty() && isShortening(input, m_loaded)))
        return Acceptable;
    return Invalid;
}
