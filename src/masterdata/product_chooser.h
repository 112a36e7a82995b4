#pragma once

#include "picker_frame.h"
#include "product_row.h"

#include <QDialog>
#include <QSqlDatabase>
#include <optional>

class ProductPicker;

// The modal product picker `Fsp3` of the assembly, split and conversion
// dialogs: 选择 returns the current product and closes; 关闭 and Esc return nothing.
class ProductChooser : public QDialog {
    Q_OBJECT
public:
    ProductChooser(const QSqlDatabase &db, const QString &caption, QWidget *owner);

    // Shows the picker modally; the chosen product, or nothing when it was closed.
    static std::optional<ProductRow> choose(const QSqlDatabase &db, const QString &caption, QWidget *owner);

    ProductPicker *picker() const { return m_picker; }
    std::optional<ProductRow> chosenProduct() const { return m_chosen; }

private:
    ProductPicker *m_picker;
    std::optional<ProductRow> m_chosen;
};
