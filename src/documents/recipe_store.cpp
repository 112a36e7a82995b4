/*
 * Reads and writes a kind's recipe table, named by RecipeKind, joining each row to its part in sp.
 * Working quantities are computed here as xs times the given quantity and stored exactly, both on
 * add and on setWorkingQuantity, so the grid and the stock run see the same figure.
 */
#include "recipe_store.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "masterdata/product_row.h"

#include <QSqlQuery>

namespace {

// Labels a figure by its part for the DbError raised when it cannot be read or held.
QString ofPart(const QString &ppgg, const QString &label)
{
    return QStringLiteral("零件“%1”的%2").arg(ppgg, label);
}

} // namespace

RecipeStore::RecipeStore(const QSqlDatabase &db, const RecipeKind &kind)
    : m_db(db), m_kind(&kind)
{
}

Quantity RecipeStore::working(const QString &ppgg, Money xs, Quantity quantity) const
{
    // StoredFigure::result checks that the product fits a Quantity; e.g. xs 2 times quantity 10
    // gives sl 20.
    return StoredFigure::result(xs.times(quantity), ofPart(ppgg, m_kind->workingTitle));
}

QList<RecipeStore::Row> RecipeStore::rows(qint64 wholeId) const
{
    QSqlQuery q = Database::exec(
        m_db,
        QStringLiteral("select r.rowid, r.spid2, r.xs, r.sl, sp.id, sp.txm, sp.ppgg, sp.dw, sp.kcsl "
                       "from %1 r left join sp on sp.id = r.spid2 where r.spid1 = ? order by r.rowid")
            .arg(m_kind->recipeTable),
        {wholeId});
    QList<Row> out;
    while (q.next()) {
        Row r;
        r.rowId = q.value(0).toLongLong();
        r.partId = q.value(1).toLongLong();
        // The left join leaves sp.id null when the part's product row is gone; txm, ppgg and dw
        // then read as empty strings.
        r.partExists = !q.value(4).isNull();
        r.txm = q.value(5).toString();
        r.ppgg = q.value(6).toString();
        r.dw = q.value(7).toString();
        r.xs = StoredFigure::read(q.value(2), ofPart(r.ppgg, m_kind->coefficientLabel));
        r.sl = StoredFigure::read(q.value(3), ofPart(r.ppgg, m_kind->workingTitle));
        r.kc = ProductRow::figure(q.value(8), r.ppgg, QStringLiteral("kcsl"));
        out << r;
    }
    return out;
}

void RecipeStore::add(qint64 wholeId, qint64 partId, Money xs, Quantity quantity)
{
    const QVariant ppgg = Database::scalar(m_db, QStringLiteral("select ppgg from sp where id = ?"), {partId});
    const Quantity sl = working(ppgg.toString(), xs, quantity);
    Database::exec(m_db, QStringLiteral("insert into %1 (spid1, spid2, xs, sl) values (?, ?, ?, ?)").arg(m_kind->recipeTable),
                   {wholeId, partId, StoredFigure::bindExact(xs), StoredFigure::bindExact(sl)});
}

bool RecipeStore::remove(qint64 wholeId, qint64 rowId)
{
    // Matching spid1 as well keeps a rowid from another whole's recipe from being deleted; a zero
    // count becomes false.
    QSqlQuery q = Database::exec(m_db, QStringLiteral("delete from %1 where rowid = ? and spid1 = ?").arg(m_kind->recipeTable),
                                 {rowId, wholeId});
    return q.numRowsAffected() > 0;
}

void RecipeStore::setWorkingQuantity(qint64 wholeId, Quantity quantity)
{
    // Re-reads the rows to get each xs, then updates them one by one by rowid.
    for (const Row &r : rows(wholeId))
        Database::exec(m_db, QStringLiteral("update %1 set sl = ? where rowid = ?").arg(m_kind->recipeTable),
                       {StoredFigure::bindExact(working(r.ppgg, r.xs, quantity)), r.rowId});
}
