/*
 * Draws icons in code rather than loading them. Each toolbar button gets a rounded, top-to-bottom
 * shaded square in its own colour with one white character, looked up by button name. The
 * application icon is a lamp on a dark rounded square. Every call paints a fresh pixmap, and
 * nothing is cached.
 */
#include "toolbar_icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

struct Tile {
    QColor colour;
    QString glyph;
};

Tile tileFor(const QString &name)
{
    // The table is built once, on the first call, and is keyed by the buttons' object names.
    static const QHash<QString, Tile> tiles = {
        {QStringLiteral("SpeedButton1"), {QColor(0x3b, 0x7d, 0xd8), QStringLiteral("厂")}},
        {QStringLiteral("SpeedButton2"), {QColor(0x2e, 0x9d, 0x6b), QStringLiteral("客")}},
        {QStringLiteral("SpeedButton3"), {QColor(0xe0, 0x8a, 0x1e), QStringLiteral("商")}},
        {QStringLiteral("SpeedButton4"), {QColor(0x8e, 0x5c, 0xc9), QStringLiteral("采")}},
        {QStringLiteral("SpeedButton5"), {QColor(0xd6, 0x4a, 0x4a), QStringLiteral("批")}},
        {QStringLiteral("SpeedButton6"), {QColor(0xc9, 0x3d, 0x8a), QStringLiteral("零")}},
        {QStringLiteral("SpeedButton7"), {QColor(0x2a, 0x8f, 0xa8), QStringLiteral("库")}},
    };
    // Any name not in the table gets a grey tile with "?" rather than an empty icon.
    return tiles.value(name, {QColor(0x70, 0x70, 0x70), QStringLiteral("?")});
}

} // namespace

QIcon ToolbarIcons::icon(const QString &buttonName)
{
    const Tile tile = tileFor(buttonName);
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs down the full 48 pixels. The top is 25% lighter than the tile colour and
    // the bottom 10% darker, so a flat colour looks raised.
    QLinearGradient g(0, 0, 0, 48);
    g.setColorAt(0, tile.colour.lighter(125));
    g.setColorAt(1, tile.colour.darker(110));
    QPainterPath path;
    // The 2-pixel inset keeps the antialiased rounded edge inside the pixmap. The text below is
    // centred in the same rectangle.
    path.addRoundedRect(QRectF(2, 2, 44, 44), 10, 10);
    p.fillPath(path, g);
    QFont f = p.font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 44, 44), Qt::AlignCenter, tile.glyph);
    // Painting is ended before the pixmap is wrapped, so the icon gets the finished picture.
    p.end();
    return QIcon(pixmap);
}

QIcon ToolbarIcons::appIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    QLinearGradient night(0, 0, 0, 64);
    night.setColorAt(0, QColor(0x1c, 0x2a, 0x52));
    night.setColorAt(1, QColor(0x4a, 0x2c, 0x66));
    p.fillPath(tile, night);
    p.setPen(QPen(QColor(0xd8, 0xd8, 0xd8), 2));
    p.drawLine(QPointF(32, 4), QPointF(32, 20));
    QPolygonF shade;
    // The four points make a trapezoid, 12 pixels wide at the top and 40 at the bottom, hanging
    // from the end of the cord drawn above.
    shade << QPointF(26, 20) << QPointF(38, 20) << QPointF(52, 38) << QPointF(12, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawPolygon(shade);
    QRadialGradient glow(QPointF(32, 42), 18);
    glow.setColorAt(0, QColor(255, 246, 200));
    // The glow fades to fully transparent at radius 18, so the light blends into the background.
    glow.setColorAt(1, QColor(255, 226, 140, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(32, 44), 18, 14);
    p.end();
    return QIcon(pixmap);
}
