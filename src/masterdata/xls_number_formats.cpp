#include "xls_number_formats.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace {

// The formats a workbook may use without defining them that show dates or
// times (the last ranges are the East Asian ones).
bool isBuiltInDate(quint16 id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// Whether a format code shows a date or time: a y, m, d, h or s outside
// quoted text, escaped characters and [colour]/[$-locale] tags.
bool codeShowsDate(const QString &code)
{
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                return false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            const QString tag = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            // [h], [mm], [ss]: elapsed time.
            if (!tag.isEmpty() && (tag[0] == u'h' || tag[0] == u'm' || tag[0] == u's')
                && tag.count(tag[0]) == tag.size())
                return true;
            if (end < 0)
                return false;
            i = end;
        } else if (c == u';') {
            return false;  // the first section decides
        } else if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's') {
            return true;
        }
    }
    return false;
}

} // namespace

QString XlsNumberFormats::numberText(double value, bool *exact)
{
    if (value == 0)
        value = 0;  // no "-0"
    const double shown = QString::number(value, 'g', 15).toDouble();
    if (exact)
        *exact = shown == value && std::fabs(value) < 1e15;
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

bool XlsNumberFormats::isDate(quint16 xf) const
{
    if (xf >= m_cellFormats.size())
        return false;
    const quint16 format = m_cellFormats[xf];
    const auto code = m_codes.constFind(format);
    return code == m_codes.cend() ? isBuiltInDate(format) : codeShowsDate(*code);
}

int XlsNumberFormats::zeroPadding(quint16 xf) const
{
    if (xf >= m_cellFormats.size())
        return 0;
    const quint16 format = m_cellFormats[xf];
    const QString code = m_codes.value(format, format == 1 ? QStringLiteral("0") : QString());
    return !code.isEmpty() && code.count(u'0') == code.size() ? int(code.size()) : 0;
}

QString XlsNumberFormats::dateText(double serial) const
{
    qint64 days = qint64(std::floor(serial));
    qint64 seconds = qRound64((serial - double(days)) * 86400);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    if (days == 0 && !m_date1904)
        return time.toString(QStringLiteral("hh:mm:ss"));
    // The 1900 system counts a 29 February 1900 that never was.
    const QDate base = m_date1904 ? QDate(1904, 1, 1) : days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const QDate date = base.addDays(days);
    return seconds == 0 ? date.toString(QStringLiteral("yyyy-MM-dd"))
                        : date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("hh:mm:ss"));
}

QString XlsNumberFormats::text(double value, quint16 xf, bool *exact) const
{
    // Serial 60 is the 29 February 1900 that never was: shown as the number.
    if (isDate(xf) && value >= 0 && value < 2958466 && !(value >= 60 && value < 61 && !m_date1904)) {
        if (exact)
            *exact = true;
        return dateText(value);
    }
    bool isExact = true;
    const QString text = numberText(value, &isExact);
    if (exact)
        *exact = isExact;
    // A format of zeros only (000000 for a postcode) shows whole numbers with leading zeros.
    const int width = zeroPadding(xf);
    if (width > 0 && isExact && value >= 0 && value == std::floor(value))
        return text.rightJustified(width, u'0');
    return text;
}
