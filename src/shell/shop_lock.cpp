#include "shop_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `what` and, when an error number is given, the system's words for it.
ShopLock::State unavailable(QString *detail, const QString &what, int error = 0)
{
    if (detail)
        *detail = error ? QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(error))) : what;
    return ShopLock::State::Unavailable;
}

} // namespace

ShopLock::State ShopLock::take(const QString &databasePath, QString *detail)
{
    release();
    m_file = databasePath;
    // Read-only: all flock needs, and all a read-only shop allows. A symlink
    // leads to the shop it names. Close-on-exec: a program started from this
    // one (the spreadsheet that opens an export) must not inherit the lock
    // and keep the shop locked. No waiting on a pipe put under the name.
    const int fd = ::open(QFile::encodeName(databasePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unavailable(detail, QStringLiteral("cannot open the shop file %1").arg(databasePath), errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return unavailable(detail, QStringLiteral("the shop file %1 is not a plain file").arg(databasePath));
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
        return unavailable(detail, QStringLiteral("cannot lock the shop file %1").arg(databasePath), why);
    }
    m_fd = fd;
    return State::Held;
}

void ShopLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
