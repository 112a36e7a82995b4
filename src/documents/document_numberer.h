#pragma once

#include "document_kind.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Document numbers: prefix + creation date "yyyyMMdd" + a daily counter 001..999.
class DocumentNumberer {
public:
    static inline const QString LimitMessage = QStringLiteral("每天录入不可超过999单！");

    struct Result {
        enum class Status { Ok, Limit, Unchanged };
        Status status = Status::Ok;
        QString number;   // set when Ok
        bool ok() const { return status == Status::Ok; }
    };

    // The day's first free number: above every number of the day's prefix
    // in the regular form (the day and three digits) that any row of the kind
    // carries (headers, lines, ledger, payments or receipts); the limit when
    // one of them is the 999th.
    static Result first(const QSqlDatabase &db, const DocumentKind &kind, const QDate &today);
    // Whether a row of the kind already carries `number`: a header, a ledger,
    // payment or receipt row, or a line not staged under it (throws DbError).
    static bool isCarried(const QSqlDatabase &db, const DocumentKind &kind, const QString &number);
    // The number after one just saved (its counter continues, its date part is
    // today), or the day's first free number when rows carry a higher one.
    static Result next(const QSqlDatabase &db, const DocumentKind &kind, const QString &saved, const QDate &today);
    // The number after one just saved, without a query; its date part is today.
    static Result after(const QString &saved, const QString &prefix, const QDate &today);
};
