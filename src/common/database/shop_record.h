#pragma once

#include <QSqlDatabase>
#include <QString>

// The one row of `danwei`: the shop's name, print header and notes.
struct ShopRecord {
    QString mczc, mcdy, lxr, dh, cz, dz, bz1, bz2, bz3, bz4;

    // The ten fields in column order.
    static constexpr int FieldCount = 10;
    QString &field(int index);
    const QString &field(int index) const { return const_cast<ShopRecord *>(this)->field(index); }

    // Throws DbError when the table or its row cannot be read.
    static ShopRecord load(const QSqlDatabase &db);

    // The first required field (店铺名称, then 打印抬头) that is empty after
    // trimming, with its message; -1 when both are filled.
    int missingRequired(QString *message) const;
    // Writes the ten fields, as they stand, into the one row; runs inside the
    // caller's transaction and throws DbError.
    void save(const QSqlDatabase &db) const;
};
