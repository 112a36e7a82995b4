/*
 * Builds the query for the pending picker over the kind's header table, keeping only rows still
 * marked 未审核 and filtering by party, number prefix and dates, and reads its rows into Row values.
 */
#include "pending_documents.h"

#include "common/database/database.h"
#include "stored_document.h"

#include <QSqlQuery>

ListStatement PendingDocuments::statement(const DocumentKind &kind, const Filter &filter)
{
    ListStatement s = ListStatement::table(kind.headerTable);
    // list() reads these columns by position, 1 to 7 after id, so their order here must not
    // change.
    s.select = QStringLiteral("id, shbj, rq, dh, %1, hjsl, hjje, jsr").arg(kind.partyColumn);
    ListFilter f;
    f.addLike(kind.partyColumn, filter.party);
    f.addEquals(QStringLiteral("shbj"), QStringLiteral("未审核"));
    // Retail and wholesale share one table; the number's prefix tells them apart.
    if (kind.onlyPrefixedNumbers)
        f.add(QStringLiteral("dh LIKE ?||'%'"), {kind.prefix});
    // A date range applies only when both ends are given; one end alone filters nothing by date.
    if (filter.from && filter.to)
        f.addDateRange(QStringLiteral("rq"), *filter.from, *filter.to);
    s.filter = f;
    return s;
}

QList<PendingDocuments::Row> PendingDocuments::list(const QSqlDatabase &db, const DocumentKind &kind,
                                                    const Filter &filter)
{
    QVariantList values;
    // An empty order text leaves the statement's own ordering.
    const QString sql = statement(kind, filter).ordered(QString(), &values);
    QSqlQuery q = Database::exec(db, sql, values);
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.shbj = q.value(1).toString();
        r.rq = q.value(2).toString();
        r.dh = q.value(3).toString();
        r.party = q.value(4).toString();
        // The totals go through StoredDocument::figure with the document number and a caption, not
        // a plain conversion.
        r.hjsl = StoredDocument::figure(q.value(5), r.dh, QStringLiteral("总数量"));
        r.hjje = StoredDocument::figure(q.value(6), r.dh, QStringLiteral("总金额"));
        r.jsr = q.value(7).toString();
        rows << r;
    }
    return rows;
}
