#include "pending_documents.h"

#include "common/database.h"

#include <QSqlQuery>

QList<PendingDocuments::Row> PendingDocuments::list(const QSqlDatabase &db, const DocumentKind &kind,
                                                    const Filter &filter)
{
    // Retail and wholesale share one table; the number's prefix tells them apart.
    QString sql = QStringLiteral("select shbj, rq, dh, %1, hjsl, hjje, jsr from %2 "
                                 "where %1 like '%'||?||'%' and shbj = '未审核' and dh like ?||'%'")
                      .arg(kind.partyColumn, kind.headerTable);
    QVariantList values{filter.party, kind.prefix};
    if (filter.from && filter.to) {
        sql += QStringLiteral(" and rq >= ? and rq <= ?");
        values << filter.from->toString(QStringLiteral("yyyy-MM-dd")) << filter.to->toString(QStringLiteral("yyyy-MM-dd"));
    }
    sql += QStringLiteral(" order by id");
    QSqlQuery q = Database::exec(db, sql, values);
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.shbj = q.value(0).toString();
        r.rq = q.value(1).toString();
        r.dh = q.value(2).toString();
        r.party = q.value(3).toString();
        r.hjsl = Money::fromVariant(q.value(4));
        r.hjje = Money::fromVariant(q.value(5));
        r.jsr = q.value(6).toString();
        rows << r;
    }
    return rows;
}
