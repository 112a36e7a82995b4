#pragma once

#include <QString>

class QUrl;

// Hands a file or address to the desktop. A desktop launcher starts even when
// no program is registered for the file's type and then fails out of sight,
// so for a local file the registered program is asked for first.
class DesktopOpener {
public:
    // False when nothing on this computer opens it.
    static bool open(const QUrl &url);

    // Whether the desktop names a default program for the file's type; true
    // when the desktop cannot be asked (the launcher decides then).
    static bool hasProgramFor(const QString &path);
};
