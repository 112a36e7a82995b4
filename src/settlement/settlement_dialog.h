#pragma once

#include "entry_dialog.h"
#include "settlement_book.h"
#include "settlement_kind.h"

#include <QSqlRecord>
#include <functional>

class QDateEdit;
class QLineEdit;

// `Ftjfkfx1` / `Ftjskfx1`: one payment or receipt against one open bill.
// 新增 stays open for the next one; 修改 saves an un-approved row again and
// closes; 浏览 shows a row and writes nothing. The settlement itself is
// SettlementBook's; `saved` tells the list which row was written. A typed
// number that several bills carry fills in none of them: Enter opens the
// picker on those bills for the clerk to choose, and the payment goes to the
// bill chosen, by its header.
class SettlementDialog : public EntryDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify, Browse };
    // After a save: the row's id, and whether it was added.
    using Saved = std::function<void(qint64 id, bool added)>;

    // Modify and browse show `row` (a row of the kind's table).
    SettlementDialog(const SettlementKind &kind, const AppContext &context, Mode mode,
                     const std::optional<QSqlRecord> &row, Saved saved, QWidget *parent);

    Mode mode() const { return m_mode; }

public slots:
    void save() override;
    void print() override;
    void pickBill();
    void pickEmployee();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void lookUpBill();
    // Shows the bill's arrears and keeps it as the one the payment settles; none: "0".
    void holdBill(const std::optional<OpenBill> &bill);
    // The open bill of the number in `dh`; of a number several bills carry,
    // only `party`'s (none without a partner: the clerk chooses in the picker).
    std::optional<OpenBill> billOfNumber(const QString &party);
    SettlementInput input() const;

    const SettlementKind &m_kind;
    Mode m_mode;
    qint64 m_id = 0;
    Saved m_saved;
    QString m_sharedNumber;     // the number in `dh` when several bills carry it
    // The bill shown, which the payment settles, with its arrears as stored
    // (the field may show them shortened); none: no bill.
    std::optional<OpenBill> m_bill;
    QDateEdit *m_date;
    QLineEdit *m_dh, *m_amount, *m_bz;
    // The bill's partner and arrears as the look-up or the picker found them, and the employee.
    ChosenText m_party, m_arrears, m_jsr;
};
