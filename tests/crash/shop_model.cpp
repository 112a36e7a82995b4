/*
 * Replays the driver's journal against an in-memory ExpectedShop rather than against the database
 * under test. read seeds that shop from the pristine generated database, and apply then takes
 * committed operations one at a time, in journal order. apply looks up the operation's "do" text
 * in a fixed table and hands the whole JSON object to the matching member of one of the model's
 * parts (documents, settlement, income, products, recipes, stock, emptying). Each part is made
 * afresh around the one shared ExpectedShop for every call.
 */
#include "shop_model.h"

#include "journal_values.h"
#include "model_documents.h"
#include "model_emptying.h"
#include "model_income.h"
#include "model_products.h"
#include "model_recipes.h"
#include "model_settlement.h"
#include "model_stock.h"

#include <QHash>
#include <functional>

namespace {

using Rule = std::function<bool(ExpectedShop &, const QJsonObject &, QString *)>;

// One journal entry applied by a member of one of the model's parts.
template <typename Part>
Rule by(bool (Part::*apply)(const QJsonObject &, QString *))
{
    // A temporary Part is made from the shop for each call, so nothing held inside a Part object
    // carries over from one operation to the next.
    return [apply](ExpectedShop &s, const QJsonObject &o, QString *p) { return (Part(s).*apply)(o, p); };
}

// Four journal names share ModelDocuments::save: approve chooses approving over holding, resumed
// marks the Pending variants; for example "holdPending" is save(false, true).
Rule save(bool approve, bool resumed)
{
    return [=](ExpectedShop &s, const QJsonObject &o, QString *p) { return ModelDocuments(s).save(o, approve, resumed, p); };
}

// true serves the journal's "assemble" and false its "split", which StockWork writes according to
// RecipeKind::wholeRises.
Rule assemble(bool assembly)
{
    return [=](ExpectedShop &s, const QJsonObject &o, QString *p) { return ModelRecipes(s).assemble(o, assembly, p); };
}

} // namespace

ShopModel ShopModel::read(const QSqlDatabase &pristine)
{
    ShopModel m;
    // The model starts from the shop as generated, before any operation ran.
    m.m_shop = ExpectedShop::read(pristine);
    return m;
}

bool ShopModel::apply(const QJsonObject &op, QString *problem)
{
    // Built once, on the first call; the keys must equal the "do" strings the driver journals, or
    // apply reports the operation as unknown.
    static const QHash<QString, Rule> rules{
        {"discard", by(&ModelDocuments::discardLeftovers)},
        {"addLine", by(&ModelDocuments::addLine)},
        {"updateLine", by(&ModelDocuments::updateLine)},
        {"deleteLine", by(&ModelDocuments::deleteLine)},
        {"abandon", by(&ModelDocuments::abandon)},
        {"approve", save(true, false)},
        {"hold", save(false, false)},
        {"approvePending", save(true, true)},
        {"holdPending", save(false, true)},
        {"unapprove", by(&ModelDocuments::unapprove)},
        {"delete", by(&ModelDocuments::remove)},
        {"settle", by(&ModelSettlement::settle)},
        {"unsettle", by(&ModelSettlement::unsettle)},
        {"modifySettlement", by(&ModelSettlement::modify)},
        {"removeSettlement", by(&ModelSettlement::remove)},
        {"addIncome", by(&ModelIncome::add)},
        {"modifyIncome", by(&ModelIncome::modify)},
        {"removeIncome", by(&ModelIncome::remove)},
        {"addProduct", by(&ModelProducts::add)},
        {"modifyProduct", by(&ModelProducts::modify)},
        {"deleteProduct", by(&ModelProducts::remove)},
        {"makeCodes", by(&ModelProducts::makeCodes)},
        {"import", by(&ModelProducts::import)},
        {"addPart", by(&ModelRecipes::addPart)},
        {"removePart", by(&ModelRecipes::removePart)},
        {"setQuantity", by(&ModelRecipes::setQuantity)},
        {"assemble", assemble(true)},
        {"split", assemble(false)},
        {"convert", by(&ModelStock::convert)},
        {"zero", by(&ModelStock::zero)},
        {"empty", by(&ModelEmptying::empty)},
    };
    const QString what = JournalValues::text(op, "do");
    const auto rule = rules.constFind(what);
    // An unmatched name is reported, not skipped, so the check fails on a journal the model cannot
    // follow.
    if (rule == rules.cend())
        return JournalValues::fail(problem, QStringLiteral("unknown operation %1").arg(what));
    // The rule's result and its problem text pass through unchanged.
    return (*rule)(m_shop, op, problem);
}
