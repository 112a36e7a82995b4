/*
 * Opens a URL through the desktop; for a local file it first asks xdg-mime whether a default
 * program is registered for the file's type.
 */
#include "desktop_opener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool DesktopOpener::hasProgramFor(const QString &path)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime, or when the query fails or runs past five seconds, the answer is true and
    // the launcher decides.
    if (query.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        return true;
    }
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopOpener::open(const QUrl &url)
{
    if (url.isLocalFile() && !hasProgramFor(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}
