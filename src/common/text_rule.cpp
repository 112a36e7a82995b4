#include "text_rule.h"

#include <QList>

namespace {

bool isEmojiPart(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Symbol_Other || category == QChar::Symbol_Modifier || c == 0xFE0F;
}

} // namespace

bool TextRule::hasControlCharacter(const QString &name)
{
    const QList<uint> text = name.trimmed().toUcs4();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // C0, DEL and C1 controls, and the Unicode line and paragraph separators.
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return true;
        // Invisible format characters (zero-width space, BOM, bidi overrides)
        // make a name look like another without being it. The zero-width
        // joiner is kept where it joins two emoji into one (a family).
        if (category == QChar::Other_Format) {
            const bool joinsEmoji = c == 0x200D && i > 0 && i + 1 < text.size() && isEmojiPart(text[i - 1])
                && QChar::category(char32_t(text[i + 1])) == QChar::Symbol_Other;
            if (!joinsEmoji)
                return true;
        }
    }
    return false;
}

QString TextRule::refusal(const QString &label)
{
    return label + QStringLiteral("不可包含控制字符！");
}

std::optional<QString> TextRule::nameRefusal(const QString &label, const QString &name)
{
    if (!hasControlCharacter(name))
        return std::nullopt;
    return refusal(label);
}
