#pragma once

#include "common/failure.h"
#include "common/money.h"
#include "input_refusal.h"
#include "settlement_kind.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the entry dialog holds when 保存 is pressed, as typed, and the bill
// it showed.
struct SettlementInput {
    QDate date;
    QString dh, party;
    Money arrears;          // the bill's stored arrears, all four decimals; 0: no bill
    QString amount, jsr, bz;
    qint64 billId = 0;      // the header of the bill looked up or chosen; 0: none
};

// A payment or receipt ready to be written.
struct SettlementEntry {
    QDate date;
    QString dh, party, jsr, bz;
    Money amount;           // two decimals; below 0: a refund
    // The header of the bill it settles; 0: the one bill its number and partner name.
    qint64 billId = 0;
};

// An approved bill with arrears, as the bill look-up finds it.
struct OpenBill {
    qint64 id = 0;          // its header's
    QString dh, party;
    Money arrears;

    // The bill with its stored arrears `qk`; throws DbError naming them when
    // Money cannot hold them, so no payment is figured from another number.
    static OpenBill of(const QVariant &id, const QString &dh, const QString &party, const QVariant &qk);
};

// The settlement rule: a payment (receipt) row is applied to its bill's paid
// (received) amount and arrears when it is saved and taken off again when it
// is un-approved, each in one transaction, so a row and its bill never
// disagree. Deleting a row leaves the bill as it is (un-approve first to take
// the amount off).
class SettlementBook {
public:
    SettlementBook(const QSqlDatabase &db, const SettlementKind &kind) : m_db(db), m_kind(kind) {}

    // The checks of 保存 in the order the staff are told; fills `entry` when they pass.
    static std::optional<InputRefusal> check(const SettlementKind &kind, const SettlementInput &input,
                                             SettlementEntry *entry);

    // The one approved bill with arrears of this number, and of this partner
    // when one is given; nothing when there is none, or more than one to
    // choose from. Throws DbError.
    std::optional<OpenBill> openBill(const QString &dh, const QString &party = QString()) const;
    // Whether more than one bill of the side carries the number, so that the
    // number alone names none of them. Throws DbError.
    bool numberShared(const QString &dh) const;

    // A new approved row, applied to its bill; `id` is the row's. Refused,
    // writing nothing, when the bill chosen is gone or no longer approved, or
    // when none was chosen and its partner has more than one bill of the number.
    bool add(const SettlementEntry &entry, qint64 *id, Failure *failure);
    // An un-approved row rewritten, approved again and applied to its
    // (possibly other) bill; refused as add() is.
    bool modify(qint64 id, const SettlementEntry &entry, Failure *failure);
    // An approved row made "未审核", its amount taken off its bill; refused
    // when its partner has more than one bill of its number.
    bool unapprove(qint64 id, Failure *failure);
    // The row removed, whatever its status; the bill is not touched.
    bool remove(qint64 id, Failure *failure);

private:
    enum class Settled { Done, NoBill, Shared };
    // Adds `delta` to the settled amount of the bill of the number and
    // partner, the one of header `billId` when given, and recomputes its
    // arrears. NoBill when there is no such bill (or, `approvedOnly`, no
    // approved one); Shared, touching none, when `billId` is 0 and the
    // partner has more than one bill of the number.
    Settled settleBill(const QString &dh, const QString &party, qint64 billId, Money delta, bool approvedOnly);
    // The refusal of `operation` (付款, 反审...) for what settleBill() met; empty when done.
    static QString refusal(Settled settled, const QString &dh, const QString &operation);
    void write(const QString &sql, const SettlementEntry &entry, const QVariant &id = {});

    QSqlDatabase m_db;
    const SettlementKind &m_kind;
};
