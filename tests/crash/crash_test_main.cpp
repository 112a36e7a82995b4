// The crash test: a driver process runs business operations on a copy of a
// generated shop and is killed with SIGKILL at random moments; after each kill
// the shop must open, pass SQLite's integrity check and equal what the journal's
// committed operations make of the generated shop.
//   crash_test [--kills N] [--seed S] [--driver PATH] [--keep]
// CTest runs a short form; scripts/crash-test.sh runs 200 kills.
#include "crash_checker.h"
#include "shop_generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>

namespace {

struct Options {
    int kills = 40;
    quint32 seed = 1;
    QString driver;
    bool keep = false;
};

Options options(const QStringList &args)
{
    Options o;
    o.driver = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("crash_driver"));
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--kills"))
            o.kills = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed"))
            o.seed = args[++i].toUInt();
        else if (args[i] == QLatin1String("--driver"))
            o.driver = args[++i];
    }
    o.keep = args.contains(QLatin1String("--keep"));
    return o;
}

void print(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Options o = options(app.arguments());
    QTemporaryDir dir;
    dir.setAutoRemove(!o.keep);
    const QString pristine = dir.filePath(QStringLiteral("generated.db"));
    const QString shop = dir.filePath(QStringLiteral("JXCData1.db"));
    const QString journal = dir.filePath(QStringLiteral("journal.jsonl"));
    const QString workbook = QStringLiteral(JXC_CRASH_WORKBOOK);

    QString error;
    if (!ShopGenerator::make(pristine, o.seed, workbook, dir.path(), &error) || !QFile::copy(pristine, shop)) {
        print(QStringLiteral("cannot generate the shop: ") + error);
        return 1;
    }
    print(QStringLiteral("crash test: %1 kills, seed %2, in %3").arg(o.kills).arg(o.seed).arg(dir.path()));

    QRandomGenerator rng(o.seed);
    QElapsedTimer clock;
    clock.start();
    int survived = 0, inTransaction = 0;
    CrashReport last;
    for (int kill = 1; kill <= o.kills; ++kill) {
        QProcess driver;
        driver.setProcessChannelMode(QProcess::SeparateChannels);
        driver.start(o.driver, {shop, journal, workbook, dir.path(), QString::number(rng.generate())});
        if (!driver.waitForStarted(10000) || !driver.waitForReadyRead(10000)) {
            print(QStringLiteral("kill %1: the driver did not start: %2 %3")
                      .arg(kill).arg(driver.errorString(), QString::fromLocal8Bit(driver.readAllStandardError())));
            return 1;
        }
        // Let it work a random while (up to 0.3 s: room for a document entered
        // line by line), then kill it wherever it is.
        if (driver.waitForFinished(1 + int(rng.bounded(300)))) {
            print(QStringLiteral("kill %1: the driver stopped by itself: %2")
                      .arg(kill).arg(QString::fromLocal8Bit(driver.readAllStandardError())));
            return 1;
        }
        ::kill(pid_t(driver.processId()), SIGKILL);
        driver.waitForFinished(10000);
        // A journal left beside the file: the kill fell inside a write.
        const bool hot = QFile::exists(shop + QStringLiteral("-journal"));
        inTransaction += hot ? 1 : 0;

        last = CrashChecker::check(shop, pristine, journal);
        if (!last.ok()) {
            print(QStringLiteral("kill %1%2: FAILED after %3 operations").arg(kill).arg(hot ? " (inside a write)" : "")
                      .arg(last.operations));
            for (const QString &p : last.problems.mid(0, 30))
                print(QStringLiteral("  ") + p);
            dir.setAutoRemove(false);
            print(QStringLiteral("the shop and the journal are kept in %1").arg(dir.path()));
            break;
        }
        ++survived;
    }
    print(QStringLiteral("survived %1 of %2 kills (%3 inside a write); %4 of %5 operations committed; %6 s")
              .arg(survived).arg(o.kills).arg(inTransaction).arg(last.committed).arg(last.operations)
              .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    QStringList kinds;
    for (auto k = last.committedByKind.cbegin(); k != last.committedByKind.cend(); ++k)
        kinds << QStringLiteral("%1 %2").arg(k.key()).arg(k.value());
    print(QStringLiteral("committed: ") + kinds.join(QStringLiteral(", ")));
    return survived == o.kills && last.committed > 0 ? 0 : 1;
}
