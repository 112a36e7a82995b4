#pragma once

#include "model_part.h"

// The product records as the product form, its list and the import write
// them: texts trimmed, numbers typed at two decimals (a number left as the
// form showed it, whole), the stock value worked out from quantity and unit
// cost, a code made from the name; an imported product's figures, its stock
// value among them, as the workbook states them.
class ModelProducts : public ModelPart {
public:
    using ModelPart::ModelPart;

    bool add(const QJsonObject &op, QString *problem);
    bool modify(const QJsonObject &op, QString *problem);
    bool remove(const QJsonObject &op, QString *problem);
    bool makeCodes(const QJsonObject &op, QString *problem);
    bool import(const QJsonObject &op, QString *problem);

private:
    // The product the typed texts make, its stock value from its quantity and
    // unit cost; a number whose text is the one in `shown` is taken whole.
    static ProductState typed(const QJsonObject &texts, const QJsonObject &shown = {});
    // The product as a workbook states it: every figure whole, its stock value too.
    static ProductState stated(const QJsonObject &texts);
    bool taken(const ProductState &p) const;
};
