#include "statement_limit_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

double StatementLimit::run(const QString &shop, const QString &sql, const QVariantList &values, int runs)
{
    QStringList arguments{shop, QString::number(runs), sql};
    for (const QVariant &v : values)
        arguments << (v.typeId() == QMetaType::QString ? QStringLiteral("t:") + v.toString()
                                                        : QStringLiteral("i:%1").arg(v.toLongLong()));
    QProcess process;
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("statement_limit")), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("statement_limit failed: %s", process.readAllStandardError().constData());
    const QStringList times = QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double sum = 0;
    for (const QString &t : times) {
        bool ok = false;
        sum += t.trimmed().toDouble(&ok);
        if (!ok)
            qFatal("statement_limit printed no time");
    }
    if (times.size() != runs)
        qFatal("statement_limit printed %d times, not %d", int(times.size()), runs);
    return sum / runs;
}
