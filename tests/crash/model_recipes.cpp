/*
 * Applies the journal's recipe operations to the model shop. Rows are added to, removed from or
 * given a new working quantity in one of two lists in m_shop.recipes, and assembly or split moves
 * stock through ModelStock. setWorking is shared by quantity entry and assembly, so both leave the
 * same working quantities on a whole's rows.
 */
#include "model_recipes.h"

#include "expected_stock.h"
#include "journal_values.h"
#include "model_stock.h"

using namespace JournalValues;

QList<RecipeRow> &ModelRecipes::recipe(const QJsonObject &op)
{
    // Any recipe name other than table 0 selects list 1, the list that assemble uses when assembly
    // is false.
    return m_shop.recipes[text(op, "recipe") == ExpectedShop::recipeTable(0) ? 0 : 1];
}

void ModelRecipes::setWorking(QList<RecipeRow> &rows, qint64 whole, Quantity quantity)
{
    for (RecipeRow &r : rows)
        if (r.whole == whole)
            r.sl = ExpectedStock::times(r.xs, quantity);
}

bool ModelRecipes::addPart(const QJsonObject &op, QString *)
{
    const Money xs = number(op, "xs");
    // The working quantity starts at coefficient times the entered quantity: for example, xs 3 and
    // qty 2 give 6.
    recipe(op) << RecipeRow{id(op, "whole"), id(op, "part"), xs, ExpectedStock::times(xs, number(op, "qty"))};
    return true;
}

bool ModelRecipes::removePart(const QJsonObject &op, QString *problem)
{
    const QJsonObject o = object(op, "row");
    // removeOne compares all four fields, so a row whose working quantity changed after the
    // journal recorded it is not found, and the op fails.
    if (!recipe(op).removeOne(RecipeRow{id(o, "whole"), id(o, "part"), number(o, "xs"), number(o, "sl")}))
        return fail(problem, QStringLiteral("no recipe row of %1 to delete").arg(id(o, "whole")));
    return true;
}

bool ModelRecipes::setQuantity(const QJsonObject &op, QString *)
{
    setWorking(recipe(op), id(op, "whole"), number(op, "qty"));
    return true;
}

bool ModelRecipes::assemble(const QJsonObject &op, bool assembly, QString *problem)
{
    QList<RecipeRow> &rows = m_shop.recipes[assembly ? 0 : 1];
    const qint64 whole = id(op, "whole");
    const Quantity quantity = number(op, "qty");
    QList<RecipeRow> parts;
    for (const RecipeRow &r : std::as_const(rows))
        if (r.whole == whole)
            parts << r;
    ModelStock stock(m_shop);
    // The whole moves first. When the whole has no recipe rows or no product, no part is touched.
    if (parts.isEmpty() || !stock.adjust(whole, assembly ? quantity : -quantity))
        return fail(problem, QStringLiteral("no recipe or no whole %1").arg(whole));
    // Working quantities are reset before the part loop, so each part moves by its coefficient
    // times this quantity rather than by an earlier one.
    setWorking(rows, whole, quantity);
    // A part whose product is gone changes nothing.
    for (const RecipeRow &r : std::as_const(rows))
        if (r.whole == whole)
            stock.adjust(r.part, assembly ? -r.sl : r.sl);
    return true;
}
