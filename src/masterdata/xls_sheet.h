#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One worksheet of an Excel 97-2003 workbook (.xls), read whole through
// freexl as the text of its cells. Text cells arrive exactly as typed (0012
// keeps its zeros, an 18-digit identity number every digit); number cells as
// their shortest decimal text without exponent; dates as yyyy-MM-dd.
class XlsSheet {
public:
    enum class Problem { Unreadable, NoSuchSheet };

    static std::optional<XlsSheet> read(const QString &path, const QString &sheetName, Problem *problem);

    int rowCount() const { return int(m_rows.size()); }
    // Empty text past the end of a row.
    QString cell(int row, int column) const { return m_rows.value(row).value(column); }
    QStringList row(int row) const { return m_rows.value(row); }
    // True when some text of the workbook, on any sheet, is longer than
    // LongestText: the texts read after it may not be the ones stored.
    bool holdsLongText() const { return m_longText; }

    // The longest text a cell may hold to be trusted whole. freexl (1.0.6)
    // cuts a text that runs over more than two of the workbook's string
    // records; what it hands back of one is then over 4,100 characters.
    static constexpr int LongestText = 4000;

    // The spreadsheet's name of a column: 0 is "A", 26 is "AA".
    static QString columnName(int column);
    // A number cell's text: 13800138000, 12.5, 0.05.
    static QString numberText(double value);

private:
    QList<QStringList> m_rows;
    bool m_longText = false;
};
