#pragma once

#include "common/app_context.h"
#include "product_slot.h"
#include "unit_conversion.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// `Fxgkcfx2` 同一商品不同单位换算: moves stock from the product the stock
// list has current (当前商品) to the same product in another unit (换算商品).
// The rule is in UnitConversion.
class ConversionDialog : public QDialog {
    Q_OBJECT
public:
    ConversionDialog(const AppContext &context, const ProductRow &source, QWidget *parent);

    void setChooser(const ProductSlot::Chooser &chooser) { m_target->setChooser(chooser); }
    ProductSlot *target() const { return m_target; }
    QLineEdit *field(int n) const { return m_edits.value(n - 1); }   // Edit1 .. Edit10

    void convert();   // 确定换算 `BitBtn1`

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void recompute();
    void stop(const QString &message, QWidget *focus);

    UnitConversion m_conversion;
    ProductRow m_source;
    QList<QLineEdit *> m_edits;
    ProductSlot *m_target;
    QPushButton *m_convert;
};
