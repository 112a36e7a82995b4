/*
 * Posts an approved document. For each line it writes one ledger row and updates the product's
 * stock through StockService, following the kind's stock rule. Last, for a kind that moves money,
 * it writes one approved payment or receipt row with the paid amount.
 */
#include "document_poster.h"

#include "common/database/database.h"
#include "common/database/prepared_statement.h"
#include "common/database/stored_figure.h"
#include "stock_service.h"


namespace {

// The ledger row always takes code, name, unit, quantity, price and amount. Sales kinds add cost
// price, cost amount and margin, so a purchase has 10 placeholders and a sale has 13.
QString ledgerInsert(const DocumentKind &kind)
{
    QString columns = QStringLiteral("txm, ppgg, dw, sl, jg, je");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?");
    if (kind.linesCarryCost) {
        columns += QStringLiteral(", cbjg, cbje, maoli");
        marks += QStringLiteral(", ?, ?, ?");
    }
    // The party, jsr, dh and rq placeholders come last, in the same order the values are appended
    // in post().
    return QStringLiteral("insert into %1 (%2, %3, jsr, dh, rq) values (%4, ?, ?, ?, ?)")
        .arg(kind.ledgerTable, columns, kind.partyColumn, marks);
}

} // namespace

void DocumentPoster::post(const QSqlDatabase &db, const DocumentKind &kind, const QString &number,
                          const DocumentHeader &header, const QList<DocumentLine> &lines)
{
    // The date is formatted once and shared by every ledger row and the settlement row.
    const QString rq = header.rq.toString(QStringLiteral("yyyy-MM-dd"));
    PreparedStatement ledger(db, ledgerInsert(kind));
    StockService stock(db);

    for (const DocumentLine &line : lines) {
        QVariantList values{line.txm, line.ppgg, line.dw, StoredFigure::bindExact(line.sl),
                            StoredFigure::bind(line.jg), StoredFigure::bind(line.je)};
        if (kind.linesCarryCost)
            values << StoredFigure::bind(line.cbjg) << StoredFigure::bind(line.cbje)
                   << StoredFigure::bindExact(line.maoli);
        values << header.party << header.jsr << number << rq;
        ledger.run(values);

        stock.post(kind.stockRule, line);
    }

    // A paid amount of zero writes no settlement row. A nonzero amount is written whatever its
    // sign.
    if (kind.hasMoney() && !header.paid.isZero()) {
        Database::exec(db,
                       QStringLiteral("insert into %1 (shbj, rq, dh, %2, je, jsr, bz) "
                                      "values ('已审核', ?, ?, ?, ?, ?, ?)")
                           .arg(kind.settlementTable, kind.partyColumn),
                       {rq, number, header.party, StoredFigure::bindExact(header.paid), header.jsr,
                        kind.settlementRemark});
    }
}
