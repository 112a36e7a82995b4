#pragma once

#include "common/lists/list_statement.h"
#include "common/money.h"
#include "document_kind.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <optional>

// The documents of one kind held with 挂单 and not approved yet, as the
// pending picker lists them: oldest first.
namespace PendingDocuments {

struct Row {
    QString shbj, rq, dh, party, jsr;
    Quantity hjsl;
    Money hjje;
};

struct Filter {
    QString party;                    // part of the supplier's or customer's name
    std::optional<QDate> from, to;    // both ends included; none: any date
};

// The headers the picker lists, as a list statement (its rows carry shbj, rq,
// dh, the party under the kind's column, hjsl, hjje, jsr and id).
ListStatement statement(const DocumentKind &kind, const Filter &filter);
// Throws DbError.
QList<Row> list(const QSqlDatabase &db, const DocumentKind &kind, const Filter &filter);

} // namespace PendingDocuments
