#include "product_row.h"

#include <QVariant>

ProductRow ProductRow::fromRecord(const QSqlRecord &r)
{
    ProductRow p;
    p.id = r.value(QStringLiteral("id")).toLongLong();
    p.lb = r.value(QStringLiteral("lb")).toString();
    p.txm = r.value(QStringLiteral("txm")).toString();
    p.ppgg = r.value(QStringLiteral("ppgg")).toString();
    p.dw = r.value(QStringLiteral("dw")).toString();
    p.jj = Money::fromVariant(r.value(QStringLiteral("jj")));
    p.xjpf = Money::fromVariant(r.value(QStringLiteral("xjpf")));
    p.xjls = Money::fromVariant(r.value(QStringLiteral("xjls")));
    p.kcsl = Money::fromVariant(r.value(QStringLiteral("kcsl")));
    p.kcjg = Money::fromVariant(r.value(QStringLiteral("kcjg")));
    p.kcje = Money::fromVariant(r.value(QStringLiteral("kcje")));
    p.slt = Money::fromVariant(r.value(QStringLiteral("slt")));
    p.jet = Money::fromVariant(r.value(QStringLiteral("jet")));
    p.ms = r.value(QStringLiteral("ms")).toString();
    p.bz = r.value(QStringLiteral("bz")).toString();
    return p;
}
