#pragma once

#include "common/money.h"
#include "recipe_kind.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The recipe rows of one kind (`zu` or `chai`): per whole (`spid1`), the
// parts (`spid2`) with their coefficient `xs` and working quantity `sl`.
// Runs inside the caller's transaction; throws DbError, also when Money
// cannot hold a figure it reads or a working quantity it computes.
class RecipeStore {
public:
    struct Row {
        qint64 rowId = 0;         // the recipe row itself (the table has no id column)
        qint64 partId = 0;        // spid2
        bool partExists = false;  // false: the part's product row was deleted
        QString txm, ppgg, dw;
        Quantity kc;              // the part's stock
        Money xs;
        Quantity sl;
    };

    RecipeStore(const QSqlDatabase &db, const RecipeKind &kind);

    // The whole's recipe in entry order; a part whose product is gone is
    // listed with empty code, name, unit and stock.
    QList<Row> rows(qint64 wholeId) const;
    // A row of the part with the working quantity `xs` x `quantity`.
    void add(qint64 wholeId, qint64 partId, Money xs, Quantity quantity);
    // Removes this one row of the whole's recipe; false when it is not one.
    bool remove(qint64 wholeId, qint64 rowId);
    // Every row of the whole: `sl` := `xs` x quantity.
    void setWorkingQuantity(qint64 wholeId, Quantity quantity);

private:
    // `xs` x `quantity`, the working quantity of the part named `ppgg`.
    Quantity working(const QString &ppgg, Money xs, Quantity quantity) const;

    QSqlDatabase m_db;
    const RecipeKind *m_kind;   // one of the kinds' own, which live as long as the program
};
