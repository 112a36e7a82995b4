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

    static ProductRow fromRecord(const QSqlRecord &record);
};
