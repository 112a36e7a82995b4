/*
 * Wraps each store call in one transaction: add and rename through UseCase::run, which carries the
 * written id, and remove through Database::transaction, which fills `failure`.
 */
#include "masterdata/code_list_editing.h"

CodeListEditing::Result CodeListEditing::add(const QString &name, const QString &kind) const
{
    return UseCase::run<CodeListStore::Refusal>(m_store.database(),
                                                [&](qint64 &id) { return m_store.add(name, kind, &id); });
}

CodeListEditing::Result CodeListEditing::rename(qint64 id, const QString &name) const
{
    return UseCase::run<CodeListStore::Refusal>(m_store.database(), [&](qint64 &written) {
        // The row keeps its id, so the result reports the id given.
        written = id;
        return m_store.rename(id, name);
    });
}

bool CodeListEditing::remove(qint64 id, Failure *failure) const
{
    return Database::transaction(m_store.database(), [&] { m_store.remove(id); }, failure);
}
