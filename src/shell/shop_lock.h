#pragma once

#include <QString>

// The lock a running copy of the program that can write its shop holds for
// the whole run: an open-file-description write lock (F_OFD_SETLK) on one
// byte of the shop file, through a descriptor opened for writing once and
// kept to the end. A write lock needs a descriptor open for writing, so only
// who may write the shop can take it: a copy that can only read it takes none
// and keeps no owner out (it takes no numbers or lines from anyone), nor does
// an flock on the file. On the file, not on its name, so a copy that reaches
// the shop through a symlink or a hard link, or is run by another user, meets
// the same lock, and nothing is made for it anywhere. The kernel drops it
// however the process ends (kill -9 included), so a crash never leaves the
// shop locked. Restore and compaction write into this same file (SQLite's
// backup API, VACUUM), so the lock stays on the shop through them. It
// coordinates copies of this program on one machine only: other programs that
// write the file meet SQLite's own locking.
//
// SQLite locks the same file with POSIX record locks, which the kernel
// weighs against open-file-description locks even within one process, but
// only where the ranges meet: SQLite's are the 512 bytes from 1 GiB (its
// pending, reserved and shared bytes; a WAL's locks are in the -shm file),
// and this lock's byte lies far below them. No lock reaches the data: they
// are advisory, and SQLite never reads or writes through them.
//
// Closing any descriptor of a file drops every POSIX lock the process holds
// on it, SQLite's too: the descriptor is closed only by release() and the
// destructor, which the owner calls after the database is closed.
class ShopLock {
public:
    // HeldByAnotherProgram: a read lock on the byte, which a copy never
    // takes (anyone who can read the file can; it also blocks SQLite's writers).
    enum class State { Held, TakenByAnotherCopy, HeldByAnotherProgram, Unavailable };

    ShopLock() = default;
    ~ShopLock() { release(); }
    ShopLock(const ShopLock &) = delete;
    ShopLock &operator=(const ShopLock &) = delete;

    // Takes the lock without waiting, before the database is opened (a
    // failed take closes the descriptor it opened). Unavailable: the file
    // cannot be opened for writing (a read-only shop), is no plain file, or
    // refuses the lock; `detail` says why, for the log.
    State take(const QString &databasePath, QString *detail);
    // Lets go of the lock and keeps the descriptor (closing it would drop
    // SQLite's locks): for a copy that found it cannot write the shop after
    // all (a folder where no journal can be made).
    void unlock();
    void release();
    // The shop file the last take() tried.
    QString file() const { return m_file; }

private:
    int m_fd = -1;
    QString m_file;
};
