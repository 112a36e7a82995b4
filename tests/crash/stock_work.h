#pragma once

#include "driver_work.h"

struct RecipeKind;

// The crash driver's stock operations from the stock list, through their
// use cases: a recipe's parts added and removed and its quantity entered,
// assembly and split by recipe, unit conversion, zeroing.
class StockWork : public DriverWork {
public:
    using DriverWork::DriverWork;

    void addPart(const RecipeKind &kind);
    void removePart(const RecipeKind &kind);
    void setQuantity(const RecipeKind &kind);
    void assemble(const RecipeKind &kind);
    void convert();
    void zero();

private:
    // A whole that is still a product and has a recipe of the kind; 0 when there is none.
    qint64 whole(const RecipeKind &kind);
};
