/*
 * Drives the income and expense book the way its dialog does. Each action builds a JSON intent
 * describing the change. It then hands the driver's run a callback that performs the change
 * through IncomeExpenseBook on the driver's database and reports through DriverContext::outcome.
 * Modify and remove first pick an existing szfx row and send all of its columns, so the model can
 * find that same row by value.
 */
#include "income_work.h"

#include "common/database/stored_figure.h"
#include "settlement/income_expense_book.h"

#include <QJsonObject>

namespace {

// Item names drawn at random for new entries.
const QStringList Items{QStringLiteral("房租"), QStringLiteral("水电费"), QStringLiteral("运费"),
                        QStringLiteral("利息收入"), QStringLiteral("废品收入")};

QJsonObject entryJson(const IncomeExpenseEntry &e)
{
    return {{"rq", isoDate(e.date)}, {"lb", e.lb}, {"xm", e.xm}, {"je", e.amount.toShortString()},
            {"jsr", e.jsr},          {"bz", e.bz}};
}

} // namespace

IncomeExpenseEntry IncomeWork::entry()
{
    // The dialog's date may be set back.
    return {m_c.today().addDays(-qint64(m_c.below(10))), m_c.pick(IncomeExpenseBook::kinds()), m_c.pick(Items), m_c.pick(m_c.employees()),
            QStringLiteral("op %1").arg(m_c.nextOp()), m_c.cents(1, 500000)};
}

bool IncomeWork::pickRow(Row *row)
{
    const QList<QVariantList> rows = m_c.rows(QStringLiteral("select id, rq, lb, xm, se, ze, jsr, bz from szfx order by id"));
    if (rows.isEmpty())
        return false;
    const QVariantList &r = m_c.pick(rows);
    row->id = r[0].toLongLong();
    // The figures se and ze are re-rendered as short strings, the form entryJson gives je, so the
    // model parses all amounts from one format.
    row->columns = {{"rq", r[1].toString()},
                    {"lb", r[2].toString()},
                    {"xm", r[3].toString()},
                    {"se", StoredFigure::tryRead(r[4]).value().toShortString()},
                    {"ze", StoredFigure::tryRead(r[5]).value().toShortString()},
                    {"jsr", r[6].toString()},
                    {"bz", r[7].toString()}};
    return true;
}

void IncomeWork::add()
{
    const IncomeExpenseEntry e = entry();
    // The intent is the entry's own columns plus the operation name, which the model's add reads
    // directly.
    QJsonObject intent = entryJson(e);
    intent.insert(QStringLiteral("do"), QStringLiteral("addIncome"));
    m_c.run(intent, [&](QString *why) {
        Failure failure;
        qint64 id = 0;
        return DriverContext::outcome(IncomeExpenseBook(m_c.db()).add(e, &id, &failure), failure, why);
    });
}

void IncomeWork::modify()
{
    Row row;
    if (!pickRow(&row))
        return;
    const IncomeExpenseEntry e = entry();
    // The old row travels under "row" and the new values under "to"; the model finds the old row
    // by every column and replaces it with the new one.
    m_c.run(QJsonObject{{"do", "modifyIncome"}, {"row", row.columns}, {"to", entryJson(e)}}, [&](QString *why) {
        Failure failure;
        return DriverContext::outcome(IncomeExpenseBook(m_c.db()).modify(row.id, e, &failure), failure, why);
    });
}

void IncomeWork::remove()
{
    Row row;
    if (!pickRow(&row))
        return;
    // Only the old row is sent; the model deletes the first row equal to it in every column.
    m_c.run(QJsonObject{{"do", "removeIncome"}, {"row", row.columns}}, [&](QString *why) {
        Failure failure;
        return DriverContext::outcome(IncomeExpenseBook(m_c.db()).remove(row.id, &failure), failure, why);
    });
}
