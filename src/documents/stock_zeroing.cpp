/*
 * Zeroes the stock quantity and value of every given row inside one Database::transaction; an id
 * that no longer exists does not stop the others.
 */
#include "stock_zeroing.h"

#include "common/database/database.h"
#include "stock_service.h"

bool StockZeroing::run(const QList<qint64> &productIds, Failure *failure)
{
    return Database::transaction(
        m_db,
        [&] {
            StockService stock(m_db);
            for (const qint64 id : productIds)
                stock.zero(id);
        },
        failure);
}
