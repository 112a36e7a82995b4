#pragma once

#include "common/app_context.h"
#include "common/lists/list_spec.h"

class ListWindow;
class QWidget;

// The three document lists: purchase `Fcggl1` ("采购单据"), sales `Fxsgl1`
// ("销售单据", wholesale and retail together) and movement `Frkgl1`
// ("库存异动单据"). Each opens on the pending documents in number order with
// their totals, and carries 反审, 查单, 删除, 查询, 打印, 导出 and 关闭.
namespace DocumentLists {

// The window host's names of the three lists.
inline const QString PurchaseWindow = QStringLiteral("TFcggl1");
inline const QString SalesWindow = QStringLiteral("TFxsgl1");
inline const QString MovementWindow = QStringLiteral("TFrkgl1");

ListSpec purchases();
ListSpec sales();
ListSpec movements();

ListWindow *create(const ListSpec &spec, const AppContext &context, QWidget *parent = nullptr);

} // namespace DocumentLists
