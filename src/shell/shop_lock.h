#pragma once

#include <QString>

// The lock a running copy of the program holds on its shop for the whole run:
// an flock on a lock file named by the shop file's device and inode, in the
// machine's /tmp. Named by the file, not by its path, so a copy that reaches
// the shop through a symlink or a hard link meets the same lock; in /tmp,
// which every user may write, so copies run by different users meet it too and
// a shop in a read-only folder needs nothing made beside it. The kernel drops
// the lock when the process ends, however it ends (kill -9 included), so a
// crash never leaves the shop locked; the empty file stays. It coordinates
// copies of this program on one machine only: other programs that write the
// file meet SQLite's own locking.
class ShopLock {
public:
    enum class State { Held, TakenByAnotherCopy, Unavailable };

    ShopLock() = default;
    ~ShopLock() { release(); }
    ShopLock(const ShopLock &) = delete;
    ShopLock &operator=(const ShopLock &) = delete;

    // The folder of the lock files: the same for every user and session, so
    // never $TMPDIR, which each may set apart.
    static QString lockFolder();
    // The lock file of the shop file at `databasePath` (a symlink counts as the
    // file it names); empty when there is no such file.
    static QString lockPath(const QString &databasePath);

    // Takes the lock without waiting. Unavailable: the lock file can be
    // neither made nor opened, or is no plain file; `detail` says why, for the
    // log. The shop file is only looked at by path: a descriptor of it closed
    // beside SQLite would drop the locks SQLite holds on it in this process.
    State take(const QString &databasePath, QString *detail);
    void release();
    // The lock file the last take() tried; the folder when the shop file was not there.
    QString file() const { return m_file; }

private:
    int m_fd = -1;
    QString m_file;
};
