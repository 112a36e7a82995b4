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

// What the list does when its form saved a record: an added one stays in
// view whatever the filter and becomes current; every list of the table re-queries.
void saved(ListWindow &list, const QString &table, qint64 id, bool added);

} // namespace MasterList
