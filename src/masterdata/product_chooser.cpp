/*
 * A modal dialog that wraps a ProductPicker showing the stock-only columns. A choice is stored and
 * accepts the dialog; a close request rejects it. The static choose() runs it through ModalLoop
 * and returns the product only when the dialog was accepted.
 */
#include "product_chooser.h"

#include "common/widgets/modal_loop.h"
#include "product_picker.h"

#include <QBoxLayout>

ProductChooser::ProductChooser(const QSqlDatabase &db, const QString &caption, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Fsp3"));
    setWindowTitle(caption);
    m_picker = new ProductPicker(db, ProductPicker::Columns::StockOnly, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picker);
    resize(860, 500);
    connect(m_picker, &ProductPicker::chosen, this, [this](const ProductRow &product) {
        // Stored before accept() so that chosenProduct() holds it once the loop returns.
        m_chosen = product;
        accept();
    });
    connect(m_picker, &ProductPicker::closeRequested, this, &QDialog::reject);
    m_picker->setFocus();
}

std::optional<ProductRow> ProductChooser::choose(const QSqlDatabase &db, const QString &caption,
                                                 QWidget *owner)
{
    ProductChooser dialog(db, caption, owner);
    // Anything other than acceptance, meaning 关闭 or Esc, gives nothing.
    if (ModalLoop::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenProduct();
}
