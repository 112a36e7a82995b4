/*
 * Gives each test a database file created from the schema in m_dir and opened under a connection
 * name made unique with a UUID, so several instances can coexist; the destructor closes that
 * connection. exec and scalar end the program with qFatal on a DbError rather than report a
 * failure.
 */
#include "test_database.h"

#include "common/database/database.h"

#include <QUuid>
#include <QtTest>

TestDatabase::TestDatabase()
{
    m_path = m_dir.filePath(QStringLiteral("JXCData1.db"));
    m_name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    if (!Database::createFromSchema(m_path, &error))
        qFatal("cannot create test database: %s", qPrintable(error));
    if (!Database::open(m_path, m_name, &error))
        qFatal("cannot open test database: %s", qPrintable(error));
}

TestDatabase::~TestDatabase()
{
    Database::close(m_name);
}

QSqlDatabase TestDatabase::db() const
{
    // The connection was opened in the constructor; false keeps this call from opening it again.
    return QSqlDatabase::database(m_name, false);
}

void TestDatabase::exec(const QString &sql, const QVariantList &values) const
{
    try {
        Database::exec(db(), sql, values);
    } catch (const DbError &e) {
        qFatal("statement failed: %s", qPrintable(e.message()));
    }
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantList &values) const
{
    try {
        return Database::scalar(db(), sql, values);
    } catch (const DbError &e) {
        qFatal("statement failed: %s", qPrintable(e.message()));
    }
    return {};
}

int TestDatabase::count(const QString &table) const
{
    return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}
