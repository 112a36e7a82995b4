#pragma once

#include "common/failure.h"

#include <QList>
#include <QSqlDatabase>

// 归零 in the stock list: the product rows it shows end with no stock and no
// stock value, each keeping its unit cost, in one transaction. No document
// and no ledger row is written. No widgets.
class StockZeroing {
public:
    explicit StockZeroing(const QSqlDatabase &db) : m_db(db) {}

    // All of these rows, or none of them. A row deleted meanwhile is passed over.
    bool run(const QList<qint64> &productIds, Failure *failure);

private:
    QSqlDatabase m_db;
};
