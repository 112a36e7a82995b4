#pragma once

#include "common/failure.h"
#include "common/money.h"
#include "crash_journal.h"

#include <QDate>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <functional>

// What every operation of the crash test's driver needs: the shop, the
// random choices, and the journal. Each operation is announced before it
// runs and its result written after it returned; its writes also record the
// operation's number in `crash_done`, inside the operation's own transaction
// (temporary triggers of this connection), so a checker can tell an operation
// that committed from one that did not, even when the driver was killed before
// writing the result.
class DriverContext {
public:
    using Work = std::function<QString(QString *why)>;   // "done", "refused" or "failed"

    DriverContext(QSqlDatabase db, quint32 seed) : m_db(db), m_rng(seed) {}

    // Installs the marks and continues the journal's numbering (throws DbError).
    void attach(CrashJournal *journal, const QString &journalPath);
    bool journaled() const { return m_journal != nullptr; }

    // Announces the operation, runs it with its writes marked, records the
    // result; true when it was done. A statement that fails in it is a failure.
    bool run(QJsonObject intent, const Work &work);
    qint64 nextOp() const { return m_op; }

    QSqlDatabase db() const { return m_db; }
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {}) const;
    bool exists(const QString &sql, const QVariantList &values = {}) const;

    // A hundred operations a day keeps every kind far below 999 numbers a day.
    QDate today() const { return QDate(2025, 1, 1).addDays(m_op / 100); }
    // Sets a text apart from those of the generated shop's history (made without a journal).
    QString tag() const;
    // The employee, supplier and customer names of the shop.
    bool readNames(QString *error);
    const QStringList &employees() const { return m_employees; }
    const QStringList &suppliers() const { return m_suppliers; }
    const QStringList &customers() const { return m_customers; }

    quint32 below(quint32 n) { return m_rng.bounded(n); }
    bool oneIn(quint32 n) { return m_rng.bounded(n) == 0; }
    Money cents(qint64 from, qint64 to);    // a random amount with two decimals
    Money paidPart(Money payable);          // nothing, all of it, or a part
    // A quantity of 1 to 20, now and then with a half.
    Quantity quantity();
    template <typename T> const T &pick(const QList<T> &list) { return list[m_rng.bounded(qsizetype(list.size()))]; }

    // The result of a use case that refuses or fails.
    static QString outcome(bool done, const Failure &failure, QString *why);

private:
    void mark(qint64 op);

    QSqlDatabase m_db;
    QRandomGenerator m_rng;
    CrashJournal *m_journal = nullptr;
    qint64 m_op = 1;
    QStringList m_employees, m_suppliers, m_customers;
};

// Dates as the shop writes them.
inline QString isoDate(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
