#include "text_rule.h"

bool TextRule::hasControlCharacter(const QString &name)
{
    for (const QChar c : name.trimmed()) {
        // C0, DEL and C1 controls, and the Unicode line and paragraph separators.
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return true;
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
