#pragma once

#include <QByteArray>
#include <QString>

// Product codes from product names: the pinyin initials of the Chinese
// characters of a GBK text, with letters and digits kept, upper case.
class PinyinInitials {
public:
    enum Flag {
        WholeSyllable = 1, // a character gives its whole syllable, not its first letter
        MarkUnread = 2,    // a character without a reading gives "?"
        KeepSymbols = 4,   // other single-byte characters and full-width symbols are kept
    };
    // What the product form and the batch code maker use.
    static constexpr int ProductFlags = KeepSymbols;
    static constexpr int ProductMaxLength = 255;

    // The code of GBK bytes; negative flags give an empty code, and the code is
    // cut to its first maxLength bytes.
    static QByteArray ofGbk(const QByteArray &gbk, int flags, int maxLength);
    // The code of a text. A character that GBK cannot encode counts as one
    // without a reading.
    static QString of(const QString &text, int flags = ProductFlags, int maxLength = ProductMaxLength);

    // The text as GBK bytes, each character GBK lacks replaced by a pair
    // that has no reading.
    static QByteArray toGbk(const QString &text);
    // The syllable number the reading table holds for a double-byte character (0: none).
    static int syllableNumber(unsigned char lead, unsigned char trail);
    // The syllable of a number ("" for 0 or a number out of range).
    static QByteArray syllable(int number);
};
