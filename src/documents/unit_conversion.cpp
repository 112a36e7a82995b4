/*
 * Moves stock between two product rows for a unit conversion. run first refuses a total that would
 * not arrive whole, before touching the database. Inside commitIf it takes the quantity off the
 * source with StockService::adjust and adds factor × quantity to the target with move. Only after
 * a commit is the host told that sp changed. product reads a single sp row for the dialog.
 */
#include "unit_conversion.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "common/widgets/window_host.h"

#include <QSqlQuery>
#include <QSqlRecord>

UnitConversion::UnitConversion(const QSqlDatabase &db, WindowHost *host)
    : m_db(db), m_host(host)
{
}

std::optional<ProductRow> UnitConversion::product(qint64 id, Failure *failure) const
{
    try {
        // Only DbError is caught and converted; a missing row leaves failure untouched, which
        // callers read as "no row".
        QSqlQuery q = Database::exec(m_db, QStringLiteral("select * from sp where id = ?"), {id});
        if (q.next())
            return ProductRow::fromRecord(q.record());
    } catch (const DbError &e) {
        if (failure)
            *failure = Failure::fromDbError(e);
    }
    return std::nullopt;
}

std::optional<Quantity> UnitConversion::total(Quantity factor, Quantity quantity)
{
    const std::optional<Quantity> product = factor.times(quantity);
    // Example: factor 2.5 × quantity 3 = 7.5, kept as 7.50. A product that cannot be held, or a
    // rounded value StoredFigure will not store, gives nothing.
    if (!product || !StoredFigure::isStorable(product->round2()))
        return std::nullopt;
    return product->round2();
}

QString UnitConversion::totalRefusal(Quantity factor, Quantity quantity)
{
    const std::optional<Quantity> exact = factor.times(quantity);
    if (!exact)
        return {};   // out of range: refused naming the figure when it is written
    const Quantity kept = exact->round2();
    // Example: 0.333 × 3 = 0.999 rounds to 1.00, which differs from the exact value, so it is
    // refused showing 0.999. 0.001 × 2 = 0.002 rounds to zero.
    if (kept.isZero())
        return QStringLiteral("完成总量不可为0！请修改换算基数或换算数量。");
    if (kept != *exact)
        return QStringLiteral("完成总量%1超过两位小数，不可换算！请修改换算基数或换算数量。").arg(exact->toShortString());
    return {};
}

UnitConversion::Outcome UnitConversion::run(qint64 sourceId, const StockService::Product &target,
                                            Quantity quantity, Quantity factor, Failure *failure)
{
    // Stock the source loses and the target never gains would be value gone.
    if (const QString refusal = totalRefusal(factor, quantity); !refusal.isEmpty()) {
        if (failure)
            *failure = Failure::refusal(refusal);
        return Outcome::Refused;
    }
    // refused stays Failed for a thrown error or a failed commit; the work sets SourceGone when
    // adjust finds no source row.
    Outcome refused = Outcome::Failed;
    const bool ok = Database::commitIf(
        m_db,
        [&] {
            const QString named = ProductRow::figureName(target.ppgg, QStringLiteral("完成总量"));
            // The total is recomputed inside the transaction; a null total throws naming the
            // target's 完成总量, so nothing is written.
            const Quantity total = StoredFigure::result(UnitConversion::total(factor, quantity), named);
            StockService stock(m_db);
            if (!stock.adjust(sourceId, -quantity)) {
                refused = Outcome::SourceGone;
                return false;
            }
            // A row made here has no cost: stock value is not carried over.
            stock.move(target, total, Money(), Money());
            return true;
        },
        failure);
    if (!ok)
        return refused;   // still Failed unless the work refused
    // Listeners are notified only after a successful commit.
    WindowHost::notify(m_host, {QStringLiteral("sp")});
    return Outcome::Done;
}
