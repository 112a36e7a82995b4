#pragma once

#include "common/app_context.h"
#include "product_slot.h"
#include "stock_assembly.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;
class RecipeGrid;

// `Fzu1` 商品组装/打包 and `Fchai1` 商品拆分/拆包: choose the whole, keep its
// recipe of parts, and assemble or split a quantity of it. The kind says
// which; the rules are in StockAssembly.
class RecipeDialog : public QDialog {
    Q_OBJECT
public:
    RecipeDialog(const RecipeKind &kind, const AppContext &context, QWidget *parent);

    // Both pickers (整件 and 零件) use this chooser from now on.
    void setChooser(const ProductSlot::Chooser &chooser);
    ProductSlot *whole() const { return m_whole; }
    ProductSlot *part() const { return m_part; }
    RecipeGrid *grid() const { return m_grid; }
    // True once a 确定组装 / 确定拆分 changed stock.
    bool changedStock() const { return m_changed; }

    void addPart();      // 新增 `SB1`
    void removePart();   // 删除 `SB2`
    void confirm();      // 确定组装 `BitBtn1`

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void wholeChanged();
    void quantityChanged(const QString &text);
    void showRecipe();
    Quantity quantity() const;
    void stop(const QString &message, QWidget *focus);

    StockAssembly m_operations;
    QLineEdit *m_txm1, *m_ppgg1, *m_dw1, *m_kcsl1, *m_quantity;
    QLineEdit *m_txm2, *m_ppgg2, *m_dw2, *m_kcsl2, *m_coefficient;
    ProductSlot *m_whole, *m_part;
    RecipeGrid *m_grid;
    QPushButton *m_confirm;
    qint64 m_shownWhole = 0;   // the whole whose recipe the grid shows
    bool m_changed = false;
};
