#pragma once

#include <QFont>

namespace Fonts {
// The base font made `extraPixels` larger, whether it was set in pixels or points.
inline QFont enlarged(QFont font, int extraPixels, bool bold = true)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + extraPixels);
    else
        font.setPointSizeF(font.pointSizeF() + extraPixels * 0.75);
    font.setBold(bold);
    return font;
}
} // namespace Fonts
