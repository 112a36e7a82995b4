#include "xls_sheet.h"

#include <QFile>
#include <QLocale>
#include <freexl.h>

namespace {

// Closes the workbook however the reading ends.
class Workbook {
public:
    explicit Workbook(const QString &path) { m_ok = freexl_open(QFile::encodeName(path).constData(), &m_handle) == FREEXL_OK; }
    ~Workbook()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    bool isOpen() const { return m_ok; }
    const void *handle() const { return m_handle; }

private:
    const void *m_handle = nullptr;
    bool m_ok = false;
};

QString cellText(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return XlsSheet::numberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default:
        return {};
    }
}

} // namespace

QString XlsSheet::numberText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString XlsSheet::columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

std::optional<XlsSheet> XlsSheet::read(const QString &path, const QString &sheetName, Problem *problem)
{
    const auto fail = [problem](Problem p) {
        if (problem)
            *problem = p;
        return std::nullopt;
    };
    Workbook book(path);
    unsigned int sheets = 0;
    if (!book.isOpen() || freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return fail(Problem::Unreadable);
    int index = -1;
    for (unsigned int i = 0; i < sheets && index < 0; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(book.handle(), static_cast<unsigned short>(i), &name) == FREEXL_OK
            && name && QString::fromUtf8(name) == sheetName)
            index = int(i);
    }
    if (index < 0)
        return fail(Problem::NoSuchSheet);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.handle(), static_cast<unsigned short>(index)) != FREEXL_OK
        || freexl_worksheet_dimensions(book.handle(), &rows, &columns) != FREEXL_OK)
        return fail(Problem::Unreadable);
    XlsSheet sheet;
    // The workbook's shared strings, every sheet's.
    unsigned int strings = 0;
    freexl_get_info(book.handle(), FREEXL_BIFF_STRING_COUNT, &strings);
    for (unsigned int i = 0; i < strings && i <= 0xFFFF && !sheet.m_longText; ++i) {
        const char *text = nullptr;
        if (freexl_get_SST_string(book.handle(), static_cast<unsigned short>(i), &text) == FREEXL_OK && text)
            sheet.m_longText = QString::fromUtf8(text).size() > LongestText;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(book.handle(), r, c, &v) != FREEXL_OK)
                return fail(Problem::Unreadable);
            row << cellText(v);
        }
        sheet.m_rows << row;
    }
    return sheet;
}
