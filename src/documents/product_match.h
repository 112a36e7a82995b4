#pragma once

#include "common/money.h"
#include "common/database/prepared_statement.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>

// Finds the product row a document line names: the triple of code, name and
// unit, compared the way the columns compare (NOCASE) and with an empty code
// or unit naming a row that has none. Every stock change that names its
// product by the triple (posting, un-approve, the target of a conversion)
// finds its row here, so it always reaches the row the code look-up showed;
// assembly, split and the source of a conversion move the rows chosen, by
// their id. The statement is prepared once; it runs inside the caller's
// transaction and throws DbError.
class ProductMatch {
public:
    struct Product {
        QString txm, ppgg, dw;
    };
    struct Row {
        qint64 id = 0;
        Quantity kcsl;
        Money kcjg, kcje;
    };

    explicit ProductMatch(const QSqlDatabase &db);

    // The first matching row (the oldest), or nothing. Throws DbError when
    // Money cannot hold one of its stock figures.
    std::optional<Row> find(const Product &p);
    // The stock figures kcsl, kcjg, kcje from the query's columns `first`
    // on, of the product named `ppgg`; throws DbError as find() does.
    static void readStock(const QSqlQuery &q, int first, const QString &ppgg, Row *row);

    // The where-clause and its values, for a statement that needs the same match.
    static const QString &condition();
    static QVariantList bindings(const Product &p);
    // The same match for the product row of another table's row (a ledger
    // row under `alias` in a join), for a subquery over sp.
    static QString conditionOn(const QString &alias);

    // Rows totalled per product as this match takes a product. A GROUP BY of
    // the stored columns walks their index, but keeps an absent code or unit
    // apart from the empty text; so rows are grouped by `txm, ppgg, dw`
    // first, their columns named as `groupedColumns()` names them, and those
    // rows grouped again by `regroupKey()`, which compares the code and unit
    // as the columns do (NOCASE) with an absent one the empty text.
    // `regroupedColumns()` shows them as txm, ppgg and dw. The grouped rows
    // that meet `givenCondition()` (code and unit given) are already one per
    // product and need not be grouped again.
    static const QString &groupedColumns();
    static const QString &regroupKey();
    static const QString &regroupedColumns();
    static const QString &givenCondition();
    // The key of one more grouped text column (the name it was grouped under).
    static QString sameText(const QString &grouped);

private:
    PreparedStatement m_find;
};
