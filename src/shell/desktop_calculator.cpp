/*
 * Looks for a desktop calculator on PATH, trying the candidates in their listed order, and starts
 * the first one found as a detached process.
 */
#include "desktop_calculator.h"

#include <QProcess>
#include <QStandardPaths>

QStringList DesktopCalculator::candidates()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QString DesktopCalculator::find()
{
    for (const QString &name : candidates()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

bool DesktopCalculator::start()
{
    const QString program = find();
    // Detached, the calculator runs on its own, without arguments, and outlives the program.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}
