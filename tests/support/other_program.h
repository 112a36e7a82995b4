#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

// Another program on the shop file (the sqlite3 shell) runs `sql`, on a
// connection of its own, and commits it.
inline bool anotherProgramRuns(const QString &path, const char *sql)
{
    sqlite3 *handle = nullptr;
    const bool done = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return done;
}

// Another process on the shop file (another program writing it, or the
// program's code run as another user), played by this test executable started
// again with `variable` set to the tab-joined `args`; its main() runs that part.
// `unprivileged`: run as the user nobody when the test runs as the super-user,
// who writes through any permission. Null when that cannot be done.
inline QProcess *startOtherProgram(QObject *parent, const char *variable, const QStringList &args,
                                   bool unprivileged = false)
{
    const bool root = ::geteuid() == 0;
    if (unprivileged && root && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return nullptr;
    auto *p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(variable), args.join(QLatin1Char('\t')));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    const QString self = QCoreApplication::applicationFilePath();
    if (unprivileged && root)
        p->start(QStringLiteral("setpriv"),
                 {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), self});
    else
        p->start(self, {});
    return p;
}

// The arguments a process started by startOtherProgram was given; empty in the test itself.
inline QStringList otherProgramArguments(const char *variable)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable).split(QLatin1Char('\t')) : QStringList();
}

// main() of a test whose executable also plays the other process.
template <typename Test>
int testOrOtherProgram(int argc, char *argv[], const char *variable, int (*other)(const QStringList &))
{
    QCoreApplication app(argc, argv);
    if (const QStringList args = otherProgramArguments(variable); !args.isEmpty())
        return other(args);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
