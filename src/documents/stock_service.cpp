/*
 * Keeps a product row's stock quantity, unit cost and value in step with postings, reversals,
 * adjustments and zeroing. Each entry point finds or reads the row and computes new figures with
 * one of two pure rules, movingAverage or atUnitCost. It then hands the before and after figures
 * to write, or inserts a new "未知" row through create when no product matches. The statements are
 * prepared once in the constructor and reused by every call on the same service.
 */
#include "stock_service.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "masterdata/product_row.h"


// Every created row gets the fixed category "未知" from the insert text; only code, name, unit,
// purchase price and the three figures are bound.
StockService::StockService(const QSqlDatabase &db)
    : m_match(db),
      m_byId(db, QStringLiteral("select kcsl, kcjg, kcje, ppgg from sp where id = ?")),
      m_update(db, QStringLiteral("update sp set kcsl = ?, kcjg = ?, kcje = ? where id = ?")),
      m_revalue(db, QStringLiteral("update sp set kcsl = ?, kcje = ? where id = ?")),
      m_insert(db, QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, kcjg, kcsl, kcje) "
                                  "values ('未知', ?, ?, ?, ?, ?, ?, ?)")),
      m_zero(db, QStringLiteral("update sp set kcsl = 0, kcje = 0 where id = ?"))
{
}

namespace {

// A stock figure of the product `ppgg` as computed, to be written: a result
// the figure cannot hold stops the operation, naming it.
Money held(const std::optional<Money> &value, const QString &ppgg, const char *column)
{
    // StoredFigure::result turns an empty optional into a thrown error carrying the name
    // ProductRow::figureName builds for this product and column.
    return StoredFigure::result(value, ProductRow::figureName(ppgg, QString::fromLatin1(column)));
}

} // namespace

StockService::Figures StockService::movingAverage(const QString &ppgg, Figures f, Quantity sl, Money je)
{
    f.kcsl = held(f.kcsl.plus(sl), ppgg, "kcsl");
    f.kcje = held(f.kcje.plus(je), ppgg, "kcje");
    // Example: stock 10 worth 50.00 receiving 5 worth 40.00 becomes 15 worth 90.00, so kcjg = 90 /
    // 15 = 6.00. A zero value with stock left is recomputed from the kept unit cost, and a zero
    // quantity clears the value but keeps the cost.
    if (!f.kcsl.isZero() && !f.kcje.isZero())
        f.kcjg = held(f.kcje.dividedBy(f.kcsl), ppgg, "kcjg").round2();
    else if (!f.kcsl.isZero())
        f.kcje = held(f.kcsl.times(f.kcjg), ppgg, "kcje").round2();
    else
        f.kcje = Money();
    return f;
}

StockService::Figures StockService::atUnitCost(const QString &ppgg, Figures f,
                                               const std::optional<Quantity> &newQuantity)
{
    // A null newQuantity, as from a subtraction that could not be held, throws here before any
    // value is computed.
    f.kcsl = held(newQuantity, ppgg, "kcsl");
    // Example: 8 units at a unit cost of 2.50 give a value of 20.00. This rule never changes kcjg.
    f.kcje = held(f.kcsl.times(f.kcjg), ppgg, "kcje").round2();
    return f;
}

bool StockService::find(const Product &p, qint64 *id, Figures *f)
{
    // When nothing matches, false is returned and *id and *f are left as the caller set them.
    const std::optional<ProductMatch::Row> row = m_match.find(p);
    if (!row)
        return false;
    *id = row->id;
    *f = {row->kcsl, row->kcjg, row->kcje};
    return true;
}

void StockService::write(qint64 id, const Figures &before, const Figures &after)
{
    // The unit cost is written only when the rule set a new one: a cost the
    // rule keeps stays exactly as stored, four decimals and all.
    if (after.kcjg != before.kcjg)
        m_update.run({StoredFigure::bindExact(after.kcsl), StoredFigure::bind(after.kcjg), StoredFigure::bind(after.kcje), id});
    else
        m_revalue.run({StoredFigure::bindExact(after.kcsl), StoredFigure::bind(after.kcje), id});
}

void StockService::create(const Product &p, const Figures &f, const QVariant &jj)
{
    // jj is bound as given, so the default null QVariant stores no purchase price, while the three
    // figures go through StoredFigure binding.
    m_insert.run({p.txm, p.ppgg, p.dw, jj, StoredFigure::bind(f.kcjg), StoredFigure::bindExact(f.kcsl),
                  StoredFigure::bind(f.kcje)});
}

void StockService::receive(const Product &p, Quantity sl, Money jg, Money je)
{
    qint64 id = 0;
    Figures f;
    // An unknown product is inserted with the line's price, quantity and amount as they stand,
    // without going through movingAverage.
    if (find(p, &id, &f))
        write(id, f, movingAverage(p.ppgg, f, sl, je));
    else
        create(p, {sl, jg, je});
}

void StockService::issue(const Product &p, Quantity sl, Money cbjg)
{
    qint64 id = 0;
    Figures f;
    // An unknown product starts at zero stock at cost cbjg and ends at -sl. For example, a sale of
    // 3 at cost 4 creates stock -3 worth -12.00.
    if (find(p, &id, &f))
        write(id, f, atUnitCost(p.ppgg, f, f.kcsl.minus(sl)));
    else
        create(p, atUnitCost(p.ppgg, {Quantity(), cbjg, Money()}, -sl));
}

void StockService::move(const Product &p, Quantity sl, Money jg, Money je)
{
    qint64 id = 0;
    Figures f;
    if (find(p, &id, &f))
        write(id, f, atUnitCost(p.ppgg, f, f.kcsl.plus(sl)));
    else
        create(p, {sl, jg, je});
}

bool StockService::adjust(qint64 id, Quantity change)
{
    // Columns 0 to 2 hold the figures and column 3 the name used in error messages; the read is
    // finished before write runs its update.
    QSqlQuery &q = m_byId.run({id});
    if (!q.next())
        return false;
    const QString ppgg = q.value(3).toString();
    ProductMatch::Row row;
    ProductMatch::readStock(q, 0, ppgg, &row);
    q.finish();
    const Figures f{row.kcsl, row.kcjg, row.kcje};
    write(id, f, atUnitCost(ppgg, f, f.kcsl.plus(change)));
    return true;
}

bool StockService::zero(qint64 id)
{
    // Only the affected-row count tells whether the id existed; the statement leaves kcjg as
    // stored.
    return m_zero.run({id}).numRowsAffected() > 0;
}

void StockService::post(DocumentKind::StockRule rule, const DocumentLine &line)
{
    const Product product{line.txm, line.ppgg, line.dw};
    switch (rule) {
    case DocumentKind::StockRule::MovingAverage:
        receive(product, line.sl, line.jg, line.je);
        return;
    case DocumentKind::StockRule::SaleAtCost:
        issue(product, line.sl, line.cbjg);
        return;
    case DocumentKind::StockRule::MovementAtCost:
        move(product, line.sl, line.jg, line.je);
        return;
    }
}

void StockService::reverse(DocumentKind::StockRule rule, const DocumentLine &line)
{
    const Product product{line.txm, line.ppgg, line.dw};
    qint64 id = 0;
    Figures f;
    // The match runs once before the switch, and each case mirrors the same case in post with the
    // line's quantity taken back.
    const bool found = find(product, &id, &f);
    switch (rule) {
    case DocumentKind::StockRule::MovingAverage:
        if (found)
            write(id, f, movingAverage(product.ppgg, f, -line.sl, -line.je));
        else
            create(product, {-line.sl, line.jg, -line.je}, StoredFigure::bind(line.jg));
        return;
    case DocumentKind::StockRule::SaleAtCost:
        // Reversing a sale adds the quantity back. For example, stock 2 at cost 5 reversing a sale
        // of 3 becomes 5 worth 25.00.
        if (found)
            write(id, f, atUnitCost(product.ppgg, f, f.kcsl.plus(line.sl)));
        else
            create(product, atUnitCost(product.ppgg, {Quantity(), line.cbjg, Money()}, line.sl),
                   StoredFigure::bind(line.cbjg));
        return;
    case DocumentKind::StockRule::MovementAtCost:
        // Reversing a movement subtracts the line's signed quantity, which is the opposite of
        // move.
        if (found)
            write(id, f, atUnitCost(product.ppgg, f, f.kcsl.minus(line.sl)));
        else
            create(product, {-line.sl, line.jg, -line.je}, StoredFigure::bind(line.jg));
        return;
    }
}
