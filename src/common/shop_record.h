#pragma once

#include <QSqlDatabase>
#include <QString>

// The one row of `danwei`: the shop's name, print header and notes.
struct ShopRecord {
    QString mczc, mcdy, lxr, dh, cz, dz, bz1, bz2, bz3, bz4;

    // Throws DbError when the table or its row cannot be read.
    static ShopRecord load(const QSqlDatabase &db);
};
