#include "common/database/database.h"
#include "database_snapshot.h"
#include "documents/unit_conversion.h"
#include "other_program.h"
#include "test_database.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QThread>
#include <QtTest>
#include <sqlite3.h>

// Another program writing the shop file (the sqlite3 shell, a script) while
// the program works on it: the program waits for the other's transaction and
// then succeeds, or, when the wait runs out, says in Chinese that the database
// is busy and writes nothing. (A second copy of the program itself does not
// start; see the start-up tests.) The other program is this test's executable
// started again, writing with plain SQL on a connection of its own.
namespace {

const Quantity One = Quantity::fromInt(1);
const StockService::Product Box{"SD7", "射灯 SD-7", "箱"};
const char *const BusyMessage = "数据库正被其他程序使用，请稍后重试！";

// Each conversion reads the source row before it writes it: the read-then-
// write pattern that fails at once, without waiting, when two programs each
// hold a read lock and both want to write.
int convertMany(const QSqlDatabase &db, qint64 source, int times)
{
    int done = 0;
    for (int i = 0; i < times; ++i) {
        Failure failure;
        if (UnitConversion(db).run(source, Box, One, Quantity::fromInt(10), &failure) == UnitConversion::Outcome::Done)
            ++done;
        else
            qWarning("%s %s", qPrintable(failure.message), qPrintable(failure.detail));
    }
    return done;
}

// One write of the other program in a deferred transaction, the sqlite3
// shell's way: it reads the stock, then writes it one lower. When SQLite
// refuses it (both sides read, both want to write) it rolls back, and the
// caller tries again, as a careful script would.
bool takeOne(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.exec("BEGIN") && q.prepare("select kcsl from sp where id = ?");
    if (ok) {
        q.addBindValue(id);
        ok = q.exec() && q.next();
    }
    const double kcsl = ok ? q.value(0).toDouble() : 0;
    q.finish();
    if (ok && q.prepare("update sp set kcsl = ? where id = ?")) {
        q.addBindValue(kcsl - 1);
        q.addBindValue(id);
        if (q.exec() && q.exec("COMMIT"))
            return true;
    }
    q.exec("ROLLBACK");
    return false;
}

// The other program: "write PATH ID TIMES" (that many stock writes, each
// retried until it went through) or "hold PATH MS" (a write transaction kept
// open that long, as a slow script would).
int otherProgram(const QStringList &args)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
    db.setDatabaseName(args.value(1));
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.open())
        return 2;
    if (args.value(0) == QLatin1String("write")) {
        int tries = 0;
        for (int i = args.value(3).toInt(); i > 0; --i)
            while (!takeOne(db, args.value(2).toLongLong()))
                if (++tries > 10000)
                    return 1;
        return 0;
    }
    QSqlQuery q(db);
    if (!q.exec("BEGIN IMMEDIATE") || !q.exec("insert into lb (lb) values ('另一程序')"))
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    QThread::msleep(args.value(2).toULong());
    return q.exec("COMMIT") ? 0 : 1;
}

} // namespace

class TestTwoPrograms : public QObject {
    Q_OBJECT
private slots:
    void bothWritersSucceedAndNothingIsLost();
    void secondWaitsForTheFirstsTransaction();
    void busyTooLongSaysSoAndWritesNothing();

private:
    qint64 product(const TestDatabase &t, const char *unit, const char *kcsl)
    {
        t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values ('灯具', 'SD7', '射灯 SD-7', ?, ?, 2, 0)",
               {QString::fromUtf8(unit), QString::fromUtf8(kcsl)});
        return t.scalar("select max(id) from sp").toLongLong();
    }
};

void TestTwoPrograms::bothWritersSucceedAndNothingIsLost()
{
    TestDatabase t;
    const qint64 piece = product(t, "个", "1000");
    const qint64 box = product(t, "箱", "0");
    const int times = 60;
    QProcess *other = startOtherProgram(this, "JXC_OTHER_PROGRAM", {"write", t.path(), QString::number(piece), QString::number(times)});
    QVERIFY(other->waitForStarted());
    QCOMPARE(convertMany(t.db(), piece, times), times);
    QVERIFY(other->waitForFinished(60000));
    QCOMPARE(other->exitCode(), 0);
    QCOMPARE(t.scalar("select kcsl from sp where id = ?", {piece}).toDouble(), 1000.0 - times - times);
    QCOMPARE(t.scalar("select kcsl from sp where id = ?", {box}).toDouble(), 10.0 * times);
}

void TestTwoPrograms::secondWaitsForTheFirstsTransaction()
{
    TestDatabase t;
    const qint64 piece = product(t, "个", "10");
    product(t, "箱", "0");
    QProcess *other = startOtherProgram(this, "JXC_OTHER_PROGRAM", {"hold", t.path(), "800"});
    QVERIFY(other->waitForReadyRead(10000));
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(convertMany(t.db(), piece, 1), 1);
    QVERIFY2(waited.elapsed() >= 300, "the conversion did not wait for the other program");
    QVERIFY(other->waitForFinished(10000));
    // Both programs' writes are there.
    QCOMPARE(t.scalar("select count(*) from lb where lb = '另一程序'").toInt(), 1);
    QCOMPARE(t.scalar("select kcsl from sp where id = ?", {piece}).toDouble(), 9.0);
}

void TestTwoPrograms::busyTooLongSaysSoAndWritesNothing()
{
    TestDatabase t;
    const qint64 piece = product(t, "个", "10");
    product(t, "箱", "0");
    const QString before = databaseSnapshot(t);
    // Another program keeps its transaction open for longer than this one waits.
    QString error;
    QVERIFY(Database::open(t.path(), "first", &error));
    {
        QSqlQuery hold(QSqlDatabase::database("first"));
        QVERIFY(hold.exec("BEGIN IMMEDIATE"));
        QVERIFY(hold.exec("insert into lb (lb) values ('另一程序')"));
        sqlite3_busy_timeout(Database::nativeHandle(t.db()), 200);

        Failure failure;
        QCOMPARE(UnitConversion(t.db()).run(piece, Box, One, Quantity::fromInt(10), &failure),
                 UnitConversion::Outcome::Failed);
        QCOMPARE(failure.message, QString::fromUtf8(BusyMessage));
        QVERIFY(hold.exec("ROLLBACK"));
    }
    Database::close("first");
    QCOMPARE(databaseSnapshot(t), before);
    // Once the other program is done, the same operation goes through.
    Failure failure;
    QCOMPARE(UnitConversion(t.db()).run(piece, Box, One, Quantity::fromInt(10), &failure), UnitConversion::Outcome::Done);
    QCOMPARE(t.scalar("select kcsl from sp where id = ?", {piece}).toDouble(), 9.0);
}

int main(int argc, char *argv[])
{
    return testOrOtherProgram<TestTwoPrograms>(argc, argv, "JXC_OTHER_PROGRAM", otherProgram);
}

#include "tst_two_programs.moc"
