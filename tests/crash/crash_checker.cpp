/*
 * Judges a shop file left behind by a killed driver. The pristine shop is read into a ShopModel
 * and closed. The killed shop is then opened and run through SQLite's integrity check. If it
 * passes, the op numbers in crash_done are compared with each journal entry's result, and only
 * marked operations are replayed on the model. The model's final state must then equal the shop's.
 * A DbError anywhere becomes one more problem.
 */
#include "crash_checker.h"

#include "common/database/database.h"
#include "crash_journal.h"
#include "shop_model.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// The shop under `path`, opened as the program opens it, for the life of the object.
class OpenShop {
public:
    OpenShop(const QString &path, const QString &name) : m_name(name)
    {
        m_open = Database::open(path, name, &m_error);
    }
    // The connection is closed by name even when opening failed, so two OpenShop objects alive
    // together need different names.
    ~OpenShop() { Database::close(m_name); }
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

private:
    QString m_name, m_error;
    bool m_open = false;
};

QStringList integrityProblems(const QSqlDatabase &db)
{
    QStringList out;
    // A sound file gives the single row "ok"; every other row is one message, kept as a problem.
    QSqlQuery q = Database::exec(db, QStringLiteral("PRAGMA integrity_check"));
    while (q.next())
        if (q.value(0).toString() != QLatin1String("ok"))
            out << QStringLiteral("integrity: ") + q.value(0).toString();
    return out;
}

} // namespace

CrashReport CrashChecker::check(const QString &database, const QString &pristine, const QString &journal)
{
    CrashReport report;
    try {
        ShopModel model;
        {
            // The pristine connection closes at the end of this block, before the killed shop is
            // opened.
            OpenShop before(pristine, QStringLiteral("crash-pristine"));
            if (!before.isOpen()) {
                report.problems << QStringLiteral("the generated shop does not open: ") + before.error();
                return report;
            }
            model = ShopModel::read(before.db());
        }
        OpenShop shop(database, QStringLiteral("crash-check"));
        if (!shop.isOpen()) {
            report.problems << QStringLiteral("the shop does not open: ") + shop.error();
            return report;
        }
        const QSqlDatabase db = shop.db();
        report.problems << integrityProblems(db);
        // A file that fails integrity is not compared any further.
        if (!report.problems.isEmpty())
            return report;

        QSet<qint64> marked;
        // Without a crash_done table, no operation counts as committed.
        if (db.tables().contains(QStringLiteral("crash_done"))) {
            QSqlQuery q = Database::exec(db, QStringLiteral("select op from crash_done"));
            while (q.next())
                marked.insert(q.value(0).toLongLong());
        }
        for (const CrashJournal::Entry &e : CrashJournal::read(journal)) {
            ++report.operations;
            const qint64 op = e.intent.value(QLatin1String("op")).toInteger();
            const bool committed = marked.contains(op);
            const QString what = e.intent.value(QLatin1String("do")).toString();
            // A mark and a result must agree: "done" without a mark means a reported commit was
            // lost, and any other result with a mark means writes survived. An empty result, where
            // the kill came before the result line, may go either way.
            if (e.result == QLatin1String("done") && !committed)
                report.problems << QStringLiteral("op %1 (%2) returned done, but nothing of it was kept").arg(op).arg(what);
            if (!e.result.isEmpty() && e.result != QLatin1String("done")) {
                report.problems << QStringLiteral("op %1 (%2) %3: %4").arg(op).arg(what, e.result, e.why);
                if (committed)
                    report.problems << QStringLiteral("op %1 (%2) %3, but its writes were kept").arg(op).arg(what, e.result);
            }
            if (!committed)
                continue;
            ++report.committed;
            ++report.committedByKind[what];
            QString problem;
            // Marked intents are replayed in the order they were begun; the model reports any
            // intent it cannot apply.
            if (!model.apply(e.intent, &problem))
                report.problems << QStringLiteral("op %1 (%2): %3").arg(op).arg(what, problem);
        }
        report.problems << model.state().differences(ShopState::read(db));
    } catch (const DbError &e) {
        report.problems << QStringLiteral("a statement failed: ") + e.message();
    }
    return report;
}
