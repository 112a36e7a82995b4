/*
 * A clickable caption on the chart. Entering and leaving switch the text between hoverColour() and
 * the application palette's text colour, but only when there is a caption. A click is emitted only
 * for a left press on the label followed by a left release inside it.
 */
#include "chart_link.h"

#include <QApplication>
#include <QMouseEvent>

ChartLink::ChartLink(const QString &objectName, const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
}

void ChartLink::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void ChartLink::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (!text().isEmpty())
        setTextColour(hoverColour());
}

void ChartLink::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (!text().isEmpty())
        setTextColour(QApplication::palette(this).color(QPalette::WindowText));
}

void ChartLink::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ChartLink::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release on the link, as a button's is.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}
