/*
 * Shows a single-column tree with one root for all categories and one child for each row of table
 * lb, in id order. Clicking a child emits its name; clicking the root emits an empty string.
 */
#include "category_tree.h"

#include "common/database/database.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QStyle>

CategoryTree::CategoryTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setAccessibleName(QStringLiteral("类别"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // Only child items have a parent, so the root maps to an empty category.
        emit categoryClicked(item->parent() ? item->text(0) : QString());
    });
}

void CategoryTree::reload(const QSqlDatabase &db)
{
    // Clearing first means repeated reloads rebuild one root instead of adding another.
    clear();
    auto *root = new QTreeWidgetItem(this, {AllCategories});
    root->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
    const QIcon categoryIcon = style()->standardIcon(QStyle::SP_DirIcon);
    try {
        QSqlQuery q = Database::exec(db, QStringLiteral("select lb from lb order by id"));
        while (q.next()) {
            auto *node = new QTreeWidgetItem(root, {q.value(0).toString()});
            node->setIcon(0, categoryIcon);
        }
    } catch (const DbError &e) {
        // A read error is logged and the tree keeps the root alone; no exception reaches the
        // caller.
        AppLog::write(QStringLiteral("categories not read: ") + e.message());
    }
    root->setExpanded(true);
}

QStringList CategoryTree::categories() const
{
    QStringList names;
    // Names come from the root's children, so the list is empty before the first reload.
    if (QTreeWidgetItem *root = topLevelItem(0)) {
        for (int i = 0; i < root->childCount(); ++i)
            names << root->child(i)->text(0);
    }
    return names;
}
