#include "shop_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString ShopLock::lockPath(const QString &databasePath)
{
    return databasePath + QStringLiteral(".lock");
}

ShopLock::State ShopLock::take(const QString &databasePath, QString *detail)
{
    release();
    const QByteArray path = QFile::encodeName(lockPath(databasePath));
    // Close-on-exec: a program started from this one (the spreadsheet that
    // opens an export) must not inherit the lock and keep the shop locked.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);   // flock needs no write access
    if (fd < 0) {
        if (detail)
            *detail = QStringLiteral("cannot open the lock file %1: %2")
                          .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno)));
        return State::Unavailable;
    }
    int taken;
    do
        taken = ::flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return State::TakenByAnotherCopy;
        if (detail)
            *detail = QStringLiteral("cannot lock %1: %2")
                          .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(why)));
        return State::Unavailable;
    }
    m_fd = fd;
    return State::Held;
}

void ShopLock::release()
{
    // Closing the descriptor drops the lock; the empty file stays, so that no
    // copy ever locks a file another has just unlinked.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
