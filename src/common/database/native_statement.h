#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// One statement of a shop connection run through the sqlite3 C API, for a
// pass over many rows (an export) that Qt's query would slow with a record
// and a variant per cell. Values are bound, and read back as QVariants, the
// way Qt's SQLite driver binds and reads them, so what the rows say does not
// depend on which of the two read them.
class NativeStatement {
public:
    NativeStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
    ~NativeStatement();
    NativeStatement(const NativeStatement &) = delete;
    NativeStatement &operator=(const NativeStatement &) = delete;

    // The driver's text when the statement could not be prepared or bound,
    // or a step failed; empty while all is well.
    const QString &error() const { return m_error; }
    // The next row: false at the end and on a failure (then error() says it).
    bool next();

    int columnCount() const;
    QString columnName(int column) const;
    // The column as Qt's driver reads it: NULL as a null variant, INTEGER as
    // qlonglong, REAL as double, TEXT as QString, BLOB as QByteArray.
    QVariant value(int column) const;
    // A TEXT column's bytes as stored (UTF-8), without a copy; null when the
    // column holds another type.
    const char *utf8(int column, int *size) const;

private:
    void fail();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QString m_error;
};
