/*
 * Sizes the MDI sub-window holding a widget to its content, then centres it in its area, never
 * above or left of the top corner.
 */
#include "mdi_placement.h"

#include <QMdiSubWindow>
#include <algorithm>

void MdiPlacement::centre(QWidget *content)
{
    auto *sub = content ? qobject_cast<QMdiSubWindow *>(content->parentWidget()) : nullptr;
    QWidget *area = sub ? sub->parentWidget() : nullptr;
    if (!area)
        return;
    sub->adjustSize();
    const QSize room = area->size() - sub->size();
    sub->move(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
}
