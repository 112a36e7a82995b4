#pragma once

#include "common/failure.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <memory>

struct sqlite3;

// Backup, restore and compaction of the shop database, all on the live
// connection that every window shares: it is never closed or reopened, so no
// window is left holding a handle to a replaced file.
class DatabaseMaintenance {
public:
    static inline const QString BackupFolderName = QStringLiteral("数据备份库");
    // The name the shop reads, then the pattern that picks the files.
    static inline const QString BackupFilter = QStringLiteral("数据备份文件（*.bak）(*.bak)");

    explicit DatabaseMaintenance(QSqlDatabase db) : m_db(std::move(db)) {}

    // 数据备份库 beside the program (or the given folder).
    static QString backupFolder(const QString &programFolder);
    static QString backupFolder();
    // "JXC" + the day as yyyymmdd, with and without ".bak".
    static QString proposedBaseName(const QDate &day);
    static QString proposedFileName(const QDate &day);
    // A chosen name gets ".bak" unless it already holds it.
    static QString withBackupSuffix(const QString &chosen);

    // A consistent copy of the live database, written to target + ".tmp" and
    // then renamed over the target: a failed backup leaves an older file whole.
    bool backup(const QString &target, Failure *failure = nullptr) const;

    // True when the file opens read-only, passes SQLite's integrity check,
    // is made as the shop's schema makes a shop (ShopSchema::mismatch: no
    // trigger, no view, every table column for column), keeps its text in
    // UTF-8 as the schema makes it, holds the shop record and the
    // administrator, every figure in it is a number Money holds, or NULL,
    // and every row counter leaves its table room; `why` says what is wrong.
    static bool isShopDatabase(const QString &file, QString *why = nullptr);

    // A backup file opened read-only and checked whole. It holds one read
    // transaction from the check to the copy, so what is copied is what was
    // checked.
    class Source;
    // The checked file, or nullptr (with `failure` said) when it is not one
    // the shop may take, or the shop cannot take any: nothing has changed
    // then. Everything a restore can be known to fail on is checked here,
    // before the windows give up their documents for it.
    std::unique_ptr<Source> openBackup(const QString &source, Failure *failure = nullptr) const;

    // What the shop holds after restore().
    enum class Restored {
        No,          // its own data, as before: the copy was taken back whole
        Yes,         // the backup's, and it answers
        Unanswering, // the backup's, but reading it failed after the copy
    };
    // Copies a checked file into the live database in one atomic step (the
    // same file, so what holds it, the one-copy lock too, stays on it).
    // `failure` is said for No and Unanswering, in words that say which.
    Restored restore(Source &source, Failure *failure = nullptr);

    // Rebuilds the database file in place (SQLite's VACUUM runs under its
    // journal: the file is whole whether it succeeds or fails).
    bool compact(Failure *failure = nullptr);

private:
    QString livePath() const;
    bool isLiveFile(const QString &file) const;

    QSqlDatabase m_db;
};

class DatabaseMaintenance::Source {
public:
    explicit Source(QString file);
    ~Source();
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;

    const QString &file() const { return m_file; }
    // The read-only handle, inside the read transaction the check began.
    sqlite3 *handle() const;
    // Opens the file and checks it against a shop whose text is kept in
    // `encoding` ("UTF-8"): the staff's message and the detail for the log,
    // or empty when nothing is wrong. Another text encoding is named, so is
    // a figure that is no number or one Money cannot hold, by table and
    // column, and a table's row counter that is no integer, is below its
    // highest row id or leaves no room for new rows (RowCounter), by table;
    // any other fault says the restore failed.
    Failure check(const QString &encoding);

private:
    // What keeps the file from being a shop database, for the log; empty when nothing does.
    QString checkStructure();

    QString m_file;
    QString m_name;
};
