#pragma once

#include <QColor>

// Colours written as Windows values are 0x00BBGGRR.
inline QColor windowsColor(unsigned int bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace Colors {
// Light green of pending documents and picker name columns.
inline QColor pendingGreen() { return windowsColor(0xE1FFE1); }
} // namespace Colors

namespace Colors {
// Cream of dialog panels and pickers.
inline QColor cream() { return windowsColor(0xF0FBFF); }
} // namespace Colors
