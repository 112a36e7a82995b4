/*
 * Runs a statement in the separate statement_limit process and reads back its timing. The
 * constructor only builds the arguments, and run() starts the process on its first call. Each
 * later run reuses the same process: it writes one line and reads one line of milliseconds back.
 * The destructor ends the process by closing its input.
 */
#include "statement_limit_process.h"

#include <QCoreApplication>
#include <QDir>

StatementLimit::StatementLimit(const QString &shop, const QString &sql, const QVariantList &values)
    : m_arguments{shop, sql}
{
    // A QString value is passed as "t:" text; any other value is passed as an "i:" integer.
    for (const QVariant &v : values)
        m_arguments << (v.typeId() == QMetaType::QString ? QStringLiteral("t:") + v.toString()
                                                          : QStringLiteral("i:%1").arg(v.toLongLong()));
}

StatementLimit::~StatementLimit()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Closing standard input ends the child's read loop, so it finalizes and exits; a kill follows
    // only after ten seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

double StatementLimit::run()
{
    if (m_process.state() == QProcess::NotRunning) {
        m_process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("statement_limit")),
                        m_arguments);
        if (!m_process.waitForStarted(-1))
            qFatal("statement_limit did not start");
    }
    m_process.write("run\n");
    // Blocks until a whole line has arrived, since the time may come in pieces.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(-1))
            qFatal("statement_limit failed: %s", m_process.readAllStandardError().constData());
    bool ok = false;
    const double ms = QString::fromLatin1(m_process.readLine()).trimmed().toDouble(&ok);
    if (!ok)
        qFatal("statement_limit printed no time");
    return ms;
}
