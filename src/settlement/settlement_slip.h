#pragma once

#include "common/money.h"
#include "common/printing/report.h"
#include "settlement_kind.h"

#include <QString>

// The slips printed from the settlement dialogs: the payment or receipt slip
// (`TFdyfkd1`) and the other income/expense slip (`TFdyszd1`). One layout:
// the title, the date, four ruled rows (two captioned values, the amount with
// its capitals, the remark) and the signature line.
namespace SettlementSlip {

// What the dialog shows, as shown.
struct Values {
    QString date;           // "yyyy-MM-dd"
    QString first;          // the partner / the item
    QString second;         // the bill number / the kind
    QString amountText;     // the amount as typed
    QString remark, jsr;
    QString operatorName;   // 制单: who prints
};

Report payment(const SettlementKind &kind, const QString &printHeader, const Values &values);
Report incomeExpense(const QString &printHeader, const Values &values);

// "大写:" + the words of the amount; below 0, the words of its absolute value
// and, when `markRefund`, "(退)".
QString capitals(Money amount, bool markRefund);

} // namespace SettlementSlip
