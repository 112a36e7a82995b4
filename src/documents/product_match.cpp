#include "product_match.h"

#include "common/database.h"

#include <QSqlError>

const QString &ProductMatch::condition()
{
    // No function around a column: the NOCASE collation and the index stay in use.
    static const QString c = QStringLiteral(
        "(txm = ? or (txm is null and ? = '')) and ppgg = ? "
        "and (dw = ? or (dw is null and ? = ''))");
    return c;
}

ProductMatch::ProductMatch(const QSqlDatabase &db)
    : m_find(db)
{
    m_find.setForwardOnly(true);
    const QString sql = QStringLiteral("select id, kcsl, kcjg, kcje from sp where %1 order by id limit 1")
                            .arg(condition());
    if (!m_find.prepare(sql))
        throw DbError(m_find.lastError().text() + QStringLiteral("\n") + sql);
}

QVariantList ProductMatch::bindings(const Product &p)
{
    // A null would match nothing: an absent code or unit is the empty text.
    auto text = [](const QString &v) { return QVariant(v.isNull() ? QString(QLatin1String("")) : v); };
    return {text(p.txm), text(p.txm), text(p.ppgg), text(p.dw), text(p.dw)};
}

std::optional<ProductMatch::Row> ProductMatch::find(const Product &p)
{
    const QVariantList values = bindings(p);
    for (int i = 0; i < values.size(); ++i)
        m_find.bindValue(i, values.at(i));
    if (!m_find.exec())
        throw DbError(m_find.lastError().text() + QStringLiteral("\n") + m_find.lastQuery());
    if (!m_find.next())
        return std::nullopt;
    Row r;
    r.id = m_find.value(0).toLongLong();
    r.kcsl = Money::fromVariant(m_find.value(1));
    r.kcjg = Money::fromVariant(m_find.value(2));
    r.kcje = Money::fromVariant(m_find.value(3));
    m_find.finish();
    return r;
}
