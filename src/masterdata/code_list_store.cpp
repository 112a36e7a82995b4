/*
 * Builds SQL from the config's table and column names, with every value bound. Both add and rename
 * trim the name and refuse it when empty or holding a control character. Add also looks for an
 * existing row before inserting.
 */
#include "masterdata/code_list_store.h"

#include "common/text_rule.h"

#include "common/database/database.h"

#include <QSqlQuery>

// Table and column names come from the fixed configurations, never from the
// user; every value is bound.

CodeListStore::CodeListStore(const QSqlDatabase &db, const CodeListConfig &config)
    : m_db(db), m_config(config)
{
}

std::optional<CodeListStore::Refusal> CodeListStore::add(const QString &name, const QString &kind, qint64 *id) const
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return Refusal::EmptyName;
    if (TextRule::hasControlCharacter(trimmedName))
        return Refusal::ControlCharacter;
    const QString trimmedKind = kind.trimmed();
    // These defaults serve a list without a kind; a list with one replaces them so the duplicate
    // check is per kind. For the items list, 收入/房租 and 支出/房租 can both exist.
    QString where = QStringLiteral("%1=?").arg(m_config.nameColumn);
    QVariantList values{trimmedName};
    QString insert = QStringLiteral("insert into %1 (%2) values (?)").arg(m_config.table, m_config.nameColumn);
    if (m_config.hasKind()) {
        where = QStringLiteral("%1=? and %2=?").arg(m_config.kindColumn, m_config.nameColumn);
        values = {trimmedKind, trimmedName};
        insert = QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                     .arg(m_config.table, m_config.kindColumn, m_config.nameColumn);
    }
    // The same bound values serve both the existence check and the insert, in the same order.
    if (Database::exists(m_db, QStringLiteral("select 1 from %1 where %2").arg(m_config.table, where), values))
        return Refusal::Duplicate;
    const QSqlQuery q = Database::exec(m_db, insert, values);
    // `id` is optional; a null pointer skips reading the new row's id.
    if (id)
        *id = q.lastInsertId().toLongLong();
    return std::nullopt;
}

std::optional<CodeListStore::Refusal> CodeListStore::rename(qint64 id, const QString &name) const
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return Refusal::EmptyName;
    if (TextRule::hasControlCharacter(trimmedName))
        return Refusal::ControlCharacter;
    // An id with no row updates nothing and still returns no refusal.
    Database::exec(m_db, QStringLiteral("update %1 set %2=? where id=?").arg(m_config.table, m_config.nameColumn),
                   {trimmedName, id});
    return std::nullopt;
}

void CodeListStore::remove(qint64 id) const
{
    Database::exec(m_db, QStringLiteral("delete from %1 where id=?").arg(m_config.table), {id});
}
