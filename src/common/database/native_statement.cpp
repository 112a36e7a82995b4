/*
 * Runs one statement through the sqlite3 C API: the constructor prepares the UTF-8 text and binds
 * the values by position, next() steps row by row, and value() and utf8() read the current row. A
 * prepare, bind or step that fails goes through fail(), which keeps SQLite's message and finalizes
 * the statement, so later next() calls return false and columnCount() gives 0. The destructor
 * finalizes whatever statement remains.
 */
#include "native_statement.h"

#include "database.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <sqlite3.h>

namespace {

// As Qt's SQLite driver binds a value.
int bindValue(sqlite3_stmt *statement, int at, const QVariant &value)
{
    // A null variant binds NULL whatever its type, before the switch looks at the type.
    if (value.isNull())
        return sqlite3_bind_null(statement, at);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as `bytes` is gone once this case returns.
        return sqlite3_bind_blob(statement, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    // A bool binds as the integer 0 or 1.
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, at, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, at, value.toDouble());
    // An unsigned int goes in as 64 bits, so 4000000000 keeps its value rather than turning
    // negative as an int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, at, value.toLongLong());
    // Every other type binds as UTF-16 text, dates and times with their milliseconds.
    default: {
        QString text;
        if (value.typeId() == QMetaType::QDateTime)
            text = value.toDateTime().toString(Qt::ISODateWithMs);
        else if (value.typeId() == QMetaType::QTime)
            text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        else
            text = value.toString();
        // The length is in bytes, not characters: "ab" passes 4.
        return sqlite3_bind_text16(statement, at, text.utf16(), int(text.size() * sizeof(char16_t)),
                                   SQLITE_TRANSIENT);
    }
    }
}

} // namespace

NativeStatement::NativeStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
    : m_db(Database::nativeHandle(db))
{
    if (!m_db) {
        m_error = QStringLiteral("the database is not open");
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK) {
        fail();
        return;
    }
    // SQLite numbers its parameters from 1, hence i + 1.
    for (int i = 0; i < values.size(); ++i) {
        if (bindValue(m_statement, i + 1, values.at(i)) != SQLITE_OK) {
            fail();
            return;
        }
    }
}

NativeStatement::~NativeStatement()
{
    // Finalizing a null statement, left after a failure, does nothing.
    sqlite3_finalize(m_statement);
}

void NativeStatement::fail()
{
    // The driver's own words (a prepare that failed leaves no statement to
    // ask), for the log and the Chinese message.
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    // Once this pointer is null, next() returns false and the destructor's finalize does nothing.
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

bool NativeStatement::next()
{
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end and leaves error() empty, which is how a caller tells the end
    // from a failure.
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

int NativeStatement::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QString NativeStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QVariant NativeStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_NULL:
        return QVariant();
    default:
        // The default case is TEXT, read as UTF-16; the byte count is halved into QChars.
        return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(m_statement, column)),
                       sqlite3_column_bytes16(m_statement, column) / int(sizeof(QChar)));
    }
}

const char *NativeStatement::utf8(int column, int *size) const
{
    // On null the size is left untouched.
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return nullptr;
    // The pointer stays valid only until the next step or the statement is finalized.
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    *size = sqlite3_column_bytes(m_statement, column);
    return text;
}
