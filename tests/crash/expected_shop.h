#pragma once

#include "expected_rows.h"
#include "shop_state.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>

// Every row the crash test's model expects in the shop, in the shape the
// model's rules work on; state() renders it for the comparison.
struct ExpectedShop {
    QMap<qint64, ProductState> products;
    // The id the next product row gets: one above every id the table ever gave.
    qint64 nextProductId = 1;
    QMap<QString, DocumentState> documents;      // by upper-case number
    QMap<QString, QList<LineState>> lines;       // by upper-case number, in the order entered
    QMap<QString, QList<LedgerState>> ledger;    // by upper-case number
    QList<PaymentRow> payments;
    QList<IncomeRow> incomes;
    QList<RecipeRow> recipes[2];                 // assembly (zu), split (chai)
    // The rows of the shop's other tables (partners, code lists, operators,
    // work tables...): no operation but emptying touches them.
    QMap<QString, QStringList> others;

    // The generated shop before the first operation.
    static ExpectedShop read(const QSqlDatabase &pristine);
    ShopState state() const;

    static QString recipeTable(int which) { return which == 0 ? QStringLiteral("zu") : QStringLiteral("chai"); }
};
