#pragma once

#include <QIcon>
#include <QString>

// Pictures of the seven toolbar buttons, drawn rather than shipped as files.
namespace ToolbarIcons {
QIcon icon(const QString &buttonName);
// The program's own icon: a hanging lamp.
QIcon appIcon();
}
