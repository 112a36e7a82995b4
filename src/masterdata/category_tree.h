#pragma once

#include <QSqlDatabase>
#include <QTreeWidget>

// The category tree of the product windows: a root "全部类别" and one node per
// category row, in entry order. A click on a node tells which category the
// list should show.
class CategoryTree : public QTreeWidget {
    Q_OBJECT
public:
    static inline const QString AllCategories = QStringLiteral("全部类别");

    explicit CategoryTree(QWidget *parent = nullptr);

    // Rebuilds the nodes from the category table.
    void reload(const QSqlDatabase &db);
    QStringList categories() const;

signals:
    // `category` is empty for the root: every category.
    void categoryClicked(const QString &category);
};
