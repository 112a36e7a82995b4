#pragma once

#include <QSqlDatabase>
#include <QString>

// A temporary table of one connection under a name no other has this run,
// dropped with this object: a list's kept order, a printout's rows. The
// table itself is made by the owner's own statement, as `qualified()`.
class TemporaryTable {
public:
    TemporaryTable(const QSqlDatabase &db, const QString &prefix);
    ~TemporaryTable();
    TemporaryTable(const TemporaryTable &) = delete;
    TemporaryTable &operator=(const TemporaryTable &) = delete;

    // "temp.<name>"
    QString qualified() const { return QStringLiteral("temp.") + m_name; }

private:
    QSqlDatabase m_db;
    QString m_name;
};
