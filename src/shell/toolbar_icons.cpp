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
    static const QHash<QString, Tile> tiles = {
        {QStringLiteral("SpeedButton1"), {QColor(0x3b, 0x7d, 0xd8), QStringLiteral("厂")}},
        {QStringLiteral("SpeedButton2"), {QColor(0x2e, 0x9d, 0x6b), QStringLiteral("客")}},
        {QStringLiteral("SpeedButton3"), {QColor(0xe0, 0x8a, 0x1e), QStringLiteral("商")}},
        {QStringLiteral("SpeedButton4"), {QColor(0x8e, 0x5c, 0xc9), QStringLiteral("采")}},
        {QStringLiteral("SpeedButton5"), {QColor(0xd6, 0x4a, 0x4a), QStringLiteral("批")}},
        {QStringLiteral("SpeedButton6"), {QColor(0xc9, 0x3d, 0x8a), QStringLiteral("零")}},
        {QStringLiteral("SpeedButton7"), {QColor(0x2a, 0x8f, 0xa8), QStringLiteral("库")}},
    };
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
    QLinearGradient g(0, 0, 0, 48);
    g.setColorAt(0, tile.colour.lighter(125));
    g.setColorAt(1, tile.colour.darker(110));
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 2, 44, 44), 10, 10);
    p.fillPath(path, g);
    QFont f = p.font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 44, 44), Qt::AlignCenter, tile.glyph);
    p.end();
    return QIcon(pixmap);
}
