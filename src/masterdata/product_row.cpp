/*
 * Turns sp records into ProductRow: text columns are read as plain strings, and each figure in the
 * table below goes through StoredFigure::read with a message naming the product and the figure,
 * which throws when Money cannot hold the value.
 */
#include "product_row.h"

#include "common/database/stored_figure.h"

#include <QVariant>

namespace {

struct Figure {
    Money ProductRow::*member;
    const char *column;
    const char *label;
};

// One table drives both the reading loop and figureName; a column that is not listed is named by
// its bare column name.
const Figure figures[] = {
    {&ProductRow::jj, "jj", "采购单价"},   {&ProductRow::xjpf, "xjpf", "批发单价"},
    {&ProductRow::xjls, "xjls", "零售单价"}, {&ProductRow::kcsl, "kcsl", "库存数量"},
    {&ProductRow::kcjg, "kcjg", "库存单价"}, {&ProductRow::kcje, "kcje", "库存金额"},
    {&ProductRow::slt, "slt", "数量提成"},  {&ProductRow::jet, "jet", "金额提成"},
};

} // namespace

QString ProductRow::figureName(const QString &ppgg, const QString &column)
{
    QString label = column;
    for (const Figure &f : figures)
        if (column == QLatin1String(f.column))
            label = QString::fromUtf8(f.label);
    return QStringLiteral("商品“%1”的%2").arg(ppgg, label);
}

Money ProductRow::figure(const QVariant &value, const QString &ppgg, const QString &column)
{
    return StoredFigure::read(value, figureName(ppgg, column));
}

ProductRow ProductRow::fromRecord(const QSqlRecord &r)
{
    ProductRow p;
    p.id = r.value(QStringLiteral("id")).toLongLong();
    p.lb = r.value(QStringLiteral("lb")).toString();
    p.txm = r.value(QStringLiteral("txm")).toString();
    // The name is read before the figures, so any failure message can name the product.
    p.ppgg = r.value(QStringLiteral("ppgg")).toString();
    p.dw = r.value(QStringLiteral("dw")).toString();
    for (const Figure &f : figures) {
        const QString column = QString::fromLatin1(f.column);
        p.*f.member = figure(r.value(column), p.ppgg, column);
    }
    p.ms = r.value(QStringLiteral("ms")).toString();
    p.bz = r.value(QStringLiteral("bz")).toString();
    return p;
}
