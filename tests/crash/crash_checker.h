#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// After a kill: the shop must open, pass SQLite's integrity check, and equal
// what the journal's committed operations made of the generated shop. An
// operation counts as committed when its mark is in `crash_done`; one whose
// result the driver wrote must agree with its mark.
struct CrashReport {
    QStringList problems;
    int operations = 0;     // begun, as the journal says
    int committed = 0;
    QMap<QString, int> committedByKind;   // "approve", "settle", ...
    bool ok() const { return problems.isEmpty(); }
};

namespace CrashChecker {

CrashReport check(const QString &database, const QString &pristine, const QString &journal);

} // namespace CrashChecker
