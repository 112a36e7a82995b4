/*
 * Runs each product action as one database transaction over ProductStore: inserts and updates go
 * through UseCase::run, and batch codes through Database::transaction.
 */
#include "product_editing.h"

#include "common/database/database.h"

ProductStore::Result ProductEditing::add(const ProductStore::Texts &texts) const
{
    // insert fills id, which the result then carries.
    return UseCase::run<ProductStore::Refusal>(m_db, [&](qint64 &id) { return m_store.insert(texts, &id); });
}

ProductStore::Result ProductEditing::modify(qint64 id, const ProductStore::Texts &texts,
                                           const ProductStore::Texts &loaded) const
{
    return UseCase::run<ProductStore::Refusal>(m_db, [&](qint64 &written) {
        // Set before the update, so the result carries the modified id.
        written = id;
        return m_store.update(id, texts, loaded);
    });
}

bool ProductEditing::makeCodes(const QList<qint64> &ids, Failure *failure) const
{
    return Database::transaction(m_db, [&] { m_store.makeCodes(ids); }, failure);
}
