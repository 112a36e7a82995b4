/*
 * Wraps RecipeStore in one transaction per dialog action, building a fresh RecipeStore inside each
 * unit of work. The WindowHost is told which tables changed only after a commit succeeds.
 * setQuantity, addPart and removePart touch only the recipe table; run also moves stock through
 * StockService and then reports sp too. Refusals inside run come back as Outcome values.
 */
#include "stock_assembly.h"

#include "common/database/database.h"
#include "common/widgets/window_host.h"
#include "stock_service.h"

StockAssembly::StockAssembly(const QSqlDatabase &db, const RecipeKind &kind, WindowHost *host)
    : m_db(db), m_kind(kind), m_host(host)
{
}

void StockAssembly::notify(const QStringList &tables) const
{
    WindowHost::notify(m_host, tables);
}

bool StockAssembly::recipe(qint64 wholeId, QList<RecipeStore::Row> *rows, Failure *failure) const
{
    try {
        *rows = RecipeStore(m_db, m_kind).rows(wholeId);
        return true;
    } catch (const DbError &e) {
        // On error the output list is emptied, so a caller never shows half a recipe; failure may
        // be null.
        rows->clear();
        if (failure)
            *failure = Failure::fromDbError(e);
        return false;
    }
}

bool StockAssembly::setQuantity(qint64 wholeId, Quantity quantity, Failure *failure)
{
    const bool ok = Database::transaction(
        m_db, [&] { RecipeStore(m_db, m_kind).setWorkingQuantity(wholeId, quantity); }, failure);
    if (ok)
        notify({m_kind.recipeTable});
    return ok;
}

bool StockAssembly::addPart(qint64 wholeId, qint64 partId, Money xs, Quantity quantity, Failure *failure)
{
    const bool ok = Database::transaction(
        m_db, [&] { RecipeStore(m_db, m_kind).add(wholeId, partId, xs, quantity); }, failure);
    if (ok)
        notify({m_kind.recipeTable});
    return ok;
}

bool StockAssembly::removePart(qint64 wholeId, qint64 rowId, Failure *failure)
{
    // The lambda returns false for a row that is not in this whole's recipe, and the call then
    // reports false.
    const bool ok = Database::commitIf(
        m_db, [&] { return RecipeStore(m_db, m_kind).remove(wholeId, rowId); }, failure);
    if (ok)
        notify({m_kind.recipeTable});
    return ok;
}

StockAssembly::Outcome StockAssembly::run(qint64 wholeId, Quantity quantity, Failure *failure)
{
    Outcome refused = Outcome::Failed;
    QString refusal;
    const bool ok = Database::commitIf(
        m_db,
        [&] {
            RecipeStore recipes(m_db, m_kind);
            // Working quantities are rewritten first, so the rows read next carry sl for this
            // quantity.
            recipes.setWorkingQuantity(wholeId, quantity);
            const QList<RecipeStore::Row> parts = recipes.rows(wholeId);
            if (parts.isEmpty()) {
                refused = Outcome::NoParts;
                return false;
            }
            // The whole would move while the part stays: its stock value gone or made up.
            for (const RecipeStore::Row &part : parts) {
                // Parts whose product is gone are exempt from this check.
                if (part.partExists && part.sl.isZero()) {
                    refused = Outcome::PartRefused;
                    refusal = m_kind.zeroWorkingMessage.arg(part.ppgg);
                    return false;
                }
            }
            StockService stock(m_db);
            // E.g. assembling 10: the whole gets +10 and a part with xs 2 gets -20; a split
            // reverses both signs.
            const Quantity wholeChange = m_kind.wholeRises ? quantity : -quantity;
            // A false from adjust counts as the whole being deleted; returning false also undoes
            // the sl updates.
            if (!stock.adjust(wholeId, wholeChange)) {
                refused = Outcome::WholeGone;
                return false;
            }
            for (const RecipeStore::Row &part : parts)
                stock.adjust(part.partId, m_kind.wholeRises ? -part.sl : part.sl);
            return true;
        },
        failure);
    if (!ok) {
        // Only PartRefused puts its own message in failure here; NoParts and WholeGone are told by
        // the Outcome alone.
        if (!refusal.isEmpty() && failure)
            *failure = Failure::refusal(refusal);
        return refused;   // still Failed unless the work refused
    }
    notify({QStringLiteral("sp"), m_kind.recipeTable});
    return Outcome::Done;
}
