#include "chinese_order.h"

QString ChineseOrder::sortKey(const QString &column)
{
    // Character-code order until the pinyin key is registered on connections.
    return column;
}
