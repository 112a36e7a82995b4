#pragma once

#include <QString>

// The lock a running copy of the program holds on its shop for the whole run:
// an flock on a file beside the database. The kernel drops it when the process
// ends, however it ends (kill -9 included), so a crash never leaves the shop
// locked; a second copy finds it taken. It coordinates copies of this program
// only: other programs that write the file meet SQLite's own locking.
class ShopLock {
public:
    enum class State { Held, TakenByAnotherCopy, Unavailable };

    ShopLock() = default;
    ~ShopLock() { release(); }
    ShopLock(const ShopLock &) = delete;
    ShopLock &operator=(const ShopLock &) = delete;

    // The lock file of the shop at `databasePath`.
    static QString lockPath(const QString &databasePath);

    // Takes the lock without waiting. Unavailable: the lock file can be
    // neither made nor opened (a folder no one may write in, where no copy
    // can save anything either); `detail` says why, for the log.
    State take(const QString &databasePath, QString *detail);
    void release();

private:
    int m_fd = -1;
};
