#pragma once

#include "list_spec.h"
#include "master_list_config.h"

class ListWindow;

// The master-data list frame as a configuration of the list window: the
// toolbar 导入 新增 修改 删除 查询 打印 导出 关闭, "记录数：" with the rows
// listed, the popup 删除, a double click that modifies, and the record form
// behind 新增 and 修改.
namespace MasterList {

ListSpec spec(const MasterListConfig &config);

// What the list does when its form saved a record: an added one shows
// after the rows read, current, whatever the filter; a changed one is read
// again where it stands; the other lists of the table re-query.
void saved(ListWindow &list, const QString &table, qint64 id, bool added);

} // namespace MasterList
