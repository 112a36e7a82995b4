#pragma once

#include "common/failure.h"

#include <functional>

class NativeStatement;
class QSqlRecord;
class RowsModel;

// Every row a list shows, in the order shown, read again in one forward pass
// (not only the pages the grid has read so far): what the printout, the
// export and a list's own commands walk.
class ListRowReader {
public:
    explicit ListRowReader(const RowsModel &rows) : m_rows(rows) {}

    // False when the list is closed, or when the statement failed (then
    // `failure` says why).
    bool forEach(const std::function<void(const QSqlRecord &)> &visit, Failure *failure = nullptr) const;
    // The same through the C API, handing over the statement on each row
    // (its values by position): a pass over every row of a long list.
    bool forEachStatement(const std::function<void(const NativeStatement &)> &visit, Failure *failure = nullptr) const;

private:
    const RowsModel &m_rows;
};
