#include "snug_cell_style.h"

#include <QApplication>

SnugCellStyle::SnugCellStyle(QObject *parent) : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

int SnugCellStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    // An item's text keeps this margin, plus one pixel, from either edge of its cell.
    return metric == PM_FocusFrameHMargin ? qMax(0, size - 1) : size;
}
