#include "chinese_order.h"

#include "database.h"
#include "common/pinyin_tables.h"
#include "common/utf8.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// The key is two levels, compared byte by byte. The first holds one token
// per character: ASCII as its lower-case byte (0x01-0x7F); a character with
// a reading as 0x80 + the rank of its syllable in two bytes, then its place
// among the characters of that syllable in two more (GB2312 order, the rest
// of GBK after it), so the names of one character stay together; any other
// character as 0xF0 and its code point in three bytes. The tokens are
// prefix-free and ordered like what they stand for, so comparing the bytes
// compares the names. A 0x00 ends that level, so a name sorts before its
// longer namesakes. The second level is the text itself in UTF-8, whose byte
// order is the order of the character codes.
constexpr unsigned char ReadTag = 0x80;
constexpr unsigned char UnreadTag = 0xF0;

// The alphabetical rank (1...) of each character's syllable, and its place
// among the characters of one syllable, by code point.
class SyllableRanks {
public:
    SyllableRanks()
        : m_rank(std::make_unique<std::array<quint16, 0x10000>>()),
          m_place(std::make_unique<std::array<quint16, 0x10000>>())
    {
        m_rank->fill(0);
        m_place->fill(0);
        const std::vector<quint16> rankOfNumber = syllableRanks();
        QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
        for (int lead = PinyinTables::firstLead; lead <= 0xFE; ++lead) {
            for (int trail = PinyinTables::firstTrail; trail <= 0xFE; ++trail) {
                const int number = PinyinTables::readings[(lead - PinyinTables::firstLead) * PinyinTables::columns
                                                          + (trail - PinyinTables::firstTrail)];
                if (!number)
                    continue;
                const char pair[2] = {char(lead), char(trail)};
                const QString text = gbk.decode(QByteArrayView(pair, 2));
                if (text.size() == 1 && text[0] != QChar::ReplacementCharacter) {
                    (*m_rank)[text[0].unicode()] = rankOfNumber[number];
                    (*m_place)[text[0].unicode()] = place(lead, trail);
                }
            }
        }
    }

    quint16 of(char32_t codePoint) const { return codePoint < 0x10000 ? (*m_rank)[codePoint] : 0; }
    quint16 placeOf(char32_t codePoint) const { return codePoint < 0x10000 ? (*m_place)[codePoint] : 0; }

private:
    // GB2312 (rows B0-F7, A1-FE) by its code, which runs in pinyin order;
    // the other GBK characters after it, by theirs.
    static quint16 place(int lead, int trail)
    {
        if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE)
            return quint16((lead - 0xB0) * 94 + (trail - 0xA1) + 1);
        return quint16(0x2000 + (lead - PinyinTables::firstLead) * PinyinTables::columns
                       + (trail - PinyinTables::firstTrail));
    }

    // Dictionary order of the syllables: u-umlaut (written v) sorts with u,
    // just after it (lu, lv, luan, lue, lun).
    static std::vector<quint16> syllableRanks()
    {
        const int count = PinyinTables::syllableCount;
        std::vector<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), 1);
        auto primary = [](int n) {
            std::string s = PinyinTables::syllables[n];
            std::replace(s.begin(), s.end(), 'v', 'u');
            return s;
        };
        std::sort(numbers.begin(), numbers.end(), [&](int a, int b) {
            const std::string pa = primary(a), pb = primary(b);
            if (pa != pb)
                return pa < pb;
            return std::string(PinyinTables::syllables[a]) < PinyinTables::syllables[b];
        });
        std::vector<quint16> rank(count + 1, 0);
        for (int i = 0; i < count; ++i)
            rank[numbers[i]] = quint16(i + 1);
        return rank;
    }

    std::unique_ptr<std::array<quint16, 0x10000>> m_rank;
    std::unique_ptr<std::array<quint16, 0x10000>> m_place;
};

const SyllableRanks &ranks()
{
    static const SyllableRanks table;
    return table;
}

// The next code point of UTF-8 text; a byte that starts no valid sequence
// stands for itself in the low surrogates, which no valid text holds.
char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    char32_t cp = 0;
    const int length = Utf8::decode(p, end, &cp);
    if (length == 0)
        return 0xDC00 + *p++;
    p += length;
    return cp;
}

void appendKey(std::string &key, const unsigned char *text, std::size_t size)
{
    const SyllableRanks &table = ranks();
    const unsigned char *p = text;
    const unsigned char *end = text + size;
    while (p < end) {
        char32_t cp = nextCodePoint(p, end);
        // Full-width letters, digits and signs are typed for their ASCII twins.
        if (cp >= 0xFF01 && cp <= 0xFF5E)
            cp -= 0xFEE0;
        if (cp < 0x80) {
            const char32_t lower = (cp >= 'A' && cp <= 'Z') ? cp + ('a' - 'A') : cp;
            key += char(std::max<char32_t>(lower, 1));
        } else if (const quint16 rank = table.of(cp)) {
            key += char(ReadTag | (rank >> 8));
            key += char(rank & 0xFF);
            // The place in base 255, neither byte 0: a 0 only ever ends the level.
            const quint16 place = table.placeOf(cp);
            key += char(1 + place / 255);
            key += char(1 + place % 255);
        } else {
            key += char(UnreadTag);
            key += char((cp >> 16) & 0xFF);
            key += char((cp >> 8) & 0xFF);
            key += char(cp & 0xFF);
        }
    }
    key += '\0';
    key.append(reinterpret_cast<const char *>(text), size);
}

void pinyinKey(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const unsigned char *text = sqlite3_value_text(arguments[0]);
    const int size = sqlite3_value_bytes(arguments[0]);
    if (!text) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // One buffer per thread: a sort calls this once per row.
    thread_local std::string key;
    key.clear();
    appendKey(key, text, std::size_t(size));
    sqlite3_result_blob(context, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

} // namespace

QString ChineseOrder::sortKey(const QString &column)
{
    return QLatin1String(FunctionName) + QLatin1Char('(') + column + QLatin1Char(')');
}

QByteArray ChineseOrder::key(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string key;
    appendKey(key, reinterpret_cast<const unsigned char *>(utf8.constData()), std::size_t(utf8.size()));
    return QByteArray(key.data(), qsizetype(key.size()));
}

bool ChineseOrder::install(const QSqlDatabase &db)
{
    return install(Database::nativeHandle(db));
}

bool ChineseOrder::install(sqlite3 *handle)
{
    if (!handle)
        return false;
    // The same text always gives the same key.
    return sqlite3_create_function_v2(handle, FunctionName, 1, Database::pureFunctionFlags(), nullptr, pinyinKey,
                                      nullptr, nullptr, nullptr) == SQLITE_OK;
}
