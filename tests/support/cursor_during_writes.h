#pragma once

#include "common/database/database.h"

#include <QGuiApplication>
#include <QSet>
#include <sqlite3.h>

// The cursor the clerk saw while the shop's rows were written: an update
// hook on the connection notes the override cursor at each row written
// (Qt::ArrowCursor when there was none).
class CursorDuringWrites {
public:
    explicit CursorDuringWrites(const QSqlDatabase &db) : m_handle(Database::nativeHandle(db))
    {
        sqlite3_update_hook(m_handle, &CursorDuringWrites::written, this);
    }
    ~CursorDuringWrites() { sqlite3_update_hook(m_handle, nullptr, nullptr); }
    CursorDuringWrites(const CursorDuringWrites &) = delete;
    CursorDuringWrites &operator=(const CursorDuringWrites &) = delete;

    const QSet<int> &shapes() const { return m_shapes; }

private:
    static void written(void *self, int, const char *, const char *, sqlite3_int64)
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        static_cast<CursorDuringWrites *>(self)->m_shapes.insert(cursor ? cursor->shape() : Qt::ArrowCursor);
    }

    sqlite3 *m_handle;
    QSet<int> m_shapes;
};
