/*
 * Sets up the product query dialog: three contains-fields over category, code and name, and a
 * stock choice whose first entry adds no condition while the other three compare kcsl with zero.
 */
#include "product_query.h"

namespace ProductQuery {

QueryFormSetup form()
{
    QueryFormSetup setup;
    setup.objectName = QStringLiteral("Fcxsp1");
    setup.fields = {
        QueryField::likeAlways("Edit1", "商品类别", "lb"),
        QueryField::likeAlways("Edit2", "商品编码", "txm"),
        QueryField::likeAlways("Edit3", "商品名称", "ppgg"),
        QueryField::choice("ComboBox1", "库存数量",
                           {{QStringLiteral("全部"), {}, {}},
                            {QStringLiteral("库存＞0"), QStringLiteral("kcsl > 0"), {}},
                            {QStringLiteral("库存＝0"), QStringLiteral("kcsl = 0"), {}},
                            {QStringLiteral("库存＜0"), QStringLiteral("kcsl < 0"), {}}}),
    };
    return setup;
}

} // namespace ProductQuery
