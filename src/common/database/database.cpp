#include "database.h"

#include "chinese_order.h"
#include "money_sum.h"
#include "prepared_statement.h"
#include "shop_schema.h"
#include "vector_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>
#include <QUuid>
#include <utility>

QString Database::defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(FileName));
}

bool Database::open(const QString &path, const QString &connectionName, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        close(connectionName);
        return false;
    };
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("missing file: %1").arg(path));

    // SQLite counts every allocation under one global lock for statistics
    // this program never reads: a statistics ran some 10 % faster without.
    // It can only be turned off before SQLite's first use in the process.
    static const bool counted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK;
    Q_UNUSED(counted);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    // Never create a file that is not there; the check above covers the race-free case.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI=0;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return fail(db.lastError().text());
    // Lists order names by this function; without it no list would open.
    if (!ChineseOrder::install(db))
        return fail(QStringLiteral("cannot register %1").arg(QLatin1String(ChineseOrder::FunctionName)));
    // Every total of the lists sums through these.
    if (!MoneySum::install(db))
        return fail(QStringLiteral("cannot register %1").arg(QLatin1String(MoneySum::SumName)));
    // A statement run after a window was drawn would run at two thirds of its speed.
    if (!VectorState::settleBeforeStatements(nativeHandle(db)))
        return fail(QStringLiteral("cannot trace statements"));
    try {
        exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
        // Reading the shop record proves the file is a shop database.
        exec(db, QStringLiteral("SELECT mczc, mcdy FROM danwei LIMIT 1"));
        // A file that lost a table (the operators, say) cannot run the shop either.
        const QStringList missing = ShopSchema::missingTables(db);
        if (!missing.isEmpty())
            return fail(QStringLiteral("missing tables: ") + missing.join(QStringLiteral(", ")));
    } catch (const DbError &e) {
        return fail(e.message());
    }
    // A shop from an earlier version gets today's indexes; when it cannot
    // (read-only) it still opens, and the failure is in the log.
    ShopSchema::upgradeIndexes(db);
    return true;
}

void Database::close(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

sqlite3 *Database::nativeHandle(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

int Database::pureFunctionFlags()
{
    int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
#ifdef SQLITE_INNOCUOUS
    flags |= SQLITE_INNOCUOUS;
#endif
    return flags;
}

bool Database::isReadOnly(const QSqlDatabase &db)
{
    if (sqlite3 *handle = nativeHandle(db); handle && sqlite3_db_readonly(handle, "main") == 1)
        return true;
    // A file that opened for writing may still sit in a folder where the
    // journal cannot be made; that shows only on the first write.
    QSqlDatabase conn = db;
    if (!conn.transaction())
        return false;
    QString why;
    try {
        // A real change: SQLite skips writing a row that stays the same.
        exec(db, QStringLiteral("UPDATE danwei SET mczc = mczc || ' '"));
    } catch (const DbError &e) {
        why = e.message();
    }
    conn.rollback();
    if (why.isEmpty())
        return false;
    AppLog::write(why);
    return Failure::meansReadOnly(why);
}

static void initDataResource()
{
    // The schema lives in this static library's resources.
    Q_INIT_RESOURCE(data);
}

QString Database::schemaText()
{
    initDataResource();
    QFile f(QStringLiteral(":/data/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

namespace {

// Splits the schema script into statements at semicolons outside quotes.
QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    bool inQuote = false;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!inQuote && line.trimmed().startsWith(QLatin1String("--")))
            continue;
        for (QChar c : line) {
            if (c == QLatin1Char('\''))
                inQuote = !inQuote;
            if (c == QLatin1Char(';') && !inQuote) {
                if (!current.trimmed().isEmpty())
                    out << current.trimmed();
                current.clear();
            } else {
                current += c;
            }
        }
        current += QLatin1Char('\n');
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

} // namespace

void Database::applySchema(const QSqlDatabase &db)
{
    const QString script = schemaText();
    if (script.isEmpty())
        throw DbError(QStringLiteral("schema not found"));
    for (const QString &statement : splitStatements(script))
        exec(db, statement);
}

bool Database::createFromSchema(const QString &path, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("file exists: %1").arg(path);
        return false;
    }
    // Build into a temporary file and rename, so a failed build leaves nothing behind.
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    const QString name = QStringLiteral("schema-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temp);
        if (!db.open()) {
            ok = false;
            if (error)
                *error = db.lastError().text();
        } else {
            Failure failure;
            ok = transaction(db, [&] { applySchema(db); }, &failure);
            if (!ok && error)
                *error = failure.detail;
            if (ok) {
                try {
                    exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
                } catch (const DbError &e) {
                    ok = false;
                    if (error)
                        *error = e.message();
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (ok && !QFile::rename(temp, path)) {
        ok = false;
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}

QSqlQuery Database::exec(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    PreparedStatement statement(db, sql);
    statement.run(values);
    // The statement goes; its rows go on with the query handed back.
    return std::move(statement.query());
}

QVariant Database::scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(db, sql, values);
    if (q.next())
        return q.value(0);
    return {};
}

bool Database::exists(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(db, sql, values);
    return q.next();
}

namespace {

// BEGIN, COMMIT or ROLLBACK; false with the driver's text when it failed.
bool runControl(const QSqlDatabase &db, const char *statement, QString *why)
{
    QSqlQuery q(db);
    if (q.exec(QLatin1String(statement)))
        return true;
    if (why)
        *why = PreparedStatement::failureText(q, QLatin1String(statement));
    return false;
}

} // namespace

bool Database::commitIf(QSqlDatabase db, const std::function<bool()> &work, Failure *failure)
{
    QString why;
    auto report = [&](const Failure &f) {
        if (failure)
            *failure = f;
        return false;
    };
    if (failure)
        *failure = Failure();
    // IMMEDIATE takes the write lock at once, waiting out another program's
    // transaction under the busy timeout. A deferred BEGIN would take it only
    // at the first write, when two readers that both want to write can only
    // fail at once: SQLite will not wait where waiting could deadlock.
    if (!runControl(db, "BEGIN IMMEDIATE", &why))
        return report(Failure::fromDriver(why));
    bool keep = false;
    try {
        keep = work();
    } catch (const DbError &e) {
        runControl(db, "ROLLBACK", nullptr);
        return report(Failure::fromDbError(e));
    }
    if (!keep) {
        runControl(db, "ROLLBACK", nullptr);
        return false;
    }
    // COMMIT may wait for readers (busy timeout) or fail on a full disk; the
    // transaction is then still open and is rolled back whole.
    if (!runControl(db, "COMMIT", &why)) {
        runControl(db, "ROLLBACK", nullptr);
        return report(Failure::fromDriver(why));
    }
    return true;
}

bool Database::transaction(QSqlDatabase db, const std::function<void()> &work, Failure *failure)
{
    return commitIf(db, [&] { work(); return true; }, failure);
}

bool Database::transaction(QSqlDatabase db, const std::function<void()> &work, QString *message)
{
    Failure failure;
    const bool ok = transaction(db, work, &failure);
    if (!ok && message)
        *message = failure.message;
    return ok;
}
