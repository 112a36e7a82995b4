#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The counters (sqlite_sequence) from which the shop's tables take the ids of
// new rows. A counter set by hand in a file from outside can leave a table
// unable to take another row: SQLite then fails every insert into it as if
// the disk were full.
namespace RowCounter {

// Row ids stay at or below 2^53: every id is then exact wherever it passes
// through a double (a spreadsheet, a script reading the file), and the room
// left is more than a shop writes in any lifetime. A counter beyond it was
// set, not reached by use; one at the end of SQLite's range stops the table.
constexpr qint64 LargestRowId = qint64(1) << 53;

struct Fault {
    enum class Kind {
        NoRoom,      // the counter, or the highest row id, leaves no room below LargestRowId
        BelowRows,   // the counter is below the highest row id
        NotANumber,  // the counter is no integer
    };
    QString table;
    Kind kind = Kind::NoRoom;
};

// The first table of the shop whose ids come from a counter and whose
// counter is at fault, or nothing. A counter row of a table the shop does
// not hold is no concern. Throws DbError.
std::optional<Fault> firstUnfit(const QSqlDatabase &db);

} // namespace RowCounter
