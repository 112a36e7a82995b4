#pragma once

#include "common/failure.h"
#include "common/money.h"
#include "input_refusal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// What the income/expense dialog holds when 保存 is pressed, as typed.
struct IncomeExpenseInput {
    QDate date;
    QString lb, xm, amount, jsr, bz;
};

// One row of other income or expense, ready to be written.
struct IncomeExpenseEntry {
    QDate date;
    QString lb, xm, jsr, bz;
    Money amount;           // two decimals, above 0
};

// Other income and expenses (`szfx`): stand-alone rows, no number, no status.
// The kind is one of the two, and both `se` and `ze` are always written: the
// amount in the kind's column, 0 in the other.
class IncomeExpenseBook {
public:
    static inline const QString Income = QStringLiteral("收入");
    static inline const QString Expense = QStringLiteral("支出");
    static QStringList kinds() { return {Income, Expense}; }

    explicit IncomeExpenseBook(const QSqlDatabase &db) : m_db(db) {}

    // The checks of 保存 in the order the staff are told; fills `entry` when they pass.
    static std::optional<InputRefusal> check(const IncomeExpenseInput &input, IncomeExpenseEntry *entry);

    bool add(const IncomeExpenseEntry &entry, qint64 *id, Failure *failure);
    bool modify(qint64 id, const IncomeExpenseEntry &entry, Failure *failure);
    bool remove(qint64 id, Failure *failure);

private:
    QVariantList values(const IncomeExpenseEntry &entry) const;

    QSqlDatabase m_db;
};
