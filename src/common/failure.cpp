/*
 * Translates driver texts and DbError objects into Failure values for the staff, matching SQLite
 * phrases case-insensitively, and writes each detail to the program log. Checks run in a fixed
 * order and the first match wins, so a text that mentions both a lock and a full disk reads as
 * busy. Reading failures get sentences that name `what`; writing failures say the data was not
 * saved.
 */
#include "failure.h"

#include "db_error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

bool mentions(const QString &text, std::initializer_list<const char *> words)
{
    // A substring match, so a phrase is found even inside a longer driver text with the statement
    // appended.
    for (const char *w : words)
        if (text.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

Failure Failure::fromReadingDriver(const QString &driverText, const QString &what)
{
    // The text is logged before it is translated, so the log keeps the driver text even when the
    // sentence shown is the general one.
    AppLog::write(driverText);
    QString message;
    if (meansBusy(driverText))
        message = QStringLiteral("数据库正被其他程序使用，请稍后重试！");
    else if (mentions(driverText, {"malformed", "not a database", "file is encrypted"}))
        message = QStringLiteral("数据库文件已损坏，请从备份恢复数据库！");
    else if (mentions(driverText, {"out of range"}))
        // A sum beyond what the amounts can hold: no other number stands for it.
        message = QStringLiteral("%1超出可显示的范围，不能显示！请检查数据中过大的数值。").arg(what);
    else if (mentions(driverText, {"database or disk is full", "disk i/o error", "disk is full"}))
        message = QStringLiteral("磁盘已满或无法读取，%1未能读出！请腾出磁盘空间后重试。").arg(what);
    else
        message = QStringLiteral("%1读取失败，请重试！如仍失败请重新启动本软件。").arg(what);
    return {message, driverText};
}

Failure Failure::fromReading(const DbError &error, const QString &what)
{
    // A DbError carrying a staff sentence was raised by the program over a stored value, so that
    // sentence takes precedence over the reading wording.
    if (!error.staffMessage().isEmpty())
        return fromDbError(error);
    return fromReadingDriver(error.message(), what);
}

Failure Failure::fromDriver(const QString &driverText)
{
    AppLog::write(driverText);
    QString message;
    // A folder that turns read-only refuses the journal SQLite writes beside the file.
    if (meansReadOnly(driverText))
        message = QStringLiteral("数据库文件是只读的，不能保存！请取消数据库文件及其所在文件夹的只读属性后重试。");
    else if (meansBusy(driverText))
        message = QStringLiteral("数据库正被其他程序使用，请稍后重试！");
    else if (mentions(driverText, {"database or disk is full", "disk i/o error", "disk is full"}))
        message = QStringLiteral("磁盘已满或无法写入，数据未保存！请腾出磁盘空间后重试。");
    else if (mentions(driverText, {"malformed", "not a database", "file is encrypted"}))
        message = QStringLiteral("数据库文件已损坏，请从备份恢复数据库！");
    else
        message = QStringLiteral("数据库操作失败，数据未保存！请重试，如仍失败请重新启动本软件。");
    return {message, driverText};
}

bool Failure::meansReadOnly(const QString &driverText)
{
    // SQLite says the same when the folder refuses the journal it writes beside the file.
    return mentions(driverText, {"readonly", "read-only", "read only"});
}

bool Failure::meansBusy(const QString &driverText)
{
    return mentions(driverText, {"database is locked", "database is busy", "database table is locked"});
}

Failure Failure::fromDbError(const DbError &error)
{
    if (error.staffMessage().isEmpty())
        return fromDriver(error.message());
    // Only the detail is logged; the staff sentence is returned unchanged.
    AppLog::write(error.message());
    return {error.staffMessage(), error.message()};
}

void AppLog::write(const QString &text)
{
    // Empty text writes nothing, not even a time stamp.
    if (text.isEmpty())
        return;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss "))
        + QString(text).replace(QLatin1Char('\n'), QLatin1String(" | "));
    qWarning("%s", qPrintable(line));
    QFile log(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("jxc.log")));
    // If jxc.log cannot be opened, the line has still gone to standard error above, and nothing
    // more is reported.
    if (log.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&log) << line << '\n';
}
