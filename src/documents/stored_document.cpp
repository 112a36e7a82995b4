/*
 * Loads a stored document of a given kind: its header from the kind's header table, then its lines
 * from the kind's line table. Settlement columns are read only for kinds with money. Each numeric
 * figure goes through StoredFigure::read with a readable name, so a value Money cannot hold raises
 * a DbError naming the document, product and figure. readAlone first asks SharedNumber whether the
 * number is carried by more than one header, and only then reads.
 */
#include "stored_document.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "shared_number.h"

#include <QSqlQuery>

std::optional<StoredDocument> StoredDocument::read(const QSqlDatabase &db, const DocumentKind &kind,
                                                   const QString &dh)
{
    // For money kinds three columns follow hjje at index 8: yhe, then the kind's payable and paid
    // columns, in the order readSettlement expects.
    const QString money = kind.hasMoney()
        ? QStringLiteral(", yhe, %1, %2").arg(kind.payableColumn, kind.paidColumn) : QString();
    // Column and table names come from the kind and are spliced into the SQL text; only dh is
    // bound as a value.
    QSqlQuery q = Database::exec(
        db, QStringLiteral("select dh, shbj, rq, jsr, %1, bz, hjsl, hjje%2 from %3 where dh = ?")
                .arg(kind.partyColumn, money, kind.headerTable),
        {dh});
    if (!q.next())
        return std::nullopt;
    StoredDocument d;
    d.dh = q.value(0).toString();
    d.shbj = q.value(1).toString();
    d.rq = q.value(2).toString();
    DocumentHeader &h = d.header;
    // The stored text is kept verbatim in d.rq and parsed separately, so text not in yyyy-MM-dd
    // form gives an invalid QDate while rq keeps the original.
    h.rq = QDate::fromString(d.rq, QStringLiteral("yyyy-MM-dd"));
    h.jsr = q.value(3).toString();
    h.party = q.value(4).toString();
    h.bz = q.value(5).toString();
    h.hjsl = figure(q.value(6), d.dh, QStringLiteral("总数量"));
    h.hjje = figure(q.value(7), d.dh, QStringLiteral("总金额"));
    if (kind.hasMoney())
        readSettlement(q, 8, kind, d.dh, &h);
    // The header query is finished before readLines runs its own query on the same database.
    q.finish();

    // The condition "1" is always true, so every line is read whatever its staging mark.
    d.lines = readLines(db, kind, d.dh, QStringLiteral("1"));
    return d;
}

std::optional<StoredDocument> StoredDocument::readAlone(const QSqlDatabase &db, const DocumentKind &kind,
                                                        const QString &dh, const QString &operation,
                                                        QString *refusal)
{
    // A refusal returns nullopt without reading; refusal is written only when a pointer was given,
    // and left untouched when the number is not shared.
    if (const std::optional<QString> shared = SharedNumber::refusal(db, kind.headerTable, dh, operation)) {
        if (refusal)
            *refusal = *shared;
        return std::nullopt;
    }
    return read(db, kind, dh);
}

QList<DocumentLine> StoredDocument::readLines(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh,
                                              const QString &condition)
{
    // The cost columns at 8 to 10 exist only when linesCarryCost, and ordering by id keeps the
    // lines in entry order.
    const QString sql = QStringLiteral("select id, bj, txm, ppgg, dw, sl, jg, je%1 from %2 where dh = ? and %3 order by id")
                            .arg(kind.linesCarryCost ? QStringLiteral(", cbjg, cbje, maoli") : QString(),
                                 kind.lineTable, condition);
    QSqlQuery q = Database::exec(db, sql, {dh});
    QList<DocumentLine> out;
    while (q.next()) {
        DocumentLine l;
        l.id = q.value(0).toLongLong();
        l.bj = q.value(1).toString();
        l.txm = q.value(2).toString();
        l.ppgg = q.value(3).toString();
        l.dw = q.value(4).toString();
        // The lambda reads l.ppgg at each call, so every name includes this line's product.
        auto figure = [&](int column, const QString &label) {
            return StoredFigure::read(q.value(column), lineFigureName(dh, l.ppgg, label));
        };
        l.sl = figure(5, QStringLiteral("数量"));
        l.jg = figure(6, QStringLiteral("单价"));
        l.je = figure(7, QStringLiteral("金额"));
        if (kind.linesCarryCost) {
            l.cbjg = figure(8, QStringLiteral("成本价"));
            l.cbje = figure(9, QStringLiteral("成本额"));
            l.maoli = figure(10, QStringLiteral("毛利润"));
        }
        out << l;
    }
    return out;
}

void StoredDocument::readSettlement(const QSqlQuery &q, int first, const DocumentKind &kind, const QString &dh,
                                    DocumentHeader *h)
{
    h->yhe = figure(q.value(first), dh, QStringLiteral("抹零额"));
    // The label is built from the kind's word plus "额", so each kind names its payable and paid
    // figures in its own terms.
    h->payable = figure(q.value(first + 1), dh, kind.payableWord + QStringLiteral("额"));
    h->paid = figure(q.value(first + 2), dh, kind.paidWord + QStringLiteral("额"));
}

Money StoredDocument::figure(const QVariant &value, const QString &dh, const QString &label)
{
    return StoredFigure::read(value, figureName(dh, label));
}

QString StoredDocument::figureName(const QString &dh, const QString &label)
{
    // Example: dh "X1" with label "总金额" gives "单据X1的总金额".
    return QStringLiteral("单据%1的%2").arg(dh, label);
}

QString StoredDocument::lineFigureName(const QString &dh, const QString &ppgg, const QString &label)
{
    return QStringLiteral("单据%1中商品“%2”的%3").arg(dh, ppgg, label);
}
