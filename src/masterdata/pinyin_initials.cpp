#include "masterdata/pinyin_initials.h"

#include "common/pinyin_tables.h"
#include "masterdata/pinyin_symbol_tables.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// A user-defined GBK code point in a symbol row: it has no reading, so it
// stands for a character GBK cannot encode.
const char unreadPair[] = "\xA1\x40";

bool isAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upper(unsigned char c)
{
    return char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

QByteArray upper(const char *text)
{
    QByteArray s(text);
    for (char &c : s)
        c = upper(static_cast<unsigned char>(c));
    return s;
}

// Builds one code; each kind of character appends its piece.
class CodeBuilder {
public:
    explicit CodeBuilder(int flags) : m_flags(flags) {}

    QByteArray code() const { return m_code; }

    void unread()
    {
        if (m_flags & PinyinInitials::MarkUnread)
            m_code += '?';
    }

    void single(unsigned char c)
    {
        if (isAsciiAlnum(c)) {
            m_code += upper(c);
        } else if (m_flags & PinyinInitials::KeepSymbols) {
            // Control bytes never belong in a code.
            if (c < 0x20 || c == 0x7F)
                unread();
            else
                m_code += char(c);
        }
    }

    void pair(unsigned char lead, unsigned char trail)
    {
        switch (lead) {
        case 0xA2: numeral(trail); break;
        case 0xA3: fullWidth(trail); break;
        case 0xA6: greek(trail); break;
        default: chinese(lead, trail); break;
        }
    }

private:
    static bool inSymbolRange(unsigned char trail) { return trail >= 0xA1 && trail <= 0xFE; }

    void numeral(unsigned char trail)
    {
        if (inSymbolRange(trail))
            m_code += PinyinTables::numeralRow[trail - 0xA1];
        else
            unread();
    }

    // Full-width ASCII keeps its case, unlike the half-width letters.
    void fullWidth(unsigned char trail)
    {
        if (!inSymbolRange(trail)) {
            unread();
            return;
        }
        const unsigned char c = trail - 0x80;
        if (isAsciiAlnum(c) || (m_flags & PinyinInitials::KeepSymbols))
            m_code += char(c);
    }

    void greek(unsigned char trail)
    {
        if (trail >= 0xA1 && trail <= 0xB8)
            m_code += upper(PinyinTables::greekLetters[trail - 0xA1]);
        else if (trail >= 0xC1 && trail <= 0xD8)
            m_code += upper(PinyinTables::greekLetters[trail - 0xC1]);
        else
            unread();
    }

    void chinese(unsigned char lead, unsigned char trail)
    {
        const QByteArray syllable = upper(PinyinInitials::syllable(PinyinInitials::syllableNumber(lead, trail)));
        if (syllable.isEmpty())
            unread();
        else
            m_code += (m_flags & PinyinInitials::WholeSyllable) ? syllable : syllable.left(1);
    }

    int m_flags;
    QByteArray m_code;
};

} // namespace

int PinyinInitials::syllableNumber(unsigned char lead, unsigned char trail)
{
    using namespace PinyinTables;
    if (lead < firstLead || lead > 0xFE || trail < firstTrail || trail > 0xFE)
        return 0;
    return readings[(lead - firstLead) * columns + (trail - firstTrail)];
}

QByteArray PinyinInitials::syllable(int number)
{
    if (number <= 0 || number > PinyinTables::syllableCount)
        return {};
    return PinyinTables::syllables[number];
}

QByteArray PinyinInitials::ofGbk(const QByteArray &gbk, int flags, int maxLength)
{
    if (flags < 0)
        return {};
    CodeBuilder builder(flags);
    const qsizetype n = gbk.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        if (b < 0x81) {
            builder.single(b);
            ++i;
        } else if (i + 1 < n && static_cast<unsigned char>(gbk[i + 1]) >= 0x40) {
            builder.pair(b, static_cast<unsigned char>(gbk[i + 1]));
            i += 2;
        } else {
            // A lead byte without its trail is no character: keeping it would
            // put a broken byte into the code.
            builder.unread();
            ++i;
        }
    }
    return builder.code().left(qMax(0, maxLength));
}

QByteArray PinyinInitials::toGbk(const QString &text)
{
    QStringEncoder encoder("GBK");
    QByteArray whole = encoder.encode(text);
    if (encoder.isValid() && !encoder.hasError())
        return whole;
    // Some character is missing from GBK: encode one code point at a time.
    QByteArray gbk;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) ? 2 : 1;
        if (text[i].unicode() < 0x80) {
            gbk += char(text[i].unicode());
            ++i;
            continue;
        }
        // A fresh encoder each time: an error would stick to a used one.
        QStringEncoder one("GBK");
        const QByteArray bytes = one.encode(QStringView(text).mid(i, len));
        if (one.isValid() && !one.hasError() && !bytes.isEmpty())
            gbk += bytes;
        else
            gbk += unreadPair;
        i += len;
    }
    return gbk;
}

QString PinyinInitials::of(const QString &text, int flags, int maxLength)
{
    // The code holds ASCII and kept GBK single bytes (the euro sign).
    QStringDecoder decoder("GBK");
    return decoder.decode(ofGbk(toGbk(text), flags, maxLength));
}
