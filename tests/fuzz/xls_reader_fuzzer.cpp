// libFuzzer driver for the workbook reader: the bytes are a .xls file, read
// as the import reads it (Sheet1). Built only with -DJXC_FUZZ=ON and clang;
// see the README's "Fuzzing the workbook reader".
#include "masterdata/xls_sheet.h"

#include <cstddef>
#include <cstdint>

namespace {
// Keeps the read-back below from being optimised away.
volatile size_t readBack = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    XlsSheet::Problem problem = XlsSheet::Problem::Unreadable;
    const std::optional<XlsSheet> sheet = XlsSheet::fromBytes(file, QStringLiteral("Sheet1"), &problem);
    if (!sheet || sheet->rowCount() == 0)
        return 0;
    // The headings and the last row, as far down as any cell: a walk over
    // every row of a sheet that reaches row 65,536 would time the
    // sanitizers, not the reader.
    size_t hash = 0;
    for (const int row : {0, sheet->rowCount() - 1})
        for (const QString &cell : sheet->row(row))
            hash += qHash(cell);
    readBack = hash;
    return 0;
}
