/*
 * Keeps the model's income and expense rows. add appends what the dialog saved. modify and remove
 * find an existing row by comparing every column with the row the driver read from the database.
 */
#include "model_income.h"

#include "expected_stock.h"
#include "journal_values.h"

using namespace JournalValues;

namespace {

// A row from what the dialog saved.
IncomeRow entered(const QJsonObject &o)
{
    const Money amount = ExpectedStock::cents(number(o, "je"));
    // Only the kind 收入 puts the amount in se; any other kind puts it in ze. For example, je 12.345
    // of 支出 gives se 0 and ze 12.35.
    const bool income = text(o, "lb") == QStringLiteral("收入");
    return {text(o, "rq"), text(o, "lb"), text(o, "xm"), income ? amount : Money(), income ? Money() : amount,
            text(o, "jsr"), text(o, "bz")};
}

} // namespace

qsizetype ModelIncome::find(const QJsonObject &o) const
{
    // The first row equal in all seven fields wins; se and ze are parsed from their short strings,
    // so they compare as figures.
    return m_shop.incomes.indexOf(IncomeRow{text(o, "rq"), text(o, "lb"), text(o, "xm"), number(o, "se"),
                                            number(o, "ze"), text(o, "jsr"), text(o, "bz")});
}

bool ModelIncome::add(const QJsonObject &op, QString *)
{
    m_shop.incomes << entered(op);
    return true;
}

bool ModelIncome::modify(const QJsonObject &op, QString *problem)
{
    const qsizetype at = find(object(op, "row"));
    if (at < 0)
        return fail(problem, QStringLiteral("no income or expense row to modify"));
    m_shop.incomes[at] = entered(object(op, "to"));
    return true;
}

bool ModelIncome::remove(const QJsonObject &op, QString *problem)
{
    const qsizetype at = find(object(op, "row"));
    if (at < 0)
        return fail(problem, QStringLiteral("no income or expense row to delete"));
    m_shop.incomes.removeAt(at);
    return true;
}
