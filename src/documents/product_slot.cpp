/*
 * Ties a code field to a product: each edit of the code looks the product up, the chooser writes
 * code and product together, and show() fills name, unit and the optional stock and emits changed
 * for every outcome, none included.
 */
#include "product_slot.h"

#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "masterdata/product_chooser.h"
#include "product_lookup.h"

#include <QLineEdit>

ProductSlot::ProductSlot(const QSqlDatabase &db, const Fields &fields, const QString &pickerCaption, QWidget *owner)
    : QObject(owner), m_db(db), m_fields(fields), m_caption(pickerCaption), m_owner(owner),
      m_chooser(defaultChooser(db))
{
    connect(m_fields.code, &QLineEdit::textChanged, this, &ProductSlot::lookUp);
    // Starts with no product, so the fields are empty and the stock reads 0.
    show(std::nullopt);
}

ProductSlot::Chooser ProductSlot::defaultChooser(const QSqlDatabase &db)
{
    return [db](const QString &caption, QWidget *owner) { return ProductChooser::choose(db, caption, owner); };
}

void ProductSlot::choose()
{
    const std::optional<ProductRow> chosen = m_chooser(m_caption, m_owner);
    if (!chosen)
        return;
    // m_filling keeps the code's textChanged from running lookUp, which would replace the chosen
    // row with what the code finds, none for a code two rows share.
    m_filling = true;
    m_fields.code->setText(chosen->txm);
    m_filling = false;
    show(chosen);
}

void ProductSlot::clear()
{
    // An already empty code raises no textChanged, so the product is dropped here directly.
    if (m_fields.code->text().isEmpty())
        show(std::nullopt);
    else
        m_fields.code->clear();   // the look-up of the empty code finds nothing
}

void ProductSlot::lookUp(const QString &code)
{
    if (m_filling)
        return;
    std::optional<ProductRow> found;
    if (!code.isEmpty()) {
        try {
            found = ProductLookup::byCode(m_db, code);
        } catch (const DbError &e) {
            // A failed look-up is reported and then shows no product.
            Dialogs::instance().failure(m_owner, Failure::fromDbError(e));
        }
    }
    show(found);
}

void ProductSlot::show(const std::optional<ProductRow> &product)
{
    m_product = product;
    m_fields.name->setText(product ? product->ppgg : QString());
    m_fields.unit->setText(product ? product->dw : QString());
    if (m_fields.stock)
        m_fields.stock->setText(product ? product->kcsl.toShortString() : QStringLiteral("0"));
    emit changed();
}
