#include "stored_document.h"

#include "common/database.h"

#include <QSqlQuery>

std::optional<StoredDocument> StoredDocument::read(const QSqlDatabase &db, const DocumentKind &kind,
                                                   const QString &dh)
{
    const QString money = kind.hasMoney()
        ? QStringLiteral(", yhe, %1, %2").arg(kind.payableColumn, kind.paidColumn) : QString();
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
    h.rq = QDate::fromString(d.rq, QStringLiteral("yyyy-MM-dd"));
    h.jsr = q.value(3).toString();
    h.party = q.value(4).toString();
    h.bz = q.value(5).toString();
    h.hjsl = Money::fromVariant(q.value(6));
    h.hjje = Money::fromVariant(q.value(7));
    if (kind.hasMoney()) {
        h.yhe = Money::fromVariant(q.value(8));
        h.payable = Money::fromVariant(q.value(9));
        h.paid = Money::fromVariant(q.value(10));
    }
    q.finish();

    d.lines = readLines(db, kind, d.dh, QStringLiteral("1"));
    return d;
}

QList<DocumentLine> StoredDocument::readLines(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh,
                                              const QString &condition)
{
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
        l.sl = Money::fromVariant(q.value(5));
        l.jg = Money::fromVariant(q.value(6));
        l.je = Money::fromVariant(q.value(7));
        if (kind.linesCarryCost) {
            l.cbjg = Money::fromVariant(q.value(8));
            l.cbje = Money::fromVariant(q.value(9));
            l.maoli = Money::fromVariant(q.value(10));
        }
        out << l;
    }
    return out;
}
