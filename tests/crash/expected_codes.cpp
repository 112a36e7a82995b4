/*
 * Builds the expected product code from a name one character at a time. ASCII characters are kept,
 * with a to z upper-cased, and listed Chinese characters are replaced by their letter, so led灯
 * gives LEDD.
 */
#include "expected_codes.h"

#include <QHash>

namespace {

// Readings by first letter: 灯 deng, 泡 pao, 罩 zhao ...
const QHash<QChar, QChar> &initials()
{
    // The table is built once, on first use.
    static const QHash<QChar, QChar> table = [] {
        const struct {
            char letter;
            const char *characters;
        } byLetter[] = {
            {'B', "壁"}, {'D', "灯吊"}, {'J', "晶"},     {'K', "款"},   {'M', "米"},     {'P', "泡"},
            {'S', "射水"}, {'T', "筒套台"}, {'X', "线新"}, {'Z', "罩座装"},
        };
        QHash<QChar, QChar> out;
        for (const auto &b : byLetter)
            for (const QChar c : QString::fromUtf8(b.characters))
                out.insert(c, QLatin1Char(b.letter));
        return out;
    }();
    return table;
}

} // namespace

std::optional<QString> ExpectedCodes::of(const QString &name)
{
    QString code;
    for (const QChar c : name) {
        // Any other character means the whole name has no code.
        if (c.unicode() < 0x80)
            code += c.unicode() >= 'a' && c.unicode() <= 'z' ? QChar(c.unicode() - 32) : c;
        else if (const auto i = initials().constFind(c); i != initials().cend())
            code += *i;
        else
            return std::nullopt;
    }
    return code;
}
