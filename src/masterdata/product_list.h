#pragma once

#include "common/master_list_config.h"
#include "common/master_list_frame.h"

class CategoryTree;

// The product list `Fsp1`: the category tree beside the master-data list
// frame, the product form for 新增 and 修改, and the batch command that makes
// the codes of the listed products from their names.
class ProductList : public MasterListFrame {
    Q_OBJECT
public:
    static MasterListConfig config();

    explicit ProductList(QSqlDatabase db, QWidget *parent = nullptr);

    CategoryTree *categoryTree() const { return m_tree; }
    QSize sizeHint() const override { return {960, 520}; }

public slots:
    void showCategory(const QString &category);
    // "批量生成拼音码": every listed product gets the code made from its name.
    void makeCodes();

protected:
    QDialog *recordForm(qint64 id) override;

private:
    CategoryTree *m_tree;
};
