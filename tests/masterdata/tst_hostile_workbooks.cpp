// Damaged and hostile workbooks: a count or chain declared beyond what the
// file holds makes the workbook unreadable, found out at once and in little
// memory. The files under tests/masterdata/hostile/ come from
// tools/make_hostile_workbooks.py and from fuzzing the reader (tests/fuzz/);
// those under hostile/read/ reach far but are sound, and are read. Each is
// read in a child process under hard limits, so a reader that trusts them
// fails here instead of taking the machine's memory or hanging.
#include "masterdata/master_data_import.h"
#include "masterdata/xls_sheet.h"
#include "bounded_child.h"
#include "test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

class TestHostileWorkbooks : public QObject {
    Q_OBJECT
private slots:
    void boundedInTimeAndMemory_data();
    void boundedInTimeAndMemory();
    void bigFileIsNotReadWhole();
    void streamNamedBookInAnyCase_data();
    void streamNamedBookInAnyCase();
};

namespace {

const QString Unreadable = QStringLiteral("文件无法读取，请选择Excel 97-2003工作簿（*.xls）。");

QString sourceDir()
{
    return qEnvironmentVariable("JXC_SOURCE_DIR");
}

// The bytes of `file` with its stream named Workbook renamed `name`.
QByteArray renameWorkbookStream(QByteArray file, const QString &name)
{
    const QByteArray workbook(reinterpret_cast<const char *>(u"Workbook"), 2 * 9);
    const qsizetype at = file.indexOf(workbook);
    if (at < 0 || at % 128 != 0)
        return {};
    QByteArray entryName(reinterpret_cast<const char *>(name.utf16()), 2 * name.size());
    file.replace(at, 64, entryName.leftJustified(64, '\0'));
    qToLittleEndian<quint16>(quint16(2 * (name.size() + 1)), file.data() + at + 0x40);
    return file;
}

} // namespace

void TestHostileWorkbooks::boundedInTimeAndMemory_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    // hostile/ the damaged ones; hostile/read/ far-reaching ones a sound reader reads.
    const QDir corpus(sourceDir() + QStringLiteral("/tests/masterdata/hostile"));
    const QDir read(corpus.filePath(QStringLiteral("read")));
    const QStringList refused = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY2(refused.size() >= 12, qPrintable(corpus.path()));
    for (const QString &file : refused)
        QTest::newRow(qPrintable(file)) << corpus.filePath(file) << true;
    for (const QString &file : read.entryList(QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(QStringLiteral("read/") + file)) << read.filePath(file) << false;
}

void TestHostileWorkbooks::boundedInTimeAndMemory()
{
    QFETCH(QString, path);
    QFETCH(bool, refused);
    // The hard limits only keep a reader that trusts the file from harming
    // the machine; the bounds checked below are far tighter. The largest file
    // is 460 KB.
    const BoundedRun run = runBounded(
        [&path] {
            XlsSheet::Problem problem = XlsSheet::Problem::NoSuchSheet;
            return XlsSheet::read(path, QStringLiteral("Sheet1"), &problem) ? 0 : int(problem) + 1;
        },
        512, 5);
    QVERIFY2(run.finished, qPrintable(run.ending));
    QCOMPARE(run.result, refused ? int(XlsSheet::Problem::Unreadable) + 1 : 0);
    QVERIFY2(run.seconds < 0.5, qPrintable(QStringLiteral("%1 s").arg(run.seconds)));
    QVERIFY2(run.addedKb < 16 * 1024, qPrintable(QStringLiteral("%1 kB").arg(run.addedKb)));
    if (!refused)
        return;

    // The import says so and writes nothing.
    TestDatabase t;
    const int before = t.count("ghs");
    const MasterDataImport::Result r = MasterDataImport(t.db(), ImportTarget::suppliers()).run(path);
    QCOMPARE(r.refusal.value_or(QString()), Unreadable);
    QVERIFY(r.failure.isEmpty());
    QCOMPARE(t.count("ghs"), before);
}

// A file of gigabytes chosen by mistake (a film, a disk image) is looked at,
// not read: refused at once, and the memory it takes is the few sectors seen.
void TestHostileWorkbooks::bigFileIsNotReadWhole()
{
    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("big.xls")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Sparse: nothing is written to the disk.
    QVERIFY(big.resize(qint64(2) << 30));
    big.close();
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1)
        QSKIP("the peak resident memory cannot be reset here");
    peak.close();
    const auto residentPeakKb = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        return qint64(-1);
    };
    const qint64 before = residentPeakKb();
    QElapsedTimer clock;
    clock.start();
    XlsSheet::Problem problem = XlsSheet::Problem::NoSuchSheet;
    QVERIFY(!XlsSheet::read(big.fileName(), QStringLiteral("Sheet1"), &problem));
    QCOMPARE(problem, XlsSheet::Problem::Unreadable);
    QVERIFY2(clock.elapsed() < 500, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    const qint64 added = residentPeakKb() - before;
    QVERIFY2(added < 16 * 1024, qPrintable(QStringLiteral("%1 kB").arg(added)));
}

void TestHostileWorkbooks::streamNamedBookInAnyCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("read");
    // Compound file names compare ignoring case; older writers name the stream Book.
    QTest::newRow("Workbook") << "Workbook" << true;
    QTest::newRow("WORKBOOK") << "WORKBOOK" << true;
    QTest::newRow("Book") << "Book" << true;
    QTest::newRow("BOOK") << "BOOK" << true;
    QTest::newRow("book") << "book" << true;
    QTest::newRow("Books") << "Books" << false;
    QTest::newRow("Workbook2") << "Workbook2" << false;
}

void TestHostileWorkbooks::streamNamedBookInAnyCase()
{
    QFETCH(QString, name);
    QFETCH(bool, read);
    QFile source(sourceDir() + QStringLiteral("/tests/masterdata/import/suppliers.xls"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray renamed = renameWorkbookStream(source.readAll(), name);
    QVERIFY(!renamed.isEmpty());
    TestDatabase t;
    const int before = t.count("ghs");
    const QString path = t.dir() + QStringLiteral("/renamed.xls");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(renamed), renamed.size());
    out.close();

    MasterDataImport::Counts counts;
    const MasterDataImport::Result r = MasterDataImport(t.db(), ImportTarget::suppliers()).run(path, &counts);
    if (read) {
        QVERIFY2(r.done(), qPrintable(r.refusal.value_or(r.failure.message)));
        QCOMPARE(counts.added, 3);
    } else {
        QCOMPARE(r.refusal.value_or(QString()), Unreadable);
        QCOMPARE(t.count("ghs"), before);
    }
}

QTEST_GUILESS_MAIN(TestHostileWorkbooks)
#include "tst_hostile_workbooks.moc"
