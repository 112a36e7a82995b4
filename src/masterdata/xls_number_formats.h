#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The text of the number a cell stores: its digits (with the leading zeros of
// a format of zeros only such as 000000), or under a date or time format the
// date or time. No other number format (0, 0.00, #,##0, 0%) is applied: 12.6
// formatted 0 is 12.6, not the 13 the sheet shows. Learns the workbook's
// formats from its FORMAT and XF records.
class XlsNumberFormats {
public:
    void addFormat(quint16 id, const QString &code) { m_codes.insert(id, code); }
    // The cell formats in the workbook's order; each names its number format.
    void addCellFormat(quint16 formatId) { m_cellFormats << formatId; }
    // Dates count from 1904-01-01 instead of 1900.
    void setDate1904(bool on) { m_date1904 = on; }

    // The text of a number cell with cell format `xf`. `exact` is false when
    // the text does not hold the stored number digit for digit.
    QString text(double value, quint16 xf, bool *exact) const;

    // The number as a spreadsheet keeps it: 15 significant digits at most, no
    // exponent (13800138000, 12.5, 0.3 for 0.1+0.2). `exact` is false when
    // that is not the stored number, or when the number has more than 15
    // digits before the point, whose last ones a spreadsheet has not kept.
    static QString numberText(double value, bool *exact = nullptr);

private:
    bool isDate(quint16 xf) const;
    // The number of digits a format of zeros only shows; 0 for other formats.
    int zeroPadding(quint16 xf) const;
    QString dateText(double serial) const;

    QHash<quint16, QString> m_codes;
    QList<quint16> m_cellFormats;
    bool m_date1904 = false;
};
