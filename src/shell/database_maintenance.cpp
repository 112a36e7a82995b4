#include "database_maintenance.h"

#include "common/database/database.h"
#include "common/database/row_counter.h"
#include "common/database/shop_schema.h"
#include "common/database/stored_figure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUuid>

#include <filesystem>
#include <sqlite3.h>

namespace {

bool fail(Failure *failure, const QString &message, const QString &detail)
{
    AppLog::write(detail);
    if (failure)
        *failure = {message, detail};
    return false;
}

QString sqliteText(sqlite3 *handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// Copies the whole "main" database of `from` into `to` in one step: SQLite
// writes it as one transaction on `to`, so `to` ends either as it was or as a
// full copy.
bool copyDatabase(sqlite3 *to, sqlite3 *from, QString *why)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        *why = sqliteText(to);
        return false;
    }
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finish != SQLITE_OK) {
        *why = QStringLiteral("backup step %1: %2").arg(step).arg(sqliteText(to));
        return false;
    }
    return true;
}

// An SQLite handle of our own, closed when it goes.
struct OwnHandle {
    sqlite3 *handle = nullptr;
    ~OwnHandle() { sqlite3_close(handle); }
    bool open(const QString &path, int flags, QString *why)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr) == SQLITE_OK)
            return true;
        *why = handle ? sqliteText(handle) : QStringLiteral("cannot open %1").arg(path);
        return false;
    }
};

const QString RestoreFailed = QStringLiteral("数据库恢复失败！");

Failure counterRefusal(const RowCounter::Fault &fault)
{
    QString what, detail;
    switch (fault.kind) {
    case RowCounter::Fault::Kind::NoRoom:
        what = QStringLiteral("已近上限，无法再添加记录");
        detail = QStringLiteral("leaves no room for new rows");
        break;
    case RowCounter::Fault::Kind::BelowRows:
        what = QStringLiteral("小于表中已有的编号");
        detail = QStringLiteral("is below the highest row id");
        break;
    case RowCounter::Fault::Kind::NotANumber:
        what = QStringLiteral("不是整数");
        detail = QStringLiteral("is no integer");
        break;
    }
    return {QStringLiteral("备份文件中%1表的自动编号%2，不能恢复！").arg(fault.table, what),
            QStringLiteral("row counter of %1 %2").arg(fault.table, detail)};
}

} // namespace

QString DatabaseMaintenance::backupFolder(const QString &programFolder)
{
    return QDir(programFolder).filePath(BackupFolderName);
}

QString DatabaseMaintenance::backupFolder()
{
    return backupFolder(QCoreApplication::applicationDirPath());
}

QString DatabaseMaintenance::proposedBaseName(const QDate &day)
{
    return QStringLiteral("JXC") + day.toString(QStringLiteral("yyyyMMdd"));
}

QString DatabaseMaintenance::proposedFileName(const QDate &day)
{
    return proposedBaseName(day) + QStringLiteral(".bak");
}

QString DatabaseMaintenance::withBackupSuffix(const QString &chosen)
{
    return chosen.contains(QLatin1String(".bak")) ? chosen : chosen + QStringLiteral(".bak");
}

QString DatabaseMaintenance::livePath() const
{
    return QFileInfo(m_db.databaseName()).canonicalFilePath();
}

bool DatabaseMaintenance::isLiveFile(const QString &file) const
{
    // The same file by any name: a symlink, or a hard link, which no path
    // comparison sees (read as a backup, it would wait out the shop's own lock).
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(file).toStdString(),
                                       QFile::encodeName(livePath()).toStdString(), error);
}

bool DatabaseMaintenance::backup(const QString &target, Failure *failure) const
{
    const QString message = QStringLiteral("数据库备份失败！");
    // Renaming a copy over the open file would leave the program writing to a deleted one.
    if (isLiveFile(target))
        return fail(failure, message, QStringLiteral("backup target is the database itself: ") + target);
    sqlite3 *live = Database::nativeHandle(m_db);
    if (!live)
        return fail(failure, message, QStringLiteral("backup: the database is not open"));
    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);
    QString why;
    bool copied = false;
    {
        OwnHandle copy;
        copied = copy.open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why)
            && copyDatabase(copy.handle, live, &why);
    }
    if (copied) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(target).toStdString(),
                                error);
        if (!error)
            return true;
        why = QString::fromStdString(error.message());
    }
    if (QFileInfo(temp).isFile())
        QFile::remove(temp);
    return fail(failure, message, QStringLiteral("backup to %1: %2").arg(target, why));
}

DatabaseMaintenance::Source::Source(QString file)
    : m_file(std::move(file)), m_name(QStringLiteral("check-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

DatabaseMaintenance::Source::~Source()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_name);
}

sqlite3 *DatabaseMaintenance::Source::handle() const
{
    return Database::nativeHandle(QSqlDatabase::database(m_name, false));
}

Failure DatabaseMaintenance::Source::check(const QString &encoding)
{
    const QString problem = checkStructure();
    if (!problem.isEmpty())
        return {RestoreFailed, problem};
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    try {
        // SQLite copies pages as they are: text in another encoding would
        // leave the shop's connection reading nothing.
        const QString found = Database::scalar(db, QStringLiteral("PRAGMA encoding")).toString();
        if (found != encoding)
            return {QStringLiteral("备份文件的文字编码（%1）与本店数据库的（%2）不同，不能恢复！").arg(found, encoding),
                    QStringLiteral("text encoding %1, the shop's is %2").arg(found, encoding)};
        // A figure that is no number, or one Money cannot hold, would be
        // read as another number or stop every operation that reads it.
        if (const auto place = StoredFigure::firstUnfit(db)) {
            const bool number = place->fault == StoredFigure::Place::Fault::OutOfRange;
            return {QStringLiteral("备份文件中%1表的%2列有%3，不能恢复！")
                        .arg(place->table, place->column,
                             number ? QStringLiteral("超出范围的数值") : QStringLiteral("非数值数据")),
                    QStringLiteral("%1 in %2.%3")
                        .arg(number ? QStringLiteral("figure out of range") : QStringLiteral("no number"),
                             place->table, place->column)};
        }
        // A counter that leaves no room would stop every new row of its table.
        if (const auto counter = RowCounter::firstUnfit(db))
            return counterRefusal(*counter);
    } catch (const DbError &e) {
        return {RestoreFailed, e.message()};
    }
    return {};
}

QString DatabaseMaintenance::Source::checkStructure()
{
    if (!QFileInfo(m_file).isFile())
        return QStringLiteral("not a file");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(m_file);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI=0"));
    if (!db.open())
        return QStringLiteral("cannot open");
    try {
        if (!db.transaction())
            return QStringLiteral("cannot begin a read");
        // The whole check, indexes against their tables included: a damaged
        // index would give wrong rows in every list later.
        const QString integrity = Database::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok"))
            return QStringLiteral("integrity check: ") + integrity;
        const QString schema = ShopSchema::mismatch(db);
        if (!schema.isEmpty())
            return schema;
        if (!Database::exists(db, QStringLiteral("SELECT 1 FROM danwei")))
            return QStringLiteral("no shop record");
        if (!Database::exists(db, QStringLiteral("SELECT 1 FROM yhsz WHERE yhmc = ?"), {QStringLiteral("系统管理员")}))
            return QStringLiteral("no administrator");
    } catch (const DbError &e) {
        return e.message();
    }
    return {};
}

bool DatabaseMaintenance::isShopDatabase(const QString &file, QString *why)
{
    Source source(file);
    const Failure problem = source.check(QStringLiteral("UTF-8"));
    if (why)
        *why = problem.detail;
    return problem.isEmpty();
}

std::unique_ptr<DatabaseMaintenance::Source> DatabaseMaintenance::openBackup(const QString &source,
                                                                             Failure *failure) const
{
    if (isLiveFile(source)) {
        fail(failure, RestoreFailed, QStringLiteral("restore source is the database itself: ") + source);
        return nullptr;
    }
    QString encoding;
    try {
        encoding = Database::scalar(m_db, QStringLiteral("PRAGMA encoding")).toString();
    } catch (const DbError &e) {
        fail(failure, RestoreFailed, QStringLiteral("restore: the shop does not answer: ") + e.message());
        return nullptr;
    }
    if (Database::isReadOnly(m_db)) {
        fail(failure, QStringLiteral("数据库文件是只读的，不能恢复！请取消数据库文件及其所在文件夹的只读属性后重试。"),
             QStringLiteral("restore: the shop cannot be written"));
        return nullptr;
    }
    auto checked = std::make_unique<Source>(source);
    const Failure problem = checked->check(encoding);
    if (!problem.isEmpty()) {
        fail(failure, problem.message, QStringLiteral("restore from %1: refused: %2").arg(source, problem.detail));
        return nullptr;
    }
    return checked;
}

DatabaseMaintenance::Restored DatabaseMaintenance::restore(Source &source, Failure *failure)
{
    QString why;
    sqlite3 *live = Database::nativeHandle(m_db);
    sqlite3 *from = source.handle();
    if (!live || !from) {
        fail(failure, RestoreFailed, QStringLiteral("restore from %1: a database is not open").arg(source.file()));
        return Restored::No;
    }
    // A copy that fails is taken back whole by SQLite: the shop is as it
    // was, and the clerk, whose documents were closed for it, is told so.
    if (!copyDatabase(live, from, &why)) {
        fail(failure, RestoreFailed + QStringLiteral("本店的数据没有改变。"),
             QStringLiteral("restore from %1: %2").arg(source.file(), why));
        return Restored::No;
    }
    // From here the shop holds the backup, whatever fails. Its tables need
    // no second look: the copy is of the very pages the source's check read,
    // under the read it still holds.
    try {
        // The shop's journal; a backup kept otherwise works under its own until the next start.
        Database::exec(m_db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const DbError &e) {
        AppLog::write(QStringLiteral("restored database keeps its journal mode: ") + e.message());
    }
    try {
        Database::exec(m_db, QStringLiteral("SELECT mczc, mcdy FROM danwei LIMIT 1"));
    } catch (const DbError &e) {
        fail(failure, QStringLiteral("数据库已恢复为备份文件中的数据，但恢复后的数据库读取失败！请重新启动本软件。"),
             QStringLiteral("restored database does not answer: ") + e.message());
        return Restored::Unanswering;
    }
    // A backup from an earlier version gets today's indexes.
    ShopSchema::upgradeIndexes(m_db);
    return Restored::Yes;
}

bool DatabaseMaintenance::compact(Failure *failure)
{
    try {
        Database::exec(m_db, QStringLiteral("VACUUM"));
    } catch (const DbError &e) {
        return fail(failure, QStringLiteral("数据库压缩失败！"), e.message());
    }
    return true;
}
