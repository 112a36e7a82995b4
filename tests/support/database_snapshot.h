#pragma once

#include "common/database/database.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every row of every table, to compare a database before and after an
// operation that must write nothing.
inline QString databaseSnapshot(const QSqlDatabase &db)
{
    QString out;
    QStringList tables = db.tables();
    tables.sort();
    for (const QString &table : tables) {
        QSqlQuery q = Database::exec(db, QStringLiteral("select * from %1 order by rowid").arg(table));
        while (q.next()) {
            out += table + ':';
            for (int i = 0; i < q.record().count(); ++i)
                out += q.value(i).toString() + '|';
            out += '\n';
        }
    }
    return out;
}

inline QString databaseSnapshot(const TestDatabase &t)
{
    return databaseSnapshot(t.db());
}
