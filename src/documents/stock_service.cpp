#include "stock_service.h"

#include "common/database.h"

#include <QSqlError>

namespace {

QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + QStringLiteral("\n") + sql);
    return q;
}

void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral("\n") + q.lastQuery());
}

} // namespace

StockService::StockService(const QSqlDatabase &db)
    : m_match(db),
      m_byId(prepared(db, QStringLiteral("select kcsl, kcjg, kcje, ppgg from sp where id = ?"))),
      m_update(prepared(db, QStringLiteral("update sp set kcsl = ?, kcjg = ?, kcje = ? where id = ?"))),
      m_insert(prepared(db, QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, kcjg, kcsl, kcje) "
                                           "values ('未知', ?, ?, ?, ?, ?, ?, ?)"))),
      m_zero(prepared(db, QStringLiteral("update sp set kcsl = 0, kcje = 0 where id = ?")))
{
}

StockService::Figures StockService::movingAverage(Figures f, Quantity sl, Money je)
{
    f.kcsl += sl;
    f.kcje += je;
    if (!f.kcsl.isZero() && !f.kcje.isZero())
        f.kcjg = (f.kcje / f.kcsl).round2();
    else if (!f.kcsl.isZero())
        f.kcje = (f.kcsl * f.kcjg).round2();
    else
        f.kcje = Money();
    return f;
}

StockService::Figures StockService::atUnitCost(Figures f, Quantity newQuantity)
{
    f.kcsl = newQuantity;
    f.kcje = (f.kcsl * f.kcjg).round2();
    return f;
}

bool StockService::find(const Product &p, qint64 *id, Figures *f)
{
    const std::optional<ProductMatch::Row> row = m_match.find(p);
    if (!row)
        return false;
    *id = row->id;
    *f = {row->kcsl, row->kcjg, row->kcje};
    return true;
}

void StockService::write(qint64 id, const Figures &f)
{
    run(m_update, {f.kcsl.toSqlExact(), f.kcjg.toSqlValue(), f.kcje.toSqlValue(), id});
}

void StockService::create(const Product &p, const Figures &f, const QVariant &jj)
{
    run(m_insert, {p.txm, p.ppgg, p.dw, jj, f.kcjg.toSqlValue(), f.kcsl.toSqlExact(), f.kcje.toSqlValue()});
}

void StockService::receive(const Product &p, Quantity sl, Money jg, Money je)
{
    qint64 id = 0;
    Figures f;
    if (find(p, &id, &f))
        write(id, movingAverage(f, sl, je));
    else
        create(p, {sl, jg, je});
}

void StockService::issue(const Product &p, Quantity sl, Money cbjg)
{
    qint64 id = 0;
    Figures f;
    if (find(p, &id, &f))
        write(id, atUnitCost(f, f.kcsl - sl));
    else
        create(p, atUnitCost({Quantity(), cbjg, Money()}, -sl));
}

void StockService::move(const Product &p, Quantity sl, Money jg, Money je)
{
    qint64 id = 0;
    Figures f;
    if (find(p, &id, &f))
        write(id, atUnitCost(f, f.kcsl + sl));
    else
        create(p, {sl, jg, je});
}

bool StockService::adjust(qint64 id, Quantity change)
{
    run(m_byId, {id});
    if (!m_byId.next())
        return false;
    ProductMatch::Row row;
    ProductMatch::readStock(m_byId, 0, m_byId.value(3).toString(), &row);
    m_byId.finish();
    const Figures f{row.kcsl, row.kcjg, row.kcje};
    write(id, atUnitCost(f, f.kcsl + change));
    return true;
}

bool StockService::zero(qint64 id)
{
    run(m_zero, {id});
    return m_zero.numRowsAffected() > 0;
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
    const bool found = find(product, &id, &f);
    switch (rule) {
    case DocumentKind::StockRule::MovingAverage:
        if (found)
            write(id, movingAverage(f, -line.sl, -line.je));
        else
            create(product, {-line.sl, line.jg, -line.je}, line.jg.toSqlValue());
        return;
    case DocumentKind::StockRule::SaleAtCost:
        if (found)
            write(id, atUnitCost(f, f.kcsl + line.sl));
        else
            create(product, atUnitCost({Quantity(), line.cbjg, Money()}, line.sl), line.cbjg.toSqlValue());
        return;
    case DocumentKind::StockRule::MovementAtCost:
        if (found)
            write(id, atUnitCost(f, f.kcsl - line.sl));
        else
            create(product, {-line.sl, line.jg, -line.je}, line.jg.toSqlValue());
        return;
    }
}
