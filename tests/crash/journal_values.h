#pragma once

#include "common/money.h"

#include <QJsonObject>
#include <QString>

// Reading the values of a journal entry, and the model's way of saying why
// an entry cannot be applied.
namespace JournalValues {

inline QString text(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); }
inline Money number(const QJsonObject &o, const char *key) { return Money::parse(text(o, key)); }
inline qint64 id(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toInteger(); }
inline QJsonObject object(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toObject(); }

inline bool fail(QString *problem, const QString &why)
{
    *problem = why;
    return false;
}

// Names and codes compare as their columns do (NOCASE): ASCII letters without case.
inline bool sameNoCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
        if (fold(x) != fold(y))
            return false;
    }
    return true;
}

} // namespace JournalValues
