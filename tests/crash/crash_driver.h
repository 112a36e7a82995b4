#pragma once

#include "common/money.h"
#include "crash_journal.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

struct DocumentKind;
struct SettlementKind;
struct RecipeKind;

// What the crash test's driver process does over and over: one business
// operation at a time, picked at random, through the program's use cases
// (approve or hold a new document, approve a pending one, un-approve or
// delete a document, pay or receive, take a payment back or remove it,
// assemble, split, convert, zero stock, import).
//
// With a journal, each operation is announced before it runs and its result
// written after it returned. Its writes also record the operation's number in
// `crash_done`, inside the operation's own transaction (temporary triggers of
// this connection), so a checker can tell an operation that committed from
// one that did not even when the driver was killed before writing the result.
class CrashDriver {
public:
    // `workbook`: the import workbook whose "QQQQQQQ" marks each import numbers anew;
    // copies are written into `workDir`.
    CrashDriver(QSqlDatabase db, quint32 seed, const QString &workbook, const QString &workDir);

    // Reads the names the operations use and drops lines a killed run left
    // staged (as an entry form does when it opens). With `journal`, installs
    // the marks and continues the journal's numbering. Throws DbError.
    bool prepare(CrashJournal *journal, const QString &journalPath, QString *error);

    // One operation; false when none could be run (a database failure outside a use case).
    bool step();
    qint64 nextOp() const { return m_op; }

private:
    using Work = std::function<QString(QString *why)>;   // "done", "refused" or "failed"

    // Announces the operation, runs it with its writes marked, records the result.
    void run(QJsonObject intent, const Work &work);
    void mark(qint64 op);

    void document(const DocumentKind &kind, bool approve);
    void approvePending(const DocumentKind &kind);
    void changeDocument(const DocumentKind &kind, bool remove);
    void settle(const SettlementKind &kind);
    void changeSettlement(const SettlementKind &kind, bool remove);
    void assemble(const RecipeKind &kind);
    void convert();
    void zero();
    void import();

    QDate today() const;
    Money cents(qint64 from, qint64 to);   // a random amount with two decimals
    Money paidPart(Money payable);         // nothing, all of it, or a part
    template <typename T> const T &pick(const QList<T> &list) { return list[m_rng.bounded(qsizetype(list.size()))]; }
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {}) const;

    QSqlDatabase m_db;
    QRandomGenerator m_rng;
    QString m_workbook, m_workDir;
    CrashJournal *m_journal = nullptr;
    qint64 m_op = 1;
    QStringList m_employees, m_suppliers, m_customers;
};
