#pragma once

#include "product_row.h"

class QWidget;

// A document entry form as the product picker sees it: the picker shows the
// document's price column, and each choice appends one line to this document
// (quantity 1 at that price) and re-sums this document's totals.
class ProductLineTarget {
public:
    // Which price of the product a line of this document takes.
    enum class PriceColumn { Purchase /* jj */, Wholesale /* xjpf */, Retail /* xjls */, StockCost /* kcjg */ };

    virtual ~ProductLineTarget() = default;
    virtual PriceColumn priceColumn() const = 0;
    virtual void appendChosenProduct(const ProductRow &product) = 0;
    // The document's window; the picker closes with it.
    virtual QWidget *targetWindow() const = 0;

    // The price a line of a document with this price column takes.
    static Money priceOf(const ProductRow &product, PriceColumn column)
    {
        switch (column) {
        case PriceColumn::Purchase: return product.jj;
        case PriceColumn::Wholesale: return product.xjpf;
        case PriceColumn::Retail: return product.xjls;
        case PriceColumn::StockCost: return product.kcjg;
        }
        return Money();
    }
};
