#include "temporary_table.h"

#include "database.h"

TemporaryTable::TemporaryTable(const QSqlDatabase &db, const QString &prefix) : m_db(db)
{
    static int made = 0;
    m_name = prefix + QString::number(++made);
}

TemporaryTable::~TemporaryTable()
{
    if (!m_db.isOpen())
        return;
    try {
        Database::exec(m_db, QStringLiteral("DROP TABLE IF EXISTS ") + qualified());
    } catch (const DbError &) {
        // It goes with the connection at the latest; nothing the user must know.
    }
}
