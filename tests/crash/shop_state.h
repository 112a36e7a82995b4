#pragma once

#include "common/money.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the crash test compares: the stock figures of every product, every
// document with every column of its header, its lines and its ledger rows,
// and every column of every payment and receipt row. Read from a database,
// or built by replaying the driver's journal (ShopModel); two states that
// differ name each difference.
struct ProductState {
    QString txm, ppgg, dw;
    Quantity kcsl;
    Money kcjg, kcje;
};

struct DocumentState {
    QString dh, shbj, zhidan, kdrq, rq, party, jsr, bz;   // party: supplier, customer or reason
    Quantity hjsl;
    Money hjje, yhe, payable, settled, qk;   // money columns: purchase and sales only
    QStringList lines;    // saved lines ("yz"), one key each, sorted
    QStringList ledger;   // ledger rows of the number, every column, sorted
};

// A payment or receipt row, every column but its id.
struct PaymentRow {
    QString table, dh, party, rq;
    Money je;
    QString jsr, bz, shbj;
};

struct ShopState {
    QMap<qint64, ProductState> products;
    QMap<QString, DocumentState> documents;   // by number, upper case
    QStringList payments;                     // paymentKey of each row, sorted
    // Rows no document or rule accounts for, found while reading.
    QStringList strays;

    static ShopState read(const QSqlDatabase &db);

    // What `actual` has that this state does not, and the other way round.
    QStringList differences(const ShopState &actual) const;

    // The key a line is compared by; cost columns for sales.
    static QString lineKey(const QString &txm, const QString &ppgg, const QString &dw, Quantity sl, Money jg,
                           Money je, const Money *cbjg = nullptr, const Money *cbje = nullptr,
                           const Money *maoli = nullptr);
    // A ledger row: its line's columns, then the document's party, employee, number and date.
    static QString ledgerKey(const QString &lineKey, const QString &party, const QString &jsr, const QString &dh,
                             const QString &rq);
    static QString paymentKey(const PaymentRow &row);
};
