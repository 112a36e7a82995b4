#include "process_memory.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <malloc.h>

double ProcessMemory::statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void ProcessMemory::resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak resident memory");
}

double ProcessMemory::startFromHere()
{
    // Memory the setup freed goes back to the system first, so the work
    // measured cannot hide what it takes in pages left resident.
    malloc_trim(0);
    resetPeak();
    return statusMb("VmRSS");
}
