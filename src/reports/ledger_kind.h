#pragma once

#include <QString>

// What tells the purchase, sales and movement ledgers apart in their detail
// lists and statistics: the table, the words of the captions, the partner
// column (supplier, customer, movement reason), the two kinds of rows, and
// whether the rows carry cost and profit. Window names follow from the
// ledger's abbreviation: Fcgfx1 the details, Fcghz1 the statistics,
// Fcxcgfx1 and Fcxcghz1 their condition dialogs; the window host knows the
// windows by their classes, TFcgfx1 and TFcghz1.
struct LedgerKind {
    QString abbreviation;       // cg
    QString table;              // cgfx
    QString word;               // 采购: 采购明细表, 采购统计表
    QString returnsLegend;      // 数量＜0：采购退货
    QString partnerColumn;      // ghs
    QString partnerTitle;       // 厂商: grid column and group title
    QString partnerLabel;       // 厂　商: its condition
    QString inItem, outItem;    // 采购入库 (sl > 0), 采购退货 (sl < 0)
    QString partnerGrouping;    // 厂商分组统计
    bool hasCost = false;       // cbje and maoli, seen by the administrator only

    QString detailName() const { return QStringLiteral("F") + abbreviation + QStringLiteral("fx1"); }
    QString statisticsName() const { return QStringLiteral("F") + abbreviation + QStringLiteral("hz1"); }
    QString detailWindow() const { return QStringLiteral("T") + detailName(); }
    QString statisticsWindow() const { return QStringLiteral("T") + statisticsName(); }
    QString detailConditionsName() const { return QStringLiteral("Fcx") + abbreviation + QStringLiteral("fx1"); }
    QString statisticsConditionsName() const { return QStringLiteral("Fcx") + abbreviation + QStringLiteral("hz1"); }
    QString detailCaption() const { return word + QStringLiteral("明细表"); }
    QString statisticsCaption() const { return word + QStringLiteral("统计表"); }

    static const LedgerKind &purchase();
    static const LedgerKind &sales();
    static const LedgerKind &movement();
};
