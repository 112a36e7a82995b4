#pragma once

#include <QString>

struct DocumentKind;

// What tells the payment side from the receipt side: the rows paid against
// purchase bills and the rows received against sales bills, the bills
// themselves as payables and receivables, and their wording. The dialogs,
// pickers and lists of settlement read everything side-specific from here.
struct SettlementKind {
    // Rows and bills.
    QString rowTable;          // "fkfx" / "skfx"
    QString billTable;         // "cgglz" / "xsglz"
    QString partyColumn;       // "ghs" / "kh"
    QString dueColumn;         // "yfe" / "yse"
    QString settledColumn;     // "sfe" / "sse"
    QString partyTitle;        // "厂商" / "客户"
    QString queryPartyLabel;   // in the condition dialogs: "厂　　商" / "客　　户"
    QString dueTitle;          // "应付额" / "应收额"
    QString settledTitle;      // "实付额" / "实收额"

    // The payment / receipt list.
    QString listName;          // "Ffkfx1"
    QString listCaption;       // "采购付款明细表"
    QString amountTitle;       // "付款金额"
    QString signHint;          // "付款＜0：采购退款"
    QString conditionsName;    // "Fcxfkfx1"
    QString positiveKind, negativeKind;   // "采购付款", "采购退款"
    QString listPrintTitle;    // "付款明细表"

    // The entry dialog.
    QString dialogName;        // "Ftjfkfx1"
    QString amountField;       // "fk"
    QString amountLabel;       // "本次付款"
    QString partyLabel;        // "　　厂商"
    QString word;              // "付款": 新增付款, 修改付款, 浏览付款
    QString zeroMessage;       // "本次付款不可为零！"
    QString emptyAmountText;   // what an emptied amount reads: "0" / "0.00"

    // The open-bill picker.
    QString pickerName;        // "Fxzyf1"
    QString pickerCaption;     // "选择应付帐单（采购欠款单）"

    // The slip.
    QString slipTitle;         // after the print header: "付款单"
    QString slipPartyLabel;    // "厂商名称"
    QString slipAmountLabel;   // "付款金额"

    // The payables / receivables list.
    QString billListName;      // "Fyffx1"
    QString billListCaption;   // "采购应付明细表"
    QString billSignHint;      // "欠款＜0：采购应退款（厂商欠本店的款）"
    QString billConditionsName;          // "Fcxyffx1"
    QString owedKind, owedBackKind;      // "采购应付", "采购应退"
    // Payables: any character typed in the kind list moves on to the
    // partner, as Enter does (receivables: Enter alone).
    bool kindTypingMovesOn = false;
    QString noBillMessage;     // 查单 on no row: "没有单据可查阅！"
    QString billPrintTitle;    // "应付明细表"

    QString newCaption() const { return QStringLiteral("新增") + word; }
    QString modifyCaption() const { return QStringLiteral("修改") + word; }
    QString browseCaption() const { return QStringLiteral("浏览") + word; }
    // The documents whose headers are the bills, for the viewer.
    const DocumentKind &documents() const;

    static const SettlementKind &payment();
    static const SettlementKind &receipt();
};
