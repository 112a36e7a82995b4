#include "masterdata/code_list_store.h"

#include "common/database.h"

#include <QSqlQuery>

// Table and column names come from the fixed configurations, never from the
// user; every value is bound.

CodeListStore::CodeListStore(const QSqlDatabase &db, const CodeListConfig &config)
    : m_db(db), m_config(config)
{
}

QString CodeListStore::listStatement() const
{
    const QString columns = m_config.hasKind()
        ? QStringLiteral("id, %1, %2").arg(m_config.kindColumn, m_config.nameColumn)
        : QStringLiteral("id, %1").arg(m_config.nameColumn);
    return QStringLiteral("select %1 from %2 order by id").arg(columns, m_config.table);
}

CodeListStore::Result CodeListStore::add(const QString &name, const QString &kind, qint64 *id)
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return Result::EmptyName;
    const QString trimmedKind = kind.trimmed();
    QString where = QStringLiteral("%1=?").arg(m_config.nameColumn);
    QVariantList values{trimmedName};
    QString insert = QStringLiteral("insert into %1 (%2) values (?)").arg(m_config.table, m_config.nameColumn);
    if (m_config.hasKind()) {
        where = QStringLiteral("%1=? and %2=?").arg(m_config.kindColumn, m_config.nameColumn);
        values = {trimmedKind, trimmedName};
        insert = QStringLiteral("insert into %1 (%2, %3) values (?, ?)")
                     .arg(m_config.table, m_config.kindColumn, m_config.nameColumn);
    }
    Result result = Result::Saved;
    Failure failure;
    const bool ok = Database::transaction(m_db, [&] {
        if (Database::exists(m_db, QStringLiteral("select 1 from %1 where %2").arg(m_config.table, where), values)) {
            result = Result::Duplicate;
            return;
        }
        const QSqlQuery q = Database::exec(m_db, insert, values);
        if (id)
            *id = q.lastInsertId().toLongLong();
    }, &failure);
    // The caller translates the driver's words once, into the message that fits them.
    if (!ok)
        throw DbError(failure.detail);
    return result;
}

CodeListStore::Result CodeListStore::rename(qint64 id, const QString &name)
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return Result::EmptyName;
    Database::exec(m_db, QStringLiteral("update %1 set %2=? where id=?").arg(m_config.table, m_config.nameColumn),
                   {trimmedName, id});
    return Result::Saved;
}

void CodeListStore::remove(qint64 id)
{
    Database::exec(m_db, QStringLiteral("delete from %1 where id=?").arg(m_config.table), {id});
}
