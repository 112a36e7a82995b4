/*
 * Defines the two settlement sides, payment against purchase bills and receipt against sales
 * bills, as two fixed SettlementKind values. Each is built once, on first call, by a lambda that
 * sets every field, and is returned by const reference for the dialogs, pickers and lists to read.
 * documents() maps a side to the DocumentKind whose headers are its bills.
 */
#include "settlement_kind.h"

#include "documents/document_kind.h"

const DocumentKind &SettlementKind::documents() const
{
    // Wholesale and retail headers share one table and one viewer.
    return rowTable == QLatin1String("fkfx") ? DocumentKind::purchase() : DocumentKind::wholesale();
}

const SettlementKind &SettlementKind::payment()
{
    // A function-local static, built by the lambda on first use only; C++ makes that first
    // initialisation happen once even with concurrent callers, and the reference stays valid for
    // the program's life.
    static const SettlementKind k = [] {
        SettlementKind k;
        k.rowTable = QStringLiteral("fkfx");
        k.billTable = QStringLiteral("cgglz");
        k.partyColumn = QStringLiteral("ghs");
        k.dueColumn = QStringLiteral("yfe");
        k.settledColumn = QStringLiteral("sfe");
        k.partyTitle = QStringLiteral("厂商");
        k.queryPartyLabel = QStringLiteral("厂　　商");
        k.dueTitle = QStringLiteral("应付额");
        k.settledTitle = QStringLiteral("实付额");
        k.listName = QStringLiteral("Ffkfx1");
        k.listCaption = QStringLiteral("采购付款明细表");
        k.amountTitle = QStringLiteral("付款金额");
        k.signHint = QStringLiteral("付款＜0：采购退款");
        k.conditionsName = QStringLiteral("Fcxfkfx1");
        k.positiveKind = QStringLiteral("采购付款");
        k.negativeKind = QStringLiteral("采购退款");
        k.listPrintTitle = QStringLiteral("付款明细表");
        k.dialogName = QStringLiteral("Ftjfkfx1");
        k.amountField = QStringLiteral("fk");
        k.amountLabel = QStringLiteral("本次付款");
        k.partyLabel = QStringLiteral("　　厂商");
        k.word = QStringLiteral("付款");
        k.zeroMessage = QStringLiteral("本次付款不可为零！");
        // The payment side shows an emptied amount as "0", while the receipt side uses "0.00".
        k.emptyAmountText = QStringLiteral("0");
        k.pickerName = QStringLiteral("Fxzyf1");
        k.pickerCaption = QStringLiteral("选择应付帐单（采购欠款单）");
        k.slipTitle = QStringLiteral("付款单");
        k.slipPartyLabel = QStringLiteral("厂商名称");
        k.slipAmountLabel = QStringLiteral("付款金额");
        k.billListName = QStringLiteral("Fyffx1");
        k.billListCaption = QStringLiteral("采购应付明细表");
        k.billSignHint = QStringLiteral("欠款＜0：采购应退款（厂商欠本店的款）");
        k.billConditionsName = QStringLiteral("Fcxyffx1");
        k.owedKind = QStringLiteral("采购应付");
        k.owedBackKind = QStringLiteral("采购应退");
        // Set on the payment side only; receipt keeps the default false, so there only Enter moves
        // on from the kind list.
        k.kindTypingMovesOn = true;
        k.noBillMessage = QStringLiteral("没有单据可查阅！");
        k.billPrintTitle = QStringLiteral("应付明细表");
        return k;
    }();
    return k;
}

const SettlementKind &SettlementKind::receipt()
{
    // Built the same way as payment(), field for field, with the sales-side tables, columns and
    // wording.
    static const SettlementKind k = [] {
        SettlementKind k;
        k.rowTable = QStringLiteral("skfx");
        k.billTable = QStringLiteral("xsglz");
        k.partyColumn = QStringLiteral("kh");
        k.dueColumn = QStringLiteral("yse");
        k.settledColumn = QStringLiteral("sse");
        k.partyTitle = QStringLiteral("客户");
        k.queryPartyLabel = QStringLiteral("客　　户");
        k.dueTitle = QStringLiteral("应收额");
        k.settledTitle = QStringLiteral("实收额");
        k.listName = QStringLiteral("Fskfx1");
        k.listCaption = QStringLiteral("销售收款明细表");
        k.amountTitle = QStringLiteral("收款金额");
        k.signHint = QStringLiteral("收款＜0：销售退款");
        k.conditionsName = QStringLiteral("Fcxskfx1");
        k.positiveKind = QStringLiteral("销售收款");
        k.negativeKind = QStringLiteral("销售退款");
        k.listPrintTitle = QStringLiteral("收款明细表");
        k.dialogName = QStringLiteral("Ftjskfx1");
        k.amountField = QStringLiteral("sk");
        k.amountLabel = QStringLiteral("本次收款");
        k.partyLabel = QStringLiteral("　　客户");
        k.word = QStringLiteral("收款");
        k.zeroMessage = QStringLiteral("本次收款不可为零！");
        k.emptyAmountText = QStringLiteral("0.00");
        k.pickerName = QStringLiteral("Fxzys1");
        k.pickerCaption = QStringLiteral("选择应收帐单（销售欠款单）");
        k.slipTitle = QStringLiteral("收款单");
        k.slipPartyLabel = QStringLiteral("客户名称");
        k.slipAmountLabel = QStringLiteral("收款金额");
        k.billListName = QStringLiteral("Fysfx1");
        k.billListCaption = QStringLiteral("销售应收明细表");
        k.billSignHint = QStringLiteral("欠款＜0：销售应退款（本店欠客户的款）");
        k.billConditionsName = QStringLiteral("Fcxysfx1");
        k.owedKind = QStringLiteral("销售应收");
        k.owedBackKind = QStringLiteral("销售应退");
        // The message wording differs from the payment side's.
        k.noBillMessage = QStringLiteral("没有明细可查阅！");
        k.billPrintTitle = QStringLiteral("应收明细表");
        return k;
    }();
    return k;
}
