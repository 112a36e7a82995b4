#pragma once

#include "model_part.h"

// The product records as the product form, its list and the import write
// them: texts trimmed, numbers at two decimals, the stock value worked out
// from quantity and unit cost, a code made from the name.
class ModelProducts : public ModelPart {
public:
    using ModelPart::ModelPart;

    bool add(const QJsonObject &op, QString *problem);
    bool modify(const QJsonObject &op, QString *problem);
    bool remove(const QJsonObject &op, QString *problem);
    bool makeCodes(const QJsonObject &op, QString *problem);
    bool import(const QJsonObject &op, QString *problem);

private:
    // The product the typed texts make, its stock value from its quantity and unit cost.
    static ProductState typed(const QJsonObject &texts);
    bool taken(const ProductState &p) const;
};
