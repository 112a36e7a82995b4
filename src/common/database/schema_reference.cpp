/*
 * Builds the two reference shapes by applying the program's schema to a private in-memory SQLite
 * connection, reading its shape, then running the statements that put back the indexes earlier
 * versions made and reading the shape again. MemoryDatabase owns the uniquely named connection, so
 * it is closed and removed whether make() returns or throws.
 */
#include "schema_reference.h"

#include "database.h"

#include <QSqlError>
#include <QUuid>

namespace {

// What earlier versions made instead of today's indexes (upgradeIndexes()
// brings such a shop to today's).
const char *const EarlierIndexes[] = {
    "DROP INDEX cgfx_product", "CREATE INDEX cgfx_product ON cgfx (txm, ppgg, dw)",
    "DROP INDEX xsfx_product", "CREATE INDEX xsfx_product ON xsfx (txm, ppgg, dw)",
    "DROP INDEX rkfx_product", "CREATE INDEX rkfx_product ON rkfx (txm, ppgg, dw)",
    "DROP INDEX cgglc_mark",   "DROP INDEX xsglc_mark",
    "DROP INDEX rkglc_mark",
};

// A connection of its own to a database in memory, gone with it.
class MemoryDatabase {
public:
    // The UUID in the name keeps repeated make() calls from sharing a connection in Qt's
    // connection registry.
    MemoryDatabase() : m_name(QStringLiteral("reference-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QStringLiteral(":memory:"));
    }
    ~MemoryDatabase()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    MemoryDatabase(const MemoryDatabase &) = delete;
    MemoryDatabase &operator=(const MemoryDatabase &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

} // namespace

SchemaReference SchemaReference::make()
{
    // Declared before the local QSqlDatabase handle so that handle is destroyed first;
    // removeDatabase expects no handle to the connection to remain.
    const MemoryDatabase memory;
    SchemaReference out;
    QSqlDatabase db = memory.db();
    if (!db.open())
        throw DbError(QStringLiteral("schema in memory: ") + db.lastError().text());
    Database::applySchema(db);
    out.m_today = SchemaShape::read(db);
    // This has to follow the first read: these statements replace today's indexes, and each DROP
    // comes before the CREATE of the same name.
    for (const char *statement : EarlierIndexes)
        Database::exec(db, QString::fromLatin1(statement));
    out.m_earlier = SchemaShape::read(db);
    return out;
}
