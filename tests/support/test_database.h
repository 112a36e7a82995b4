#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A fresh shop database from the schema, in a temporary folder, open under
// its own connection name for the life of the fixture.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    QSqlDatabase db() const;
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    QString connectionName() const { return m_name; }

    // Runs a statement with bound values; fails the test on error.
    void exec(const QString &sql, const QVariantList &values = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;
    int count(const QString &table) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_name;
};
