#pragma once

#include "common/money.h"
#include "settlement/settlement_kind.h"
#include "test_database.h"

// A bill of the kind's side, dated 2026-03-01 by 张三: due `due`, settled
// `settled`, arrears the difference.
inline void addBill(const TestDatabase &t, const SettlementKind &k, const QString &dh, const QString &due,
                    const QString &settled = QStringLiteral("0"), const QString &party = QStringLiteral("光明灯具厂"),
                    const QString &shbj = QStringLiteral("已审核"))
{
    t.exec(QStringLiteral("insert into %1 (shbj, dh, rq, %2, jsr, hjsl, hjje, yhe, %3, %4, qk) "
                          "values (?, ?, '2026-03-01', ?, '张三', 1, ?, 0, ?, ?, ?)")
               .arg(k.billTable, k.partyColumn, k.dueColumn, k.settledColumn),
           {shbj, dh, party, due, due, settled, Money::parse(due).minus(Money::parse(settled)).value().toShortString()});
}
