/*
 * Makes the crash driver's stock operations from whatever the shop's database holds at the moment.
 * Each method queries the current rows and picks its arguments at random. It then passes two
 * things to run: a JSON object naming the operation and its arguments, which ShopModel's rules
 * later read, and a lambda that performs the operation through the program's use case
 * (StockAssembly, UnitConversion or StockZeroing) and turns the result into an outcome. A method
 * returns without recording anything when the shop lacks what the operation needs, such as
 * products, a recipe or a two-unit pair.
 */
#include "stock_work.h"

#include "common/database/stored_figure.h"
#include "documents/recipe_kind.h"
#include "documents/stock_assembly.h"
#include "documents/stock_zeroing.h"
#include "documents/unit_conversion.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The stock operations' outcomes: Done, Failed, or a refusal of their own.
template <typename Outcome>
QString outcomeOf(Outcome outcome, const Failure &failure, QString *why)
{
    // Done gives "done" and leaves why alone. Any other outcome copies the failure message into
    // *why and gives "failed" for Failed and "refused" for every other value, so why must be valid
    // whenever the operation is not done.
    if (outcome == Outcome::Done)
        return QStringLiteral("done");
    *why = failure.message;
    return outcome == Outcome::Failed ? QStringLiteral("failed") : QStringLiteral("refused");
}

} // namespace

qint64 StockWork::whole(const RecipeKind &kind)
{
    // Only wholes that still exist in sp are chosen. distinct and order by give the list a fixed
    // order before a row is picked from it.
    const QList<QVariantList> wholes = m_c.rows(
        QStringLiteral("select distinct spid1 from %1 where spid1 in (select id from sp) order by spid1").arg(kind.recipeTable));
    // 0 stands for "no recipe of this kind"; the callers skip the operation on 0.
    return wholes.isEmpty() ? 0 : m_c.pick(wholes)[0].toLongLong();
}

void StockWork::addPart(const RecipeKind &kind)
{
    const QList<QVariantList> ids = m_c.rows(QStringLiteral("select id from sp order by id"));
    if (ids.size() < 2)
        return;
    // Mostly a recipe that is there; now and then a new whole.
    qint64 wholeId = whole(kind);
    // When there is no whole, or when oneIn(4) holds, any product becomes the whole, which can
    // start a new recipe.
    if (!wholeId || m_c.oneIn(4))
        wholeId = m_c.pick(ids)[0].toLongLong();
    qint64 part = m_c.pick(ids)[0].toLongLong();
    // A product cannot be its own part; this pick records nothing.
    if (part == wholeId)
        return;
    // xs is a positive multiple of Money::fromRaw(5000) and the quantity a small whole number.
    // Both are journaled as short strings, the same text the model reads back.
    const Money xs = Money::fromRaw(5000 * (1 + m_c.below(8)));
    const Quantity quantity = Quantity::fromInt(1 + m_c.below(3));
    m_c.run(QJsonObject{{"do", "addPart"},
                        {"recipe", kind.recipeTable},
                        {"whole", wholeId},
                        {"part", part},
                        {"xs", xs.toShortString()},
                        {"qty", quantity.toShortString()}},
            [&](QString *why) {
                Failure failure;
                return DriverContext::outcome(StockAssembly(m_c.db(), kind).addPart(wholeId, part, xs, quantity, &failure),
                                              failure, why);
            });
}

void StockWork::removePart(const RecipeKind &kind)
{
    const QList<QVariantList> rows =
        m_c.rows(QStringLiteral("select rowid, spid1, spid2, xs, sl from %1 order by rowid").arg(kind.recipeTable));
    // A few rows always stay to assemble by.
    if (rows.size() < 4)
        return;
    const QVariantList &row = m_c.pick(rows);
    // The journal names the row by its values, while the use case is given the whole's id and the
    // rowid.
    const QJsonObject named{{"whole", row[1].toLongLong()},
                            {"part", row[2].toLongLong()},
                            {"xs", StoredFigure::tryRead(row[3]).value().toShortString()},
                            {"sl", StoredFigure::tryRead(row[4]).value().toShortString()}};
    m_c.run(QJsonObject{{"do", "removePart"}, {"recipe", kind.recipeTable}, {"row", named}}, [&](QString *why) {
        Failure failure;
        return DriverContext::outcome(
            StockAssembly(m_c.db(), kind).removePart(row[1].toLongLong(), row[0].toLongLong(), &failure), failure, why);
    });
}

void StockWork::setQuantity(const RecipeKind &kind)
{
    const qint64 wholeId = whole(kind);
    if (!wholeId)
        return;
    // The quantity is 1 plus below(5), always at least 1.
    const Quantity quantity = Quantity::fromInt(1 + m_c.below(5));
    m_c.run(QJsonObject{{"do", "setQuantity"}, {"recipe", kind.recipeTable}, {"whole", wholeId},
                        {"qty", quantity.toShortString()}},
            [&](QString *why) {
                Failure failure;
                return DriverContext::outcome(StockAssembly(m_c.db(), kind).setQuantity(wholeId, quantity, &failure),
                                              failure, why);
            });
}

void StockWork::assemble(const RecipeKind &kind)
{
    const qint64 wholeId = whole(kind);
    if (!wholeId)
        return;
    const Quantity quantity = Quantity::fromInt(1 + m_c.below(3));
    // The journal name follows kind.wholeRises, and no recipe field is written; ShopModel maps
    // "assemble" and "split" to the two recipe kinds.
    m_c.run(QJsonObject{{"do", kind.wholeRises ? "assemble" : "split"}, {"whole", wholeId},
                        {"qty", quantity.toShortString()}},
            [&](QString *why) {
                Failure failure;
                // This uses outcomeOf instead of DriverContext::outcome because run's outcome type
                // has a refusal of its own besides Done and Failed.
                return outcomeOf(StockAssembly(m_c.db(), kind).run(wholeId, quantity, &failure), failure, why);
            });
}

void StockWork::convert()
{
    // The same product kept in two units.
    const QList<QVariantList> pairs =
        m_c.rows(QStringLiteral("select a.id, b.txm, b.ppgg, b.dw from sp a join sp b on a.ppgg = b.ppgg "
                                "and a.dw <> b.dw order by a.id, b.id"));
    if (pairs.isEmpty())
        return;
    const QVariantList &pair = m_c.pick(pairs);
    // The factor is Quantity::fromRaw(2500) times a value between 4 and 4 + below(40), so it is
    // never zero.
    const Quantity factor = Quantity::fromRaw(2500 * (4 + qint64(m_c.below(40))));
    const Quantity quantity = Quantity::fromInt(1 + m_c.below(5));
    // The target is named by b's txm, ppgg and dw and the source by a's id, matching the journal's
    // fields.
    const StockService::Product target{pair[1].toString(), pair[2].toString(), pair[3].toString()};
    m_c.run(QJsonObject{{"do", "convert"},
                        {"source", pair[0].toLongLong()},
                        {"txm", target.txm},
                        {"ppgg", target.ppgg},
                        {"dw", target.dw},
                        {"qty", quantity.toShortString()},
                        {"factor", factor.toShortString()}},
            [&](QString *why) {
                Failure failure;
                const auto outcome = UnitConversion(m_c.db()).run(pair[0].toLongLong(), target, quantity, factor,
                                                                  &failure);
                return outcomeOf(outcome, failure, why);
            });
}

void StockWork::zero()
{
    // The rows a category shows: a few products at once.
    const QList<QVariantList> products = m_c.rows(QStringLiteral("select id from sp order by id"));
    if (products.isEmpty())
        return;
    QJsonArray ids;
    QList<qint64> chosen;
    // One to three picks drawn independently from the full list, so chosen can hold the same
    // product more than once.
    for (int i = 1 + int(m_c.below(3)); i > 0; --i) {
        chosen << m_c.pick(products)[0].toLongLong();
        // ids repeats chosen so that the journal names exactly the products the use case receives.
        ids.append(chosen.last());
    }
    m_c.run(QJsonObject{{"do", "zero"}, {"ids", ids}}, [&](QString *why) {
        Failure failure;
        return DriverContext::outcome(StockZeroing(m_c.db()).run(chosen, &failure), failure, why);
    });
}
