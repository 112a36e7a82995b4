#pragma once

#include "common/lists/list_spec.h"
#include "common/lists/master_list_config.h"

class CategoryTree;
class ListWindow;
struct AppContext;
class QWidget;

// The product list `Fsp1`: the master-data list of `sp` with the category
// tree beside its grid, the product form for 新增 and 修改, and the popup
// command that makes the codes of the listed products from their names.
namespace ProductList {

MasterListConfig config();
ListSpec spec();
ListWindow *create(const AppContext &context, QWidget *parent = nullptr);

// The category tree beside a list of products (this list, the stock list):
// a click shows the products of that category.
QWidget *categorySide(ListWindow &list);
CategoryTree *categoryTree(const ListWindow &list);
// The products of one category; every product for an empty one.
void showCategory(ListWindow &list, const QString &category);
// "批量生成拼音码": every listed product gets the code made from its name.
void makeCodes(ListWindow &list);

} // namespace ProductList
