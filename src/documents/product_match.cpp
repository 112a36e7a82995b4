#include "product_match.h"

#include "common/database/database.h"
#include "masterdata/product_row.h"

namespace {

// No function around a product column: the NOCASE collation and the index stay in use.
QString matchOn(const QString &code, const QString &name, const QString &unit)
{
    return QStringLiteral("(txm = %1 or (txm is null and %1 = '')) and ppgg = %2 "
                          "and (dw = %3 or (dw is null and %3 = ''))")
        .arg(code, name, unit);
}

} // namespace

const QString &ProductMatch::condition()
{
    static const QString c = matchOn(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"));
    return c;
}

QString ProductMatch::conditionOn(const QString &alias)
{
    const QString a = alias + QLatin1Char('.');
    return matchOn(QStringLiteral("ifnull(%1txm, '')").arg(a), a + QStringLiteral("ppgg"),
                   QStringLiteral("ifnull(%1dw, '')").arg(a));
}

const QString &ProductMatch::groupedColumns()
{
    static const QString c = QStringLiteral("txm AS jxc_txm, ppgg AS jxc_ppgg, dw AS jxc_dw");
    return c;
}

QString ProductMatch::sameText(const QString &grouped)
{
    // The collation goes with the column, not with a function of it: named again.
    return QStringLiteral("ifnull(%1, '') COLLATE NOCASE").arg(grouped);
}

const QString &ProductMatch::regroupKey()
{
    static const QString c = sameText(QStringLiteral("jxc_txm")) + QStringLiteral(", jxc_ppgg, ")
        + sameText(QStringLiteral("jxc_dw"));
    return c;
}

const QString &ProductMatch::regroupedColumns()
{
    // Ordered and compared as the columns are.
    static const QString c = sameText(QStringLiteral("jxc_txm")) + QStringLiteral(" AS txm, jxc_ppgg AS ppgg, ")
        + sameText(QStringLiteral("jxc_dw")) + QStringLiteral(" AS dw");
    return c;
}

const QString &ProductMatch::givenCondition()
{
    // Neither NULL nor the empty text.
    static const QString c = QStringLiteral("jxc_txm > '' AND jxc_dw > ''");
    return c;
}

ProductMatch::ProductMatch(const QSqlDatabase &db)
    : m_find(db, QStringLiteral("select id, kcsl, kcjg, kcje from sp where %1 order by id limit 1").arg(condition()))
{
}

QVariantList ProductMatch::bindings(const Product &p)
{
    // A null would match nothing: an absent code or unit is the empty text.
    auto text = [](const QString &v) { return QVariant(v.isNull() ? QString(QLatin1String("")) : v); };
    return {text(p.txm), text(p.txm), text(p.ppgg), text(p.dw), text(p.dw)};
}

std::optional<ProductMatch::Row> ProductMatch::find(const Product &p)
{
    QSqlQuery &q = m_find.run(bindings(p));
    if (!q.next())
        return std::nullopt;
    Row r;
    r.id = q.value(0).toLongLong();
    readStock(q, 1, p.ppgg, &r);
    q.finish();
    return r;
}

void ProductMatch::readStock(const QSqlQuery &q, int first, const QString &ppgg, Row *row)
{
    row->kcsl = ProductRow::figure(q.value(first), ppgg, QStringLiteral("kcsl"));
    row->kcjg = ProductRow::figure(q.value(first + 1), ppgg, QStringLiteral("kcjg"));
    row->kcje = ProductRow::figure(q.value(first + 2), ppgg, QStringLiteral("kcje"));
}
