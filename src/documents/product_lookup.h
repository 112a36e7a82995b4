#pragma once

#include "masterdata/product_row.h"

#include <QSqlDatabase>
#include <optional>

// The product a typed code names. A code shared by two rows (one product kept
// in two units) names none: the user must choose in the picker.
class ProductLookup {
public:
    static std::optional<ProductRow> byCode(const QSqlDatabase &db, const QString &code);
};
