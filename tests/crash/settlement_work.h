#pragma once

#include "driver_work.h"

struct SettlementKind;

// The crash driver's payments and receipts, through the settlement book as
// its dialog and list use it: a new row against an open bill; an
// un-approved row saved again (date, amount, employee, remark, and the bill
// the clerk picks, its own or another open one); un-approve and delete.
class SettlementWork : public DriverWork {
public:
    using DriverWork::DriverWork;

    void settle(const SettlementKind &kind);
    void modify(const SettlementKind &kind);
    void change(const SettlementKind &kind, bool remove);

private:
    // The approved bills with arrears, as the bill picker lists them: number, partner, arrears.
    QList<QVariantList> openBills(const SettlementKind &kind) const;
};
