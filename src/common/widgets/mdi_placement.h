#pragma once

class QWidget;

namespace MdiPlacement {

// Moves the MDI window that holds `content` to the middle of the main
// window's work area, at its full size. Does nothing outside an MDI area.
void centre(QWidget *content);
// Puts it in the lower right corner of the work area, no wider than the area
// and half its height (at least `minimumHeight`): a window used beside a
// document leaves the document's header and first lines in view.
void lowerRight(QWidget *content, int minimumHeight);

} // namespace MdiPlacement
