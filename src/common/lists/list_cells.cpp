#include "list_cells.h"

#include "common/database/native_statement.h"
#include "rows_model.h"
#include "common/utf8.h"

namespace {

// True when the stored text is valid UTF-8 that neither starts nor ends with
// a blank: then it is, byte for byte, the trimmed text the grid shows, and
// needs no trip through QString.
bool plainUtf8(const char *text, int size)
{
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *end = s + size;
    char32_t first = 0, point = 0;
    for (const unsigned char *p = s; p < end;) {
        const int length = Utf8::decode(p, end, &point);
        if (length == 0)
            return false;
        if (p == s)
            first = point;
        p += length;
    }
    return size == 0 || (!QChar::isSpace(first) && !QChar::isSpace(point));
}

} // namespace

void ListCells::text(const ListColumn &column, const NativeStatement &row, int at, std::string *cell)
{
    if (column.format == ListColumn::Format::Text) {
        int size = 0;
        const char *text = row.utf8(at, &size);
        if (text && plainUtf8(text, size)) {
            cell->assign(text, std::size_t(size));
            return;
        }
    }
    *cell = RowsModel::cellText(column, row.value(at)).trimmed().toStdString();
}

int ListCells::placeOf(const NativeStatement &row, const QString &field)
{
    for (int c = 0; c < row.columnCount(); ++c)
        if (row.columnName(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}
