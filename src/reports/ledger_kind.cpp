/*
 * Three function-local static LedgerKind values are built once, on the first call, and returned by
 * reference. They fill the struct's fields in declaration order: abbreviation, table, word,
 * returns legend, partner column, title and label, in and out items, grouping label, hasCost. From
 * purchase's cg come names such as Fcgfx1 and TFcgfx1.
 */
#include "ledger_kind.h"

const LedgerKind &LedgerKind::purchase()
{
    static const LedgerKind k{QStringLiteral("cg"), QStringLiteral("cgfx"), QStringLiteral("采购"),
                              QStringLiteral("数量＜0：采购退货"), QStringLiteral("ghs"), QStringLiteral("厂商"),
                              QStringLiteral("厂　商"), QStringLiteral("采购入库"), QStringLiteral("采购退货"),
                              QStringLiteral("厂商分组统计"), false};
    return k;
}

const LedgerKind &LedgerKind::sales()
{
    // Sales is the only kind with hasCost set, so only its lists show cost and profit.
    static const LedgerKind k{QStringLiteral("xs"), QStringLiteral("xsfx"), QStringLiteral("销售"),
                              QStringLiteral("数量＜0：销售退货"), QStringLiteral("kh"), QStringLiteral("客户"),
                              QStringLiteral("客　户"), QStringLiteral("销售出库"), QStringLiteral("销售退货"),
                              QStringLiteral("客户分组统计"), true};
    return k;
}

const LedgerKind &LedgerKind::movement()
{
    // Movement's partner is the reason column lx, not a trading party.
    static const LedgerKind k{QStringLiteral("rk"), QStringLiteral("rkfx"), QStringLiteral("库存异动"),
                              QStringLiteral("数量＜0：异动出库"), QStringLiteral("lx"), QStringLiteral("异动原因"),
                              QStringLiteral("原　因"), QStringLiteral("异动入库"), QStringLiteral("异动出库"),
                              QStringLiteral("异动原因分组统计"), false};
    return k;
}
