/*
 * Reads little-endian integers and BIFF strings across a list of record parts, tracking the
 * current part and the offset within it. bytes is the one routine that crosses part boundaries for
 * the integer reads and skip. text handles its own crossings because each continued part begins
 * with a width flag.
 */
#include "biff_text.h"

#include <QtEndian>

namespace {

enum TextFlag : quint8 { TwoByteCharacters = 0x01, PhoneticData = 0x04, FormattingRuns = 0x08 };

} // namespace

bool BiffText::nextPart()
{
    if (m_part + 1 >= m_parts.size())
        return false;
    ++m_part;
    m_at = 0;
    return true;
}

qint64 BiffText::bytesLeft() const
{
    qint64 n = left();
    for (qsizetype i = m_part + 1; i < m_parts.size(); ++i)
        n += m_parts[i].size();
    return n;
}

bool BiffText::bytes(qsizetype count, char *out)
{
    // Copies in pieces: 4 bytes with 1 left in this part take 1 here and 3 from the next. A null
    // out only advances. On running out it returns false with the position partly moved.
    while (count > 0) {
        if (left() == 0 && !nextPart())
            return false;
        const qsizetype n = qMin(count, left());
        if (out) {
            memcpy(out, m_parts[m_part].data() + m_at, size_t(n));
            out += n;
        }
        m_at += n;
        count -= n;
    }
    return true;
}

std::optional<quint8> BiffText::u8()
{
    char b[1];
    return bytes(1, b) ? std::optional<quint8>(quint8(b[0])) : std::nullopt;
}

std::optional<quint16> BiffText::u16()
{
    char b[2];
    return bytes(2, b) ? std::optional<quint16>(qFromLittleEndian<quint16>(b)) : std::nullopt;
}

std::optional<quint32> BiffText::u32()
{
    char b[4];
    return bytes(4, b) ? std::optional<quint32>(qFromLittleEndian<quint32>(b)) : std::nullopt;
}

bool BiffText::skip(qint64 count)
{
    return bytes(qsizetype(count), nullptr);
}

std::optional<QString> BiffText::text(int countBytes)
{
    // A text never starts with its head split: at a record's end it starts in the next.
    if (left() == 0 && !nextPart())
        return std::nullopt;
    std::optional<quint16> count;
    if (countBytes == 1) {
        if (const std::optional<quint8> short_ = u8())
            count = *short_;
    } else {
        count = u16();
    }
    // The flags byte is read only when the count was read.
    const std::optional<quint8> flags = count ? u8() : std::nullopt;
    if (!count || !flags)
        return std::nullopt;
    quint16 runs = 0;
    quint32 phonetic = 0;
    // The run count comes before the phonetic size, both after the flags and before the
    // characters, so they are read in that order.
    if (*flags & FormattingRuns) {
        const std::optional<quint16> n = u16();
        if (!n)
            return std::nullopt;
        runs = *n;
    }
    if (*flags & PhoneticData) {
        const std::optional<quint32> n = u32();
        if (!n)
            return std::nullopt;
        phonetic = *n;
    }
    QString out;
    out.reserve(*count);
    bool wide = *flags & TwoByteCharacters;
    while (out.size() < *count) {
        // On a crossing, the new part's first byte is a flag byte and only its width bit is used;
        // a part holding nothing after it fails.
        if (left() == 0) {
            // The characters go on in the next record, which says their width again.
            if (!nextPart() || left() == 0)
                return std::nullopt;
            wide = quint8(m_parts[m_part][m_at]) & TwoByteCharacters;
            ++m_at;
        }
        const QByteArrayView part = m_parts[m_part];
        // Wide characters take two bytes each, so a part with 5 bytes left yields at most 2. If n
        // is zero, as with a single odd byte left, the read fails instead of looping.
        const qsizetype n = qMin<qsizetype>(*count - out.size(), wide ? left() / 2 : left());
        if (n == 0)
            return std::nullopt;
        const char *p = part.data() + m_at;
        for (qsizetype i = 0; i < n; ++i)
            out.append(wide ? QChar(qFromLittleEndian<quint16>(p + 2 * i)) : QChar(quint8(p[i])));
        m_at += wide ? 2 * n : n;
    }
    // Each formatting run is 4 bytes. For example, 3 runs and 6 phonetic bytes skip 18.
    if (!skip(qint64(runs) * 4 + phonetic))
        return std::nullopt;
    return out;
}
