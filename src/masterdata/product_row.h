#pragma once

#include "common/money.h"

#include <QSqlRecord>
#include <QString>

// One row of `sp` as the program reads it. Empty prices read as zero.
struct ProductRow {
    qint64 id = 0;
    QString lb, txm, ppgg, dw;
    Money jj, xjpf, xjls;
    Quantity kcsl;
    Money kcjg, kcje, slt, jet;
    QString ms, bz;

    // Throws DbError, naming the product and the figure, when Money cannot
    // hold one of its figures: a document or stock change never starts from it.
    static ProductRow fromRecord(const QSqlRecord &record);
    // A figure of the product named `ppgg` from its column (kcsl, kcjg...),
    // read the same way for any statement over sp.
    static Money figure(const QVariant &value, const QString &ppgg, const QString &column);
    // How a message names that figure: "商品“吊灯”的库存金额".
    static QString figureName(const QString &ppgg, const QString &column);
};
