#include "shop_lock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString lockPathFor(const struct stat &shop)
{
    return QDir(ShopLock::lockFolder())
        .filePath(QStringLiteral("jxc-shop-%1-%2.lock").arg(quint64(shop.st_dev)).arg(quint64(shop.st_ino)));
}

// `what` and, when an error number is given, the system's words for it.
ShopLock::State unavailable(QString *detail, const QString &what, int error = 0)
{
    if (detail)
        *detail = error ? QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error))) : what;
    return ShopLock::State::Unavailable;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QString ShopLock::lockFolder()
{
    return QStringLiteral("/tmp");
}

QString ShopLock::lockPath(const QString &databasePath)
{
    struct stat shop {};
    if (::stat(QFile::encodeName(databasePath).constData(), &shop) != 0)
        return {};
    return lockPathFor(shop);
}

ShopLock::State ShopLock::take(const QString &databasePath, QString *detail)
{
    release();
    struct stat shop {};
    if (::stat(QFile::encodeName(databasePath).constData(), &shop) != 0) {
        m_file = lockFolder();
        return unavailable(detail, QStringLiteral("cannot find the shop file %1").arg(databasePath), errno);
    }
    m_file = lockPathFor(shop);
    const QByteArray path = QFile::encodeName(m_file);
    // The name in a shared folder may be cleared and made anew (by a cleaner
    // of /tmp) between our open and our lock: then the next copy would lock
    // another file. Lock again whatever the name holds by then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Close-on-exec: a program started from this one (the spreadsheet that
        // opens an export) must not inherit the lock and keep the shop locked.
        // No following a link, and no waiting on a pipe, that anyone could
        // put in /tmp under this name.
        constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int fd = ::open(path.constData(), flags);
        if (fd < 0 && errno == ENOENT) {
            // Exclusive making: O_CREAT on a file another user made is refused
            // in a sticky folder such as /tmp (protected_regular), so an
            // existing file is only ever opened.
            fd = ::open(path.constData(), flags | O_CREAT | O_EXCL, 0444);
            if (fd < 0 && errno == EEXIST)
                continue;   // another copy made it first
            if (fd < 0)
                return unavailable(detail, QStringLiteral("cannot make the lock file %1").arg(m_file), errno);
            // Readable by every user whatever this one's umask: a copy run by
            // another user opens it to lock it, and flock needs no more.
            ::fchmod(fd, 0444);
        } else if (fd < 0) {
            return unavailable(detail, QStringLiteral("cannot open the lock file %1").arg(m_file), errno);
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return unavailable(detail, QStringLiteral("the lock file %1 is not a plain file").arg(m_file));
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
            return unavailable(detail, QStringLiteral("cannot lock %1").arg(m_file), why);
        }
        struct stat named {};
        if (::lstat(path.constData(), &named) == 0 && sameFile(named, opened)) {
            m_fd = fd;
            return State::Held;
        }
        ::close(fd);
    }
    return unavailable(detail, QStringLiteral("the lock file %1 keeps being replaced").arg(m_file));
}

void ShopLock::release()
{
    // Closing the descriptor drops the lock; the empty file stays, so that no
    // copy ever locks a file another has just unlinked.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
