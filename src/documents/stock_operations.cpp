/*
 * Gates the stock list's recipe and conversion dialogs on the session's permission to see stock
 * prices. When permitted, each runs its dialog modally through ModalLoop and reports whether stock
 * changed.
 */
#include "stock_operations.h"

#include "common/widgets/dialogs.h"
#include "common/widgets/modal_loop.h"
#include "conversion_dialog.h"
#include "recipe_dialog.h"

namespace StockOperations {

bool openRecipe(const RecipeKind &kind, const AppContext &context, QWidget *parent)
{
    // The permission check comes before any dialog is built, so a refused operator sees only the
    // kind's own warning and the caller gets false.
    if (!context.session.mayShowStockPrices()) {
        Dialogs::instance().warning(parent, kind.pricesHiddenMessage);
        return false;
    }
    RecipeDialog dialog(kind, context, parent);
    ModalLoop::exec(dialog);
    // The result is read from the dialog after the modal loop returns, not from the loop's return
    // code.
    return dialog.changedStock();
}

bool convert(const AppContext &context, QWidget *parent, qint64 productId)
{
    if (!context.session.mayShowStockPrices()) {
        Dialogs::instance().warning(parent, ConvertPricesHiddenMessage);
        return false;
    }
    Failure failure;
    const std::optional<ProductRow> source = UnitConversion(context.db).product(productId, &failure);
    if (!source) {
        // An empty failure means the read succeeded but found no row, so the operator is asked to
        // query first; otherwise the read error itself is shown.
        if (failure.isEmpty())
            Dialogs::instance().warning(parent, NothingToConvertMessage);
        else
            Dialogs::instance().failure(parent, failure);
        return false;
    }
    ConversionDialog dialog(context, *source, parent);
    // Only an accepted dialog counts as a change of stock.
    return ModalLoop::exec(dialog) == QDialog::Accepted;
}

} // namespace StockOperations
