#pragma once

#include <QColor>

// Colours written as Windows values are 0x00BBGGRR; this is the one place
// that turns them into colours.
inline QColor windowsColor(unsigned int bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace Colors {
// Light green of pending documents and picker name columns.
inline QColor pendingGreen() { return windowsColor(0xE1FFE1); }
// Very light blue of the figure columns (0xFEFDDE, also written 16711134).
inline QColor figureBlue() { return windowsColor(0xFEFDDE); }
// Red text of returns, arrears and negative stock (the value 255).
inline QColor red() { return windowsColor(255); }
// Cream of dialog panels, lists and pickers.
inline QColor cream() { return windowsColor(0xF0FBFF); }
// Grey of a grid's empty area.
inline QColor gridGrey() { return windowsColor(0xC0C0C0); }
} // namespace Colors
