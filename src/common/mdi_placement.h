#pragma once

class QWidget;

namespace MdiPlacement {

// Moves the MDI window that holds `content` to the middle of the main
// window's work area, at its full size. Does nothing outside an MDI area.
void centre(QWidget *content);

} // namespace MdiPlacement
