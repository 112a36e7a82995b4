/*
 * Shows a fixed 498 by 356 frameless splash, centred on the primary screen. paintEvent paints the
 * background, a lamp with its glow and two title lines, and the constructor's layout puts the
 * waiting message at the bottom.
 */
#include "splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QVBoxLayout>

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Fqd1"));
    setFixedSize(498, 356);
    auto *label = new QLabel(QStringLiteral("正在启动程序，请稍候"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(label);
    layout->setContentsMargins(0, 0, 0, 24);
    // Moves the window so its centre meets the screen's centre. rect().center() is (248, 177), so
    // on a 1920 by 1080 screen centred at (959, 539) the window goes to (711, 362). Without a
    // primary screen it stays where it is.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient, from dark blue at the top to purple at the bottom.
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x14, 0x1e, 0x3c));
    sky.setColorAt(1, QColor(0x3a, 0x22, 0x50));
    p.fillRect(rect(), sky);

    // A hanging lamp and its glow: the shop sells lighting.
    const QPointF bulb(width() / 2.0, 150);
    // The alpha fades from 200 at the bulb to 0 at a radius of 170, so filling the whole rect only
    // tints a circle.
    QRadialGradient glow(bulb, 170);
    glow.setColorAt(0, QColor(255, 226, 140, 200));
    glow.setColorAt(1, QColor(255, 226, 140, 0));
    p.fillRect(rect(), glow);
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 2));
    p.drawLine(QPointF(bulb.x(), 0), QPointF(bulb.x(), 100));
    QPolygonF shade;
    // The shade is a trapezoid 36 wide at y 100, where the cord ends, and 120 wide at y 140. The
    // bulb's ellipse at y 146 sits just below it.
    shade << QPointF(bulb.x() - 18, 100) << QPointF(bulb.x() + 18, 100)
          << QPointF(bulb.x() + 60, 140) << QPointF(bulb.x() - 60, 140);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawPolygon(shade);
    p.setBrush(QColor(255, 250, 220));
    p.drawEllipse(QPointF(bulb.x(), 146), 14, 10);

    QFont f = font();
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The title fills the band from y 200 to 250 and the subtitle the band from 250 to 280, which
    // leaves the bottom for the label.
    p.drawText(QRect(0, 200, width(), 50), Qt::AlignCenter, QStringLiteral("进销存软件"));
    f.setPixelSize(16);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0xf2, 0xd4, 0x8a));
    p.drawText(QRect(0, 250, width(), 30), Qt::AlignCenter, QStringLiteral("灯饰行业版"));
}
