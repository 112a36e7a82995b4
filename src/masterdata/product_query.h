#pragma once

#include "common/lists/query_form_setup.h"

// The product query dialog `Fcxsp1`: category, code and name contain the texts
// typed (an empty text matches every row with a value), and the stock quantity
// is above, at or below zero. It serves the product list and the stock list,
// each running its own statement with the filter it returns.
namespace ProductQuery {
QueryFormSetup form();
}
