#include "product_query.h"

namespace ProductQuery {

QueryFormSetup form()
{
    const auto text = [](const char *name, const char *label, const char *column) {
        QueryField f = QueryField::make(name, label, column, QueryField::Kind::ContainsAlways);
        // As in the product picker's search.
        f.wildcards = true;
        return f;
    };
    QueryField stock;
    stock.objectName = QStringLiteral("ComboBox1");
    stock.label = QStringLiteral("库存数量");
    stock.column = QStringLiteral("kcsl");
    stock.kind = QueryField::Kind::Choice;
    stock.choices = {{QStringLiteral("全部"), {}, {}},
                     {QStringLiteral("库存＞0"), QStringLiteral("kcsl > 0"), {}},
                     {QStringLiteral("库存＝0"), QStringLiteral("kcsl = 0"), {}},
                     {QStringLiteral("库存＜0"), QStringLiteral("kcsl < 0"), {}}};

    QueryFormSetup setup;
    setup.objectName = QStringLiteral("Fcxsp1");
    setup.fields = {text("Edit1", "商品类别", "lb"), text("Edit2", "商品编码", "txm"),
                   text("Edit3", "商品名称", "ppgg"), stock};
    return setup;
}

} // namespace ProductQuery
