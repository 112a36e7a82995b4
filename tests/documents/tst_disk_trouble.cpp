#include "common/database/database.h"
#include "database_snapshot.h"
#include "documents/document_session.h"
#include "documents/unit_conversion.h"
#include "other_program.h"
#include "test_database.h"

#include <QFileInfo>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// A disk that fills or a file that turns read-only while an operation runs:
// the operation fails whole with a clear message, and works again once the
// cause is gone. The disk fills for real: the process may not grow a file past
// a size (RLIMIT_FSIZE), so the operating system refuses SQLite's writes as it
// refuses them on a full disk. Read-only is real too, played by a copy of the
// program running as an unprivileged user (the super-user writes anyway).
namespace {

const QString DiskFull = QStringLiteral("磁盘已满或无法写入，数据未保存！请腾出磁盘空间后重试。");
const QString ReadOnly = QStringLiteral("数据库文件是只读的，不能保存！请取消数据库文件及其所在文件夹的只读属性后重试。");
const QDate Today(2026, 3, 5);
const StockService::Product Box{"SD7", "射灯 SD-7", "箱"};

// Files this process writes may not grow past `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);   // the write fails with EFBIG instead of ending the process
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

QString integrity(const QSqlDatabase &db)
{
    return Database::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString();
}

qint64 addProduct(const QSqlDatabase &db, const char *unit, const char *kcsl)
{
    Database::exec(db, QStringLiteral("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) "
                                      "values ('灯具', 'SD7', '射灯 SD-7', ?, ?, 2, 0)"),
                   {QString::fromUtf8(unit), QString::fromUtf8(kcsl)});
    return Database::scalar(db, QStringLiteral("select max(id) from sp")).toLongLong();
}

// The copy of the program whose shop turns read-only: "folder" (the folder
// refuses the journal while the program runs) or "file" (the file is
// read-only when the program opens it again). Prints what went wrong.
int readOnlyProgram(const QStringList &args)
{
    const QString mode = args.value(0), dir = args.value(1), path = args.value(2);
    const qint64 piece = args.value(3).toLongLong();
    auto fail = [](const QString &why) {
        std::printf("FAILED: %s\n", qPrintable(why));
        return 1;
    };
    QString error;
    if (!Database::open(path, QStringLiteral("shop"), &error))
        return fail(QStringLiteral("open: ") + error);
    const QString before = databaseSnapshot(QSqlDatabase::database(QStringLiteral("shop")));
    const QString lockedOne = mode == QLatin1String("folder") ? dir : path;
    const auto mode0 = QFileInfo(lockedOne).permissions();
    QFile::setPermissions(lockedOne, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    if (mode == QLatin1String("file")) {
        Database::close(QStringLiteral("shop"));
        if (!Database::open(path, QStringLiteral("shop"), &error))
            return fail(QStringLiteral("read-only open: ") + error);
    }
    Failure failure;
    const auto refused = UnitConversion(QSqlDatabase::database(QStringLiteral("shop")))
                             .run(piece, Box, Quantity::fromInt(1), Quantity::fromInt(10), &failure);
    QFile::setPermissions(lockedOne, mode0);
    if (refused != UnitConversion::Outcome::Failed || failure.message != ReadOnly)
        return fail(QStringLiteral("the conversion said: ") + failure.message);
    if (mode == QLatin1String("file")) {
        Database::close(QStringLiteral("shop"));
        Database::open(path, QStringLiteral("shop"), &error);
    }
    const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("shop"));
    if (databaseSnapshot(db) != before)
        return fail(QStringLiteral("something was written"));
    if (UnitConversion(db).run(piece, Box, Quantity::fromInt(1), Quantity::fromInt(10), &failure)
        != UnitConversion::Outcome::Done)
        return fail(QStringLiteral("writable again, the conversion said: ") + failure.message);
    std::printf("ok\n");
    return 0;
}

} // namespace

class TestDiskTrouble : public QObject {
    Q_OBJECT
private slots:
    void diskFullMidApproveWritesNothing();
    void readOnlyMidOperation_data();
    void readOnlyMidOperation();
};

void TestDiskTrouble::diskFullMidApproveWritesNothing()
{
    TestDatabase t;
    t.exec("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values ('灯具', 'DP5', 'LED灯泡 5W', '个', 10, 3, 30)");
    DocumentSession session(t.db(), DocumentKind::purchase());
    QVERIFY(session.start(Today).ok());
    // Enough ledger rows that the file must grow to hold them.
    for (int i = 0; i < 150; ++i)
        QVERIFY(!session.addLine({"DP5", "LED灯泡 5W", "个", Quantity::fromInt(2), Money::fromInt(3), Money()}));
    DocumentHeader h;
    h.rq = Today;
    h.jsr = "张三";
    h.party = "光明灯具厂";
    h.paid = Money::fromInt(100);
    const QString before = databaseSnapshot(t);

    DocumentSession::SaveOutcome out;
    {
        FileSizeLimit full(QFileInfo(t.path()).size());
        out = session.save(h, true, "系统管理员", Today);
    }
    QCOMPARE(out.status, DocumentSession::SaveOutcome::Status::Failed);
    QCOMPARE(out.error, DiskFull);
    QCOMPARE(integrity(t.db()), QString("ok"));
    QCOMPARE(databaseSnapshot(t), before);

    // With room again the same document is approved whole.
    out = session.save(h, true, "系统管理员", Today);
    QVERIFY2(out.saved(), qPrintable(out.error));
    QCOMPARE(t.count("cgfx"), 150);
    QCOMPARE(t.count("fkfx"), 1);
    QCOMPARE(t.scalar("select kcsl from sp").toDouble(), 310.0);
    QCOMPARE(integrity(t.db()), QString("ok"));
}

void TestDiskTrouble::readOnlyMidOperation_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("folder turns read-only while the program runs") << "folder";
    QTest::newRow("file read-only when opened again") << "file";
}

void TestDiskTrouble::readOnlyMidOperation()
{
    QFETCH(QString, mode);
    TestDatabase t;
    const qint64 piece = addProduct(t.db(), "个", "10");
    addProduct(t.db(), "箱", "0");
    if (::geteuid() == 0) {
        QCOMPARE(::chown(qPrintable(t.dir()), 65534, 65534), 0);
        QCOMPARE(::chown(qPrintable(t.path()), 65534, 65534), 0);
    }
    QProcess *other = startOtherProgram(this, "JXC_READ_ONLY_PROGRAM",
                                        {mode, t.dir(), t.path(), QString::number(piece)}, true);
    if (!other)
        QSKIP("needs setpriv to run the program as an unprivileged user");
    QVERIFY(other->waitForFinished(30000));
    const QString said = QString::fromUtf8(other->readAll());
    QVERIFY2(other->exitCode() == 0 && said.contains("ok"), qPrintable(said));
    // The one conversion made once the cause was gone, and nothing else.
    QCOMPARE(t.scalar("select kcsl from sp where id = ?", {piece}).toDouble(), 9.0);
    QCOMPARE(t.scalar("select sum(kcsl) from sp where dw = '箱'").toDouble(), 10.0);
}

int main(int argc, char *argv[])
{
    return testOrOtherProgram<TestDiskTrouble>(argc, argv, "JXC_READ_ONLY_PROGRAM", readOnlyProgram);
}

#include "tst_disk_trouble.moc"
