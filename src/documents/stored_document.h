#pragma once

#include "document_header.h"
#include "document_kind.h"
#include "document_line.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

// A document as it stands in the database, header and every line whatever
// its staging mark: what a viewer shows and a slip prints.
struct StoredDocument {
    QString dh;
    QString shbj;           // "未审核" or "已审核"
    QString rq;             // the stored date text
    DocumentHeader header;
    QList<DocumentLine> lines;

    // Nullopt when no header of this kind has the number. Throws DbError, also
    // when Money cannot hold one of its figures.
    static std::optional<StoredDocument> read(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh);
    // The same for `operation` ("取单", "查单", "打印"), refused when more than
    // one header carries the number: whose header and which lines it would
    // show would be a guess. Then nothing, and `refusal` (when given) the
    // staff's message naming the number. Throws DbError.
    static std::optional<StoredDocument> readAlone(const QSqlDatabase &db, const DocumentKind &kind,
                                                   const QString &dh, const QString &operation, QString *refusal);
    // The document's lines that meet `condition` (a fixed SQL condition on
    // the staging mark, never user text), in the order they were entered.
    static QList<DocumentLine> readLines(const QSqlDatabase &db, const DocumentKind &kind, const QString &dh,
                                         const QString &condition);

    // A figure of the document `dh` read to compute with ("单据<dh>的总金额");
    // throws DbError naming it when Money cannot hold it.
    static Money figure(const QVariant &value, const QString &dh, const QString &label);
    // How a message names a figure of the document, "单据<dh>的总金额", and
    // one of its line of the product `ppgg`, "单据<dh>中商品“吊灯”的金额".
    static QString figureName(const QString &dh, const QString &label);
    static QString lineFigureName(const QString &dh, const QString &ppgg, const QString &label);
    // The header's yhe, payable and paid from the query's columns `first` on.
    static void readSettlement(const QSqlQuery &q, int first, const DocumentKind &kind, const QString &dh,
                               DocumentHeader *h);
};
