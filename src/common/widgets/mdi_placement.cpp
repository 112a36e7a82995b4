/*
 * Sizes and moves the MDI subwindow that directly holds a content widget within its MDI area. Both
 * functions do nothing unless the content's parent is a subwindow that itself has a parent widget.
 */
#include "mdi_placement.h"

#include <QMdiSubWindow>
#include <algorithm>

namespace {

QMdiSubWindow *frameOf(QWidget *content)
{
    auto *sub = content ? qobject_cast<QMdiSubWindow *>(content->parentWidget()) : nullptr;
    return sub && sub->parentWidget() ? sub : nullptr;
}

} // namespace

void MdiPlacement::lowerRight(QWidget *content, int minimumHeight)
{
    QMdiSubWindow *sub = frameOf(content);
    if (!sub)
        return;
    const QSize area = sub->parentWidget()->size();
    sub->adjustSize();
    const int width = std::min(sub->width(), area.width());
    // Half the area's height, raised to minimumHeight but never above the area: an area 600 high
    // gives 400 for a minimum of 400, and 300 for a minimum of 200.
    const int height = std::min(area.height(), std::max(minimumHeight, area.height() / 2));
    sub->resize(width, height);
    // The right and bottom edges meet the area's, clamped at 0.
    sub->move(std::max(0, area.width() - width), std::max(0, area.height() - height));
}

void MdiPlacement::centre(QWidget *content)
{
    QMdiSubWindow *sub = frameOf(content);
    if (!sub)
        return;
    QWidget *area = sub->parentWidget();
    sub->adjustSize();
    const QSize room = area->size() - sub->size();
    sub->move(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
}
