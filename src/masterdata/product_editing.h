#pragma once

#include "product_store.h"

// What the product windows' buttons do, each in one transaction over the
// product store: the form's 保存 (adding or modifying) and 批量生成拼音码.
class ProductEditing {
public:
    explicit ProductEditing(QSqlDatabase db) : m_db(db), m_store(db) {}

    const ProductStore &store() const { return m_store; }

    ProductStore::Result add(const ProductStore::Texts &texts) const;
    // The product as `loaded` (read()) showed it, saved as `texts`.
    ProductStore::Result modify(qint64 id, const ProductStore::Texts &texts, const ProductStore::Texts &loaded) const;
    // Every product of `ids` gets the code made from its name, all or none.
    bool makeCodes(const QList<qint64> &ids, Failure *failure) const;

private:
    QSqlDatabase m_db;
    ProductStore m_store;
};
