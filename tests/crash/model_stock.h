#pragma once

#include "model_part.h"
#include "model_kinds.h"

// The stock rules on the model's products: posting and its un-approve mirror
// line by line (a product no row has is made "未知" from the line), and the
// changes of assembly, split, conversion and zeroing. The figures come from
// ExpectedStock; this says which row they land on.
class ModelStock : public ModelPart {
public:
    using ModelPart::ModelPart;

    // The oldest product with this code, name and unit (as their columns
    // compare, NOCASE); 0 when none.
    qint64 find(const QString &txm, const QString &ppgg, const QString &dw) const;
    // A new product row with the next id.
    qint64 add(const ProductState &p);

    // Posting of one line by its kind's rule (`direction` 1), or its un-approve (-1).
    void post(ModelKinds::Posting rule, const LineState &line, int direction);
    // The row gains `change` at its unit cost; false when there is no such row.
    bool adjust(qint64 id, Quantity change);

    // The journal's conversion: the source loses the quantity, the target
    // (found as a posting finds its product, or made "未知" at no cost) gains
    // quantity x factor at two decimals.
    bool convert(const QJsonObject &op, QString *problem);
    // The journal's zeroing: no stock and no value, the unit cost stays; a row that is gone is passed over.
    bool zero(const QJsonObject &op, QString *problem);

private:
    // A row made by a stock change: category "未知", the line's product, no prices but `jj`.
    void unknown(const LineState &line, Quantity kcsl, Money kcjg, Money kcje, std::optional<Money> jj = {});
};
