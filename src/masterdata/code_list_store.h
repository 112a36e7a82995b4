#pragma once

#include "masterdata/code_list_config.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Adds, renames and deletes the names of one code list. Names and kinds are
// written trimmed; a name is refused on add when it is empty or already there
// (under the same kind); a name with a control character is refused (TextRule). Writes run inside the caller's transaction and throw
// DbError when a statement fails; refusals are return values.
class CodeListStore {
public:
    enum class Refusal { EmptyName, ControlCharacter, Duplicate };

    CodeListStore(const QSqlDatabase &db, const CodeListConfig &config);

    QSqlDatabase database() const { return m_db; }
    const CodeListConfig &config() const { return m_config; }

    // Unless refused, *id is the new row's id.
    std::optional<Refusal> add(const QString &name, const QString &kind = {}, qint64 *id = nullptr) const;
    // A rename is not checked against the other names.
    std::optional<Refusal> rename(qint64 id, const QString &name) const;
    void remove(qint64 id) const;

private:
    QSqlDatabase m_db;
    const CodeListConfig &m_config;
};
