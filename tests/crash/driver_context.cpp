/*
 * Gives the crash driver's operations one place to run. attach installs the marking triggers and
 * continues the journal's numbering, and run journals each operation around its work with the mark
 * set. The other methods read the shop and draw random values. The single row of crash_current
 * holds the running operation's number, and every write to a listed table copies that number into
 * crash_done.
 */
#include "driver_context.h"

#include "common/database/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The tables the operations write; a write to any of them marks the operation.
const QStringList MarkedTables{
    QStringLiteral("sp"),    QStringLiteral("cgglz"), QStringLiteral("cgglc"), QStringLiteral("cgfx"),
    QStringLiteral("xsglz"), QStringLiteral("xsglc"), QStringLiteral("xsfx"),  QStringLiteral("rkglz"),
    QStringLiteral("rkglc"), QStringLiteral("rkfx"),  QStringLiteral("fkfx"),  QStringLiteral("skfx"),
    QStringLiteral("szfx"),  QStringLiteral("zu"),    QStringLiteral("chai")};

} // namespace

void DriverContext::attach(CrashJournal *journal, const QString &journalPath)
{
    m_journal = journal;
    m_op = CrashJournal::nextOp(journalPath);
    // crash_done is created in the shop's own database, so a mark commits or rolls back together
    // with the write that made it. crash_current is temporary and holds one row, which starts as
    // NULL.
    Database::exec(m_db, QStringLiteral("create table if not exists crash_done (op integer primary key)"));
    Database::exec(m_db, QStringLiteral("create temp table crash_current (op integer)"));
    Database::exec(m_db, QStringLiteral("insert into crash_current values (null)"));
    for (const QString &table : MarkedTables) {
        for (const char *event : {"insert", "update", "delete"}) {
            // Three triggers are made per listed table. insert or ignore keeps one row per
            // operation however many writes it makes, and a NULL number writes nothing.
            Database::exec(m_db, QStringLiteral("create temp trigger crash_%1_%2 after %2 on main.%1 begin "
                                                "insert or ignore into crash_done (op) "
                                                "select op from crash_current where op is not null; end")
                                     .arg(table, QLatin1String(event)));
        }
    }
}

void DriverContext::mark(qint64 op)
{
    // Zero means no operation and is stored as NULL, so writes made between operations leave no
    // mark.
    Database::exec(m_db, QStringLiteral("update crash_current set op = ?"), {op ? QVariant(op) : QVariant()});
}

bool DriverContext::run(QJsonObject intent, const Work &work)
{
    // The number is used up even when there is no journal.
    const qint64 op = m_op++;
    intent.insert(QStringLiteral("op"), op);
    if (m_journal) {
        m_journal->append(intent);
        // The intent is written before the mark and the work, so the journal lists every operation
        // that could have committed.
        mark(op);
    }
    QString why;
    QString result;
    try {
        result = work(&why);
    } catch (const DbError &e) {
        result = QStringLiteral("failed");
        why = e.message();
    }
    if (m_journal) {
        mark(0);
        QJsonObject line{{"op", op}, {"result", result}};
        if (!why.isEmpty())
            line.insert(QStringLiteral("why"), why);
        m_journal->append(line);
    }
    return result == QLatin1String("done");
}

QList<QVariantList> DriverContext::rows(const QString &sql, const QVariantList &values) const
{
    QList<QVariantList> out;
    QSqlQuery q = Database::exec(m_db, sql, values);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

bool DriverContext::exists(const QString &sql, const QVariantList &values) const
{
    return Database::exists(m_db, sql, values);
}

QString DriverContext::tag() const
{
    // Op 42 gives 0000042 with a journal and 9000042 without one.
    return QString::number(m_journal ? m_op : 9000000 + m_op).rightJustified(7, QLatin1Char('0'));
}

bool DriverContext::readNames(QString *error)
{
    auto names = [&](const char *sql) {
        QStringList out;
        for (const QVariantList &r : rows(QLatin1String(sql)))
            out << r.value(0).toString();
        return out;
    };
    m_employees = names("select xm from yg order by id");
    m_suppliers = names("select mc from ghs order by id");
    m_customers = names("select mc from kh order by id");
    if (m_employees.isEmpty() || m_suppliers.isEmpty() || m_customers.isEmpty()) {
        *error = QStringLiteral("the shop has no employees, suppliers or customers");
        return false;
    }
    return true;
}

Money DriverContext::cents(qint64 from, qint64 to)
{
    // from and to are inclusive counts of cents, and each cent is 100 raw units, so cents(0, 99)
    // gives 0.00 to 0.99.
    return Money::fromRaw(100 * (from + qint64(m_rng.bounded(quint64(to - from + 1)))));
}

Money DriverContext::paidPart(Money payable)
{
    if (payable.raw() <= 0)
        return Money();
    switch (m_rng.bounded(3)) {
    case 0:
        return Money();
    case 1:
        return payable;
    default:
        // The part is drawn from zero up to the whole payable, in cents.
        return cents(0, payable.raw() / 100);
    }
}

Quantity DriverContext::quantity()
{
    Quantity sl = Quantity::fromInt(1 + m_rng.bounded(20));
    // One time in four, 5000 raw units add the half, so 3 becomes 3.5.
    if (oneIn(4))
        sl = Quantity::fromRaw(sl.raw() + 5000);
    return sl;
}

QString DriverContext::outcome(bool done, const Failure &failure, QString *why)
{
    if (done)
        return QStringLiteral("done");
    *why = failure.message;
    // A failure with a detail counts as failed, and one with only a message counts as refused.
    return failure.detail.isEmpty() ? QStringLiteral("refused") : QStringLiteral("failed");
}
