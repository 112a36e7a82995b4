#pragma once

#include "common/lists/list_window.h"
#include "masterdata/product_list.h"
#include "masterdata/category_tree.h"

#include <QtTest>

// A user's click on a category in the tree beside a product or stock list.
inline void clickCategory(ListWindow &list, const QString &category)
{
    QTreeWidget *tree = ProductList::categoryTree(list);
    QTreeWidgetItem *item = tree->findItems(category, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    QVERIFY(item);
    tree->setCurrentItem(item);
    emit tree->itemClicked(item, 0);
}
