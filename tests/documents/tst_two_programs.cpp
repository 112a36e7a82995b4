#include "common/database.h"
#include "database_snapshot.h"
#include "documents/unit_conversion.h"
#include "other_program.h"
#include "test_database.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <sqlite3.h>

// Two copies of the program on one shop file: the second waits for the
// first's transaction and then succeeds, or, when the wait runs out, says in
// Chinese that the database is busy and writes nothing. The other copy is
// this test's executable started again.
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

// The other program: "convert PATH SOURCE TIMES" or "hold PATH MS" (a write
// transaction kept open that long, as a slow save of another copy would).
int otherProgram(const QStringList &args)
{
    QString error;
    if (!Database::open(args.value(1), QStringLiteral("other"), &error))
        return 2;
    const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("other"));
    if (args.value(0) == QLatin1String("convert")) {
        const int times = args.value(3).toInt();
        return convertMany(db, args.value(2).toLongLong(), times) == times ? 0 : 1;
    }
    Database::transaction(db, [&] {
        Database::exec(db, QStringLiteral("insert into lb (lb) values ('另一程序')"));
        std::printf("holding\n");
        std::fflush(stdout);
        QThread::msleep(args.value(2).toULong());
    });
    return 0;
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
    QProcess *other = startOtherProgram(this, "JXC_OTHER_PROGRAM", {"convert", t.path(), QString::number(piece), QString::number(times)});
    QVERIFY(other->waitForStarted());
    QCOMPARE(convertMany(t.db(), piece, times), times);
    QVERIFY(other->waitForFinished(60000));
    QCOMPARE(other->exitCode(), 0);
    QCOMPARE(t.scalar("select kcsl from sp where id = ?", {piece}).toDouble(), 1000.0 - 2 * times);
    QCOMPARE(t.scalar("select kcsl from sp where id = ?", {box}).toDouble(), 10.0 * 2 * times);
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
    // Another copy keeps its transaction open for longer than this one waits.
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
    // Once the other copy is done, the same operation goes through.
    Failure failure;
    QCOMPARE(UnitConversion(t.db()).run(piece, Box, One, Quantity::fromInt(10), &failure), UnitConversion::Outcome::Done);
    QCOMPARE(t.scalar("select kcsl from sp where id = ?", {piece}).toDouble(), 9.0);
}

int main(int argc, char *argv[])
{
    return testOrOtherProgram<TestTwoPrograms>(argc, argv, "JXC_OTHER_PROGRAM", otherProgram);
}

#include "tst_two_programs.moc"
