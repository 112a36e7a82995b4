#pragma once

#include "common/money.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the crash test compares: the stock figures of every product, every
// document with its lines and ledger rows, and every payment and receipt row.
// Read from a database, or built by replaying the driver's journal
// (ShopModel); two states that differ name each difference.
struct ProductState {
    QString txm, ppgg, dw;
    Quantity kcsl;
    Money kcjg, kcje;
};

struct DocumentState {
    QString shbj;
    Quantity hjsl;
    Money hjje, yhe, payable, settled, qk;   // money columns: purchase and sales only
    QStringList lines;    // saved lines ("yz"), one key each, sorted
    QStringList ledger;   // ledger rows of the number, sorted
};

struct ShopState {
    QMap<qint64, ProductState> products;
    QMap<QString, DocumentState> documents;   // by number
    QStringList payments;                     // "fkfx|number|amount|status", sorted
    // Rows no document or rule accounts for, found while reading.
    QStringList strays;

    static ShopState read(const QSqlDatabase &db);

    // What `actual` has that this state does not, and the other way round.
    QStringList differences(const ShopState &actual) const;

    // The key a line or ledger row is compared by; cost columns for sales.
    static QString lineKey(const QString &txm, const QString &ppgg, const QString &dw, Quantity sl, Money jg,
                           Money je, const Money *cbjg = nullptr, const Money *cbje = nullptr,
                           const Money *maoli = nullptr);
    static QString paymentKey(const QString &table, const QString &dh, Money je, const QString &shbj);
};
