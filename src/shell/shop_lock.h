#pragma once

#include <QString>

// The lock a running copy of the program holds on its shop for the whole
// run: an flock on the shop file itself, through a descriptor opened once
// and kept to the end. On the file, not on its name, so a copy that reaches
// the shop through a symlink or a hard link, or is run by another user, meets
// the same lock; only who may open the file (read it) can take it, and nothing
// is made for it anywhere. The kernel drops it however the process ends
// (kill -9 included), so a crash never leaves the shop locked. Restore and
// compaction write into this same file (SQLite's backup API, VACUUM), so the
// lock stays on the shop through them. It coordinates copies of this program
// on one machine only: other programs that write the file meet SQLite's own
// locking, whose POSIX locks the flock does not meet.
//
// Closing any descriptor of a file drops every POSIX lock the process holds
// on it, SQLite's too: the descriptor is closed only by release() and the
// destructor, which the owner calls after the database is closed.
class ShopLock {
public:
    enum class State { Held, TakenByAnotherCopy, Unavailable };

    ShopLock() = default;
    ~ShopLock() { release(); }
    ShopLock(const ShopLock &) = delete;
    ShopLock &operator=(const ShopLock &) = delete;

    // Takes the lock without waiting, before the database is opened (a
    // failed take closes the descriptor it opened). Unavailable: the file
    // cannot be opened, is no plain file, or refuses the lock; `detail` says
    // why, for the log.
    State take(const QString &databasePath, QString *detail);
    void release();
    // The shop file the last take() tried.
    QString file() const { return m_file; }

private:
    int m_fd = -1;
    QString m_file;
};
