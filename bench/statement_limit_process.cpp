#include "statement_limit_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

double StatementLimit::run(const QString &shop, const QString &sql, const QVariantList &values)
{
    QStringList arguments{shop, QStringLiteral("1"), sql};
    for (const QVariant &v : values)
        arguments << (v.typeId() == QMetaType::QString ? QStringLiteral("t:") + v.toString()
                                                        : QStringLiteral("i:%1").arg(v.toLongLong()));
    QProcess process;
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("statement_limit")), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("statement_limit failed: %s", process.readAllStandardError().constData());
    bool ok = false;
    const double ms = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble(&ok);
    if (!ok)
        qFatal("statement_limit printed no time");
    return ms;
}
