#pragma once

#include "common/money.h"

#include <QString>
#include <QStringList>
#include <optional>

// The rows the crash test's model expects, each column as the shop keeps it.
// cells() gives them in ShopTables' order for the comparison.

// A product row (sp). A row made by a stock change holds no prices (NULL).
struct ProductState {
    QString lb, txm, ppgg, dw;
    std::optional<Money> jj, xjpf, xjls;
    Quantity kcsl;
    Money kcjg, kcje;
    std::optional<Money> slt, jet;
    QString ms, bz;

    QStringList cells() const;
};

// A document header; the money columns for purchases and sales only.
struct DocumentState {
    QString dh, shbj, zhidan, kdrq, rq, party, jsr, bz;   // party: supplier, customer or reason
    Quantity hjsl;
    Money hjje, yhe, payable, settled, qk;

    QStringList cells(bool money) const;
};

// A line of a line table, under its staging mark `bj`; cost columns for sales.
struct LineState {
    QString dh, bj, txm, ppgg, dw;
    Quantity sl;
    Money jg, je, cbjg, cbje, maoli;

    // The columns from the product on.
    QStringList figures(bool cost) const;
    QStringList cells(bool cost) const;
    // The same line but for its mark: how an operation names the line it changes.
    bool sameLine(const LineState &o) const;
};

// A ledger row: its line's columns, then the document's party, employee, number and date.
struct LedgerState {
    LineState line;
    QString party, jsr, rq;

    QStringList cells(bool cost) const;
};

// A payment (fkfx) or receipt (skfx) row.
struct PaymentRow {
    QString table, dh, party, rq;
    Money je;
    QString jsr, bz, shbj;

    QStringList cells() const;
    bool operator==(const PaymentRow &) const = default;
};

// Other income or expense (szfx).
struct IncomeRow {
    QString rq, lb, xm;
    Money se, ze;
    QString jsr, bz;

    QStringList cells() const;
    bool operator==(const IncomeRow &) const = default;
};

// A recipe row (zu or chai): whole, part, coefficient, working quantity.
struct RecipeRow {
    qint64 whole = 0, part = 0;
    Money xs;
    Quantity sl;

    QStringList cells() const;
    bool operator==(const RecipeRow &) const = default;
};
