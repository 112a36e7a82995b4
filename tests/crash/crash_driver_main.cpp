// The crash test's driver process: runs business operations on the shop
// until it is killed. Usage:
//   crash_driver DATABASE JOURNAL WORKBOOK WORKDIR SEED
// It prints "ready" once it is about to run its first operation.
#include "common/database/database.h"
#include "crash_driver.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: crash_driver DATABASE JOURNAL WORKBOOK WORKDIR SEED\n");
        return 2;
    }
    QString error;
    if (!Database::open(args[1], QStringLiteral("crash-driver"), &error)) {
        std::fprintf(stderr, "cannot open the shop: %s\n", qPrintable(error));
        return 2;
    }
    CrashJournal journal(args[2]);
    if (!journal.open()) {
        std::fprintf(stderr, "cannot open the journal %s\n", qPrintable(args[2]));
        return 2;
    }
    CrashDriver driver(QSqlDatabase::database(QStringLiteral("crash-driver")), args[5].toUInt(), args[3], args[4]);
    try {
        if (!driver.prepare(&journal, args[2], &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (driver.step()) {
    }
    std::fprintf(stderr, "a statement failed outside a use case (see the log)\n");
    return 3;
}
