#pragma once

#include "masterdata/code_list_config.h"

#include <QSqlDatabase>
#include <QString>

// Adds, renames and deletes the names of one code list. Names and kinds are
// written trimmed; a name is refused on add when it is empty or already there
// (under the same kind). Throws DbError when the database fails.
class CodeListStore {
public:
    enum class Result { Saved, EmptyName, Duplicate };

    CodeListStore(const QSqlDatabase &db, const CodeListConfig &config);

    // The list's rows in the order they were added: id, [kind,] name.
    QString listStatement() const;

    // On Saved, *id is the new row's id.
    Result add(const QString &name, const QString &kind = {}, qint64 *id = nullptr);
    // A rename is not checked against the other names.
    Result rename(qint64 id, const QString &name);
    void remove(qint64 id);

private:
    QSqlDatabase m_db;
    const CodeListConfig &m_config;
};
