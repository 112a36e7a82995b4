#include "amount_in_words.h"

namespace {

// Digits 0-9, a filler, the units of the 分 and 角 digits, then the units of
// the integer digits counted from the right (圆 for the units digit).
const QString Numerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖◇分角圆拾佰仟万拾佰仟亿拾佰仟万");

QString digitText(int d) { return Numerals.at(d); }

// Places whose unit stays even when their digit is zero.
bool isGroupPlace(int i) { return i == 1 || i == 5 || i == 9; }

QString integerWords(const QString &digits, bool belowOne)
{
    QString out;
    bool prevZero = belowOne;
    const int n = int(digits.size());
    for (int i = 1; i <= n; ++i) {
        const int d = digits.at(n - i).digitValue();
        QString numeral;
        if (!(d == 0 && (prevZero || isGroupPlace(i))))
            numeral = digitText(d);
        QString unit = Numerals.at(i + 12);
        if (d == 0 && !isGroupPlace(i))
            unit.clear();
        if (d == 0 && i == 1 && prevZero)
            unit.clear();
        out.prepend(numeral + unit);
        prevZero = d == 0;
    }
    // An all-zero 万 group under 亿 reads "亿", not "亿万".
    out.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
    return out;
}

QString decimalWords(int jiao, int fen, bool belowOne)
{
    QString out;
    if (fen != 0)
        out = digitText(fen) + Numerals.at(11);
    else
        out = QStringLiteral("整");
    if (jiao != 0)
        out.prepend(digitText(jiao) + Numerals.at(12));
    else if (fen != 0 && !belowOne)
        out.prepend(digitText(0));
    return out;
}

} // namespace

bool AmountInWords::fits(Money amount)
{
    const QString s = (amount.isNegative() ? -amount : amount).toString2();
    return s.size() - 3 <= MaxIntegerDigits;
}

QString AmountInWords::text(Money amount)
{
    if (!fits(amount))
        return {};
    const Money x = (amount.isNegative() ? -amount : amount).round2();
    if (x.isZero())
        return QStringLiteral("零");
    const QString s = x.toString2();
    const bool belowOne = x < Money::fromInt(1);
    const int n = int(s.size()) - 3;
    return integerWords(s.left(n), belowOne)
        + decimalWords(s.at(n + 1).digitValue(), s.at(n + 2).digitValue(), belowOne);
}
