#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One worksheet of an Excel 97-2003 workbook (.xls), read whole as the text
// of the value each cell stores, not as its number format shows it (12.6
// formatted 0 reads 12.6, not 13). Text cells arrive exactly as typed, however
// long (0012 keeps its zeros, an 18-digit identity number every digit);
// number cells as up to 15 significant digits without exponent; dates as
// yyyy-MM-dd; formula cells as the result the workbook stores for them (with
// a doubt when there is none to trust).
class XlsSheet {
public:
    enum class Problem { Unreadable, NoSuchSheet };
    // Why a cell's text may not be the value it stores.
    enum class Doubt {
        None,
        NoResult,       // a formula whose result the workbook does not hold
        BlankResult,    // a formula stored as showing empty text, or never worked out
        ErrorValue,     // #DIV/0!, #N/A and the like; the text is the error
        HiddenDigits,   // a number whose text is not the stored number digit for digit
        BrokenText,     // a text with half of a UTF-16 pair alone: no character it could stand for
    };

    // The sheet is found by its name ignoring case and blanks around it.
    static std::optional<XlsSheet> read(const QString &path, const QString &sheetName, Problem *problem);
    // The same from the workbook file's bytes.
    static std::optional<XlsSheet> fromBytes(QByteArrayView file, const QString &sheetName, Problem *problem);

    int rowCount() const { return m_rowCount; }
    // Empty text where the sheet has no cell.
    QString cell(int row, int column) const { return m_cells.value(key(row, column)); }
    // The row's cells up to its last one.
    QStringList row(int row) const;
    Doubt doubt(int row, int column) const { return m_doubts.value(key(row, column), Doubt::None); }

    // The spreadsheet's name of a column: 0 is "A", 26 is "AA".
    static QString columnName(int column);

private:
    friend class XlsSheetReader;
    static quint32 key(int row, int column) { return quint32(row) << 16 | quint32(column); }
    void set(int row, int column, const QString &text, Doubt doubt = Doubt::None);

    // Only the cells there are: a few cells far down and to the right take
    // no more memory than the records that carry them.
    QHash<quint32, QString> m_cells;
    int m_rowCount = 0;
    QHash<quint32, Doubt> m_doubts;
};
