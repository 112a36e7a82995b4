#include "shop_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The locked byte: at 512 MiB, well away from SQLite's bytes at 1 GiB.
constexpr off_t LockedByte = 0x20000000;

// `what` and, when an error number is given, the system's words for it.
ShopLock::State unavailable(QString *detail, const QString &what, int error = 0)
{
    if (detail)
        *detail = error ? QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error))) : what;
    return ShopLock::State::Unavailable;
}

struct flock lockedByte(short type)
{
    struct flock byte {};
    byte.l_type = type;
    byte.l_whence = SEEK_SET;
    byte.l_start = LockedByte;
    byte.l_len = 1;
    return byte;
}

// F_OFD_SETLK or F_OFD_GETLK on the locked byte; errno when it fails.
int onLockedByte(int fd, int command, struct flock *byte)
{
    int done;
    do
        done = ::fcntl(fd, command, byte);
    while (done != 0 && errno == EINTR);
    return done;
}

} // namespace

ShopLock::State ShopLock::take(const QString &databasePath, QString *detail)
{
    release();
    m_file = databasePath;
    // For writing: the write lock needs it, and a copy that may only read the
    // shop takes no lock. A symlink leads to the shop it names.
    // Close-on-exec: a program started from this one (the spreadsheet that
    // opens an export) must not inherit the lock and keep the shop locked. No
    // waiting on a pipe put under the name.
    const int fd = ::open(QFile::encodeName(databasePath).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        if (why == EISDIR)
            return unavailable(detail, QStringLiteral("the shop file %1 is not a plain file").arg(databasePath));
        return unavailable(detail, QStringLiteral("cannot open the shop file %1").arg(databasePath), why);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return unavailable(detail, QStringLiteral("the shop file %1 is not a plain file").arg(databasePath));
    }
    // A lock let go of between the two calls is tried again; one taken and
    // let go of again and again counts as another copy's.
    for (int tries = 0; tries < 3; ++tries) {
        struct flock byte = lockedByte(F_WRLCK);
        if (onLockedByte(fd, F_OFD_SETLK, &byte) == 0) {
            m_fd = fd;
            return State::Held;
        }
        if (errno != EAGAIN && errno != EACCES)
            break;
        // Who holds it: a copy holds a write lock; a read lock is no copy's.
        struct flock holder = lockedByte(F_WRLCK);
        if (onLockedByte(fd, F_OFD_GETLK, &holder) != 0)
            break;
        if (holder.l_type == F_WRLCK) {
            ::close(fd);
            return State::TakenByAnotherCopy;
        }
        if (holder.l_type == F_RDLCK) {
            ::close(fd);
            if (detail)
                *detail = QStringLiteral("another program holds a read lock on the shop file %1").arg(databasePath);
            return State::HeldByAnotherProgram;
        }
    }
    const int why = errno;
    ::close(fd);
    if (why == EAGAIN || why == EACCES)
        return State::TakenByAnotherCopy;
    return unavailable(detail, QStringLiteral("cannot lock the shop file %1").arg(databasePath), why);
}

void ShopLock::unlock()
{
    if (m_fd < 0)
        return;
    struct flock byte = lockedByte(F_UNLCK);
    onLockedByte(m_fd, F_OFD_SETLK, &byte);
}

void ShopLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
