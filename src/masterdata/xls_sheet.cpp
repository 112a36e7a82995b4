#include "xls_sheet.h"

#include "biff_records.h"
#include "biff_text.h"
#include "compound_file.h"
#include "xls_number_formats.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

constexpr quint16 Biff8 = 0x0600;
constexpr quint16 GlobalsPart = 0x0005;
constexpr quint16 WorksheetPart = 0x0010;
constexpr int ColumnLimit = 256;
// Excel keeps a number format's code within 255 characters.
constexpr int FormatCodeLimit = 255;
// The least a text takes: its character count and its flags.
constexpr int SmallestText = 3;

double doubleAt(const char *p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A number packed into 30 bits: an integer or the top of a double, either
// possibly a hundredth of what it says.
double rkValue(quint32 rk)
{
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERROR!");
    }
}

bool isPart(QByteArrayView bof, quint16 part)
{
    return bof.size() >= 4 && qFromLittleEndian<quint16>(bof.data()) == Biff8
        && qFromLittleEndian<quint16>(bof.data() + 2) == part;
}

struct SheetEntry {
    QString name;
    quint32 offset = 0;
};

} // namespace

// Reads the workbook stream: first its globals (sheets, shared strings, cell
// formats), then the cells of one worksheet.
class XlsSheetReader {
public:
    explicit XlsSheetReader(QByteArrayView stream) : m_records(stream) {}

    bool readGlobals()
    {
        if (!m_records.next() || m_records.type() != BiffRecords::Bof || !isPart(m_records.data(), GlobalsPart))
            return false;
        while (m_records.next()) {
            const QByteArrayView d = m_records.data();
            switch (m_records.type()) {
            case BiffRecords::Eof:
                return true;
            case BiffRecords::FilePass:
                return false;  // encrypted
            case BiffRecords::BoundSheet: {
                BiffText t(d);
                const std::optional<quint32> offset = t.u32();
                const std::optional<quint8> visibility = t.u8();
                const std::optional<quint8> kind = t.u8();
                const std::optional<QString> name = t.text(1);
                if (!offset || !visibility || !kind || !name)
                    return false;
                if (*kind == 0)  // a worksheet, not a chart or macro sheet
                    m_sheets.append({*name, *offset});
                break;
            }
            case BiffRecords::Sst:
                if (!readStrings(m_records.withContinues()))
                    return false;
                break;
            case BiffRecords::Format: {
                BiffText t(d);
                const std::optional<quint16> id = t.u16();
                const std::optional<QString> code = t.text(2);
                // A longer code is damage, and its zeros would pad every number cell to its width.
                if (code && code->size() > FormatCodeLimit)
                    return false;
                if (id && code)
                    m_formats.addFormat(*id, *code);
                break;
            }
            case BiffRecords::Xf:
                if (d.size() >= 4)
                    m_formats.addCellFormat(qFromLittleEndian<quint16>(d.data() + 2));
                break;
            case BiffRecords::DateMode:
                if (d.size() >= 2)
                    m_formats.setDate1904(qFromLittleEndian<quint16>(d.data()) != 0);
                break;
            default:
                break;
            }
        }
        return false;
    }

    // The sheet named `name`, exactly or else ignoring case and blanks around it.
    std::optional<SheetEntry> sheetNamed(const QString &name) const
    {
        for (const SheetEntry &s : m_sheets)
            if (s.name == name)
                return s;
        for (const SheetEntry &s : m_sheets)
            if (s.name.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return s;
        return std::nullopt;
    }

    bool readSheet(const SheetEntry &entry, XlsSheet *sheet)
    {
        m_sheet = sheet;
        m_records.seek(entry.offset);
        if (!m_records.next() || m_records.type() != BiffRecords::Bof || !isPart(m_records.data(), WorksheetPart))
            return false;
        // Charts drawn on the sheet come as parts of their own inside it.
        int depth = 1;
        while (m_records.next()) {
            const quint16 type = m_records.type();
            if (type == BiffRecords::Bof) {
                ++depth;
            } else if (type == BiffRecords::Eof) {
                if (--depth == 0)
                    break;
            } else if (depth == 1 && !readCell(type, m_records.data())) {
                return false;
            }
        }
        return depth == 0;
    }

private:
    bool readStrings(const QList<QByteArrayView> &parts)
    {
        BiffText t(parts);
        const std::optional<quint32> total = t.u32();
        const std::optional<quint32> unique = t.u32();
        if (!total || !unique)
            return false;
        m_strings.reserve(qsizetype(qMin<qint64>(*unique, t.bytesLeft() / SmallestText)));
        // Some programs count more texts than they write: a cell that names a
        // text that is not there makes the sheet unreadable instead.
        for (quint32 i = 0; i < *unique; ++i) {
            std::optional<QString> s = t.text(2);
            if (!s)
                break;
            m_strings << std::move(*s);
        }
        return true;
    }

    // One record of the sheet; false when the workbook is damaged.
    bool readCell(quint16 type, QByteArrayView d)
    {
        if (type == BiffRecords::String) {
            const std::optional<QString> text = BiffText(m_records.withContinues()).text(2);
            if (m_formulaAwaitingText && text)
                setText(m_formulaRow, m_formulaColumn, *text);
            m_formulaAwaitingText = false;
            return true;
        }
        const bool cellRecord = type == BiffRecords::LabelSst || type == BiffRecords::Label
            || type == BiffRecords::RString || type == BiffRecords::Number || type == BiffRecords::Rk
            || type == BiffRecords::MulRk || type == BiffRecords::BoolErr || type == BiffRecords::Formula;
        if (!cellRecord)
            return true;
        // A string result comes in the STRING record after its formula; another cell first means there is none.
        m_formulaAwaitingText = false;
        if (d.size() < 6)
            return false;
        const int row = qFromLittleEndian<quint16>(d.data());
        const int column = qFromLittleEndian<quint16>(d.data() + 2);
        const quint16 xf = qFromLittleEndian<quint16>(d.data() + 4);
        if (column >= ColumnLimit)
            return false;
        switch (type) {
        case BiffRecords::LabelSst: {
            if (d.size() < 10)
                return false;
            const quint32 index = qFromLittleEndian<quint32>(d.data() + 6);
            if (index >= quint32(m_strings.size()))
                return false;
            setText(row, column, m_strings[index]);
            return true;
        }
        case BiffRecords::Label:
        case BiffRecords::RString: {
            BiffText t(d.sliced(6));
            const std::optional<QString> text = t.text(2);
            if (!text)
                return false;
            setText(row, column, *text);
            return true;
        }
        case BiffRecords::Number:
            if (d.size() < 14)
                return false;
            setNumber(row, column, xf, doubleAt(d.data() + 6));
            return true;
        case BiffRecords::Rk:
            if (d.size() < 10)
                return false;
            setNumber(row, column, xf, rkValue(qFromLittleEndian<quint32>(d.data() + 6)));
            return true;
        case BiffRecords::MulRk: {
            // First column, then six bytes a cell, then the last column.
            const qsizetype cells = (d.size() - 6) / 6;
            if (d.size() < 12 || (d.size() - 6) % 6 != 0 || column + cells > ColumnLimit)
                return false;
            for (qsizetype i = 0; i < cells; ++i) {
                const char *p = d.data() + 4 + 6 * i;
                setNumber(row, column + int(i), qFromLittleEndian<quint16>(p), rkValue(qFromLittleEndian<quint32>(p + 2)));
            }
            return true;
        }
        case BiffRecords::BoolErr:
            if (d.size() < 8)
                return false;
            setBoolOrError(row, column, quint8(d[6]), d[7] != 0);
            return true;
        case BiffRecords::Formula:
            return readFormula(row, column, xf, d);
        }
        return true;
    }

    // The formula's stored result: a number, or marked 0xFFFF in its top
    // bytes, a text (in the STRING record that follows), a truth value, an
    // error or empty text.
    bool readFormula(int row, int column, quint16 xf, QByteArrayView d)
    {
        if (d.size() < 20)
            return false;
        const char *result = d.data() + 6;
        if (qFromLittleEndian<quint16>(result + 6) != 0xFFFF) {
            setNumber(row, column, xf, doubleAt(result));
            return true;
        }
        switch (quint8(result[0])) {
        case 0:
            // Without its STRING record the result stays unknown.
            m_sheet->set(row, column, QString(), XlsSheet::Doubt::NoResult);
            m_formulaAwaitingText = true;
            m_formulaRow = row;
            m_formulaColumn = column;
            return true;
        case 1:
            setBoolOrError(row, column, quint8(result[2]), false);
            return true;
        case 2:
            setBoolOrError(row, column, quint8(result[2]), true);
            return true;
        case 3:
            // Empty text, and also what programs that write formulas without
            // working them out (python's xlwt) store: =E2*1.2 would come in as
            // nothing, a price as 0. The bytes do not tell the two apart.
            m_sheet->set(row, column, QString(), XlsSheet::Doubt::BlankResult);
            return true;
        default:
            m_sheet->set(row, column, QString(), XlsSheet::Doubt::NoResult);
            return true;
        }
    }

    void setText(int row, int column, const QString &text)
    {
        // A lone half of a pair would be written as another character, taking the next one with it.
        m_sheet->set(row, column, text, text.isValidUtf16() ? XlsSheet::Doubt::None : XlsSheet::Doubt::BrokenText);
    }

    void setNumber(int row, int column, quint16 xf, double value)
    {
        bool exact = true;
        const QString text = m_formats.text(value, xf, &exact);
        m_sheet->set(row, column, text, exact ? XlsSheet::Doubt::None : XlsSheet::Doubt::HiddenDigits);
    }

    void setBoolOrError(int row, int column, quint8 value, bool error)
    {
        if (error)
            m_sheet->set(row, column, errorText(value), XlsSheet::Doubt::ErrorValue);
        else
            m_sheet->set(row, column, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    }

    BiffRecords m_records;
    QList<SheetEntry> m_sheets;
    QStringList m_strings;
    XlsNumberFormats m_formats;
    XlsSheet *m_sheet = nullptr;
    bool m_formulaAwaitingText = false;
    int m_formulaRow = 0;
    int m_formulaColumn = 0;
};

void XlsSheet::set(int row, int column, const QString &text, Doubt doubt)
{
    m_rowCount = qMax(m_rowCount, row + 1);
    m_cells.insert(key(row, column), text);
    if (doubt == Doubt::None)
        m_doubts.remove(key(row, column));
    else
        m_doubts.insert(key(row, column), doubt);
}

QStringList XlsSheet::row(int row) const
{
    int width = ColumnLimit;
    while (width > 0 && !m_cells.contains(key(row, width - 1)))
        --width;
    QStringList cells;
    for (int column = 0; column < width; ++column)
        cells << cell(row, column);
    return cells;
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
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Mapped, not read: a big file chosen by mistake costs the few
        // sectors the reader looks at, not its size in memory.
        if (file.size() == 0)
            return fromBytes(QByteArrayView(), sheetName, problem);
        if (const uchar *bytes = file.map(0, file.size()))
            return fromBytes(QByteArrayView(bytes, file.size()), sheetName, problem);
    }
    if (problem)
        *problem = Problem::Unreadable;
    return std::nullopt;
}

std::optional<XlsSheet> XlsSheet::fromBytes(QByteArrayView file, const QString &sheetName, Problem *problem)
{
    const auto fail = [problem](Problem p) {
        if (problem)
            *problem = p;
        return std::nullopt;
    };
    // Older writers name the workbook stream Book; a file with both keeps its Excel 97 workbook in Workbook.
    const std::optional<QByteArray> stream =
        CompoundFile::stream(file, {QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream)
        return fail(Problem::Unreadable);
    XlsSheetReader reader(*stream);
    if (!reader.readGlobals())
        return fail(Problem::Unreadable);
    const std::optional<SheetEntry> entry = reader.sheetNamed(sheetName);
    if (!entry)
        return fail(Problem::NoSuchSheet);
    XlsSheet sheet;
    if (!reader.readSheet(*entry, &sheet))
        return fail(Problem::Unreadable);
    return sheet;
}
