/*
 * Checks and writes rows of other income and expense in `szfx`. check() turns what was typed into
 * an IncomeExpenseEntry or into the first refusal met. add(), modify() and remove() each run their
 * statements through commitUnlessRefused, so each is one transaction and a non-empty text rolls it
 * back. values() gives the bound values of insert and update in the same column order, and
 * modify() appends the id for its where clause.
 */
#include "income_expense_book.h"

#include "amount_input.h"
#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "refusable_work.h"

std::optional<InputRefusal> IncomeExpenseBook::check(const IncomeExpenseInput &input, IncomeExpenseEntry *entry)
{
    // The trimmed kind is what is compared and stored; item, employee and remark are only tested
    // trimmed for emptiness and are stored as typed.
    const QString lb = input.lb.trimmed();
    if (lb.isEmpty())
        return InputRefusal{QStringLiteral("类别不可为空！"), QStringLiteral("ComboBox1")};
    if (!kinds().contains(lb))
        return InputRefusal{QStringLiteral("类别只能是收入或支出！"), QStringLiteral("ComboBox1")};
    if (input.xm.trimmed().isEmpty())
        return InputRefusal{QStringLiteral("项目不可为空！"), QStringLiteral("xm")};
    Money amount;
    if (const std::optional<QString> refused = AmountInput::refusal(QStringLiteral("金额"), input.amount, &amount))
        return InputRefusal{*refused, QStringLiteral("je")};
    // These tests use the parsed Money, whatever form of text AmountInput::refusal let through.
    if (amount.isNegative())
        return InputRefusal{QStringLiteral("金额不可为负数！"), QStringLiteral("je")};
    if (amount.isZero())
        return InputRefusal{QStringLiteral("金额不可为零！"), QStringLiteral("je")};
    if (input.jsr.trimmed().isEmpty())
        return InputRefusal{QStringLiteral("经办人不可为空！"), QStringLiteral("jsr")};
    *entry = IncomeExpenseEntry{input.date, lb, input.xm, input.jsr, input.bz, amount};
    return std::nullopt;
}

QVariantList IncomeExpenseBook::values(const IncomeExpenseEntry &e) const
{
    // The kind picks the column: 收入 with 120 binds se = 120 and ze = 0, and 支出 binds the reverse;
    // the order follows the column lists of insert and update.
    const bool income = e.lb == Income;
    const QVariant zero = StoredFigure::bind(Money());
    return {e.date.toString(QStringLiteral("yyyy-MM-dd")), e.lb, e.xm,
            income ? StoredFigure::bind(e.amount) : zero, income ? zero : StoredFigure::bind(e.amount), e.jsr, e.bz};
}

bool IncomeExpenseBook::add(const IncomeExpenseEntry &entry, qint64 *id, Failure *failure)
{
    return commitUnlessRefused(m_db, [&] {
        Database::exec(m_db, QStringLiteral("insert into szfx (rq, lb, xm, se, ze, jsr, bz) values (?, ?, ?, ?, ?, ?, ?)"),
                       values(entry));
        // Read on the same connection inside the same transaction right after the insert, so it
        // names this row; a null `id` skips it.
        if (id)
            *id = Database::scalar(m_db, QStringLiteral("select last_insert_rowid()")).toLongLong();
        return QString();
    }, failure);
}

bool IncomeExpenseBook::modify(qint64 id, const IncomeExpenseEntry &entry, Failure *failure)
{
    return commitUnlessRefused(m_db, [&] {
        // An update of a missing id would change nothing and report success, so absence is refused
        // first and the transaction rolls back.
        if (!Database::exists(m_db, QStringLiteral("select 1 from szfx where id = ?"), {id}))
            return QStringLiteral("没有收支可修改！");
        Database::exec(m_db,
                       QStringLiteral("update szfx set rq = ?, lb = ?, xm = ?, se = ?, ze = ?, jsr = ?, bz = ? where id = ?"),
                       values(entry) << id);
        return QString();
    }, failure);
}

bool IncomeExpenseBook::remove(qint64 id, Failure *failure)
{
    return commitUnlessRefused(m_db, [&] {
        // A missing id deletes nothing and still commits as success.
        Database::exec(m_db, QStringLiteral("delete from szfx where id = ?"), {id});
        return QString();
    }, failure);
}
