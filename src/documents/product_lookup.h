#pragma once

#include "masterdata/product_line_target.h"
#include "masterdata/product_row.h"

#include <QSqlDatabase>
#include <optional>

// The product a typed code names. A code shared by two rows (one product kept
// in two units) names none: the user must choose in the picker.
class ProductLookup {
public:
    static std::optional<ProductRow> byCode(const QSqlDatabase &db, const QString &code);
    // The price a document line of this kind takes from the product.
    static Money price(const ProductRow &product, ProductLineTarget::PriceColumn column);
};
