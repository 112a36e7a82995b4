/*
 * Paints the navigation chart. paintWorkflow draws three zones, the supplier and customer figures,
 * the arrows between them and the stations, then the station tiles with their pictograms and the
 * link-bar labels; paintBanner draws the dark banner with its lamps and titles. stations() and
 * links() are shared tables: the chart places its clickable links from the same rectangles that
 * are drawn here, so a tile and its link coincide. Both painters save and restore the painter, so
 * the antialiasing and fonts set here do not reach the caller.
 */
#include "navigation_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace NavigationPicture {

namespace {

// The toolbar's colours, so a box looks like the button that opens the same window.
const QColor Supplier(0x3b, 0x7d, 0xd8);
const QColor Customer(0x2e, 0x9d, 0x6b);
const QColor Purchase(0x8e, 0x5c, 0xc9);
const QColor Wholesale(0xd6, 0x4a, 0x4a);
const QColor Retail(0xc9, 0x3d, 0x8a);
const QColor Stock(0x2a, 0x8f, 0xa8);
const QColor Movement(0xb0, 0x7a, 0x2a);
const QColor ArrowColour(0x9a, 0x8c, 0x78);

// A background band. The title and subtitle are centred at its top, ink colours the title and a
// lighter shade of it the subtitle, and the border is a darker shade of fill.
struct Zone {
    const char *title;
    const char *subtitle;
    QRect rect;
    QColor fill;
    QColor ink;
};

// All three zones are 340 high from y 80, with 8-pixel gaps: 10 + 274 = 284, then 292 + 126 = 418,
// then 426 + 274 = 700.
const Zone zones[] = {
    {"进货", "向厂商采购，审核后入库", QRect(10, 80, 274, 340), QColor(0xe6, 0xef, 0xfb), QColor(0x3b, 0x6a, 0xb0)},
    {"库存", "盘点、报损等增减", QRect(292, 80, 126, 340), QColor(0xfc, 0xf0, 0xd6), QColor(0xa0, 0x6a, 0x10)},
    {"销售", "批发与零售，审核后出库", QRect(426, 80, 274, 340), QColor(0xe3, 0xf3, 0xe8), QColor(0x2a, 0x80, 0x55)},
};

// Both figures sit on y 288, the centre row of the stock box as a QRectF (250 + 76 / 2), so the
// main arrows run level.
const QPointF SupplierCentre(78, 288);
const QPointF CustomerCentre(634, 288);

// Copies the painter's current font and changes only its size and weight, so the family and other
// settings carry over.
QFont sized(const QPainter &p, int pixels, bool bold)
{
    QFont f = p.font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void arrowHead(QPainter &p, QPointF tip, QPointF from)
{
    // Direction from from to tip. The two back corners lie 10 pixels behind the tip, 0.45 radians
    // either side of the shaft.
    const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    const double size = 10, spread = 0.45;
    QPolygonF head;
    head << tip << tip - QPointF(size * std::cos(angle - spread), size * std::sin(angle - spread))
         << tip - QPointF(size * std::cos(angle + spread), size * std::sin(angle + spread));
    p.setPen(Qt::NoPen);
    p.setBrush(ArrowColour);
    p.drawPolygon(head);
}

void arrow(QPainter &p, QPointF from, QPointF to, bool twoWay = false)
{
    // The shaft stops short of the tip so the head stays pointed.
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF unit = d / length;
    p.setPen(QPen(ArrowColour, 3, Qt::SolidLine, Qt::RoundCap));
    // The shaft ends 6 pixels before each head, so the round cap does not blunt the point; a
    // one-way arrow starts at from itself.
    p.drawLine(twoWay ? from + unit * 6 : from, to - unit * 6);
    arrowHead(p, to, from);
    // A two-way arrow gets a second head pointing back at from.
    if (twoWay)
        arrowHead(p, from, to);
}

void note(QPainter &p, const QRectF &where, const QString &text)
{
    p.setFont(sized(p, 11, false));
    p.setPen(QColor(0x8a, 0x7c, 0x68));
    p.drawText(where, Qt::AlignCenter, text);
}

void shadowedTile(QPainter &p, const QRectF &r, const QColor &colour)
{
    QPainterPath shadow;
    // The shadow is the same rounded rectangle moved 2 right and 3 down, filled at alpha 38 of
    // 255, about 15% black.
    shadow.addRoundedRect(r.translated(2, 3), 12, 12);
    p.fillPath(shadow, QColor(0, 0, 0, 38));
    QPainterPath tile;
    tile.addRoundedRect(r, 12, 12);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // The top is lighter and the bottom slightly darker, so the tile looks raised.
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour.darker(108));
    p.fillPath(tile, g);
    // A soft sheen on the upper half.
    QPainterPath sheen;
    // The sheen runs from 3 pixels inside the top down to the middle: for a 68-high box,
    // adjusted(3, 3, -3, -34) leaves a band 31 high.
    sheen.addRoundedRect(r.adjusted(3, 3, -3, -r.height() / 2), 9, 9);
    p.fillPath(sheen, QColor(255, 255, 255, 36));
}

// The white pictogram of a box, drawn in a 40 x 40 square around `c`.
void pictogram(QPainter &p, Pictogram kind, QPointF c)
{
    const QPen line(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    // Each call resets the pen and brush first, because the previous case may have left no pen
    // (Stock) or a bold font (Retail).
    switch (kind) {
    case Pictogram::Purchase: {
        // Goods going down into an open carton.
        p.drawLine(c + QPointF(0, -19), c + QPointF(0, -2));
        p.drawPolyline(QPolygonF{c + QPointF(-7, -9), c + QPointF(0, -2), c + QPointF(7, -9)});
        p.drawPolyline(QPolygonF{c + QPointF(-17, 2), c + QPointF(-17, 18), c + QPointF(17, 18),
                                 c + QPointF(17, 2)});
        p.drawLine(c + QPointF(-17, 2), c + QPointF(-9, 2));
        p.drawLine(c + QPointF(9, 2), c + QPointF(17, 2));
        break;
    }
    case Pictogram::Stock: {
        // A store room: roof, walls and a shelf of lamps.
        p.drawPolyline(QPolygonF{c + QPointF(-22, -6), c + QPointF(0, -20), c + QPointF(22, -6)});
        p.drawPolyline(QPolygonF{c + QPointF(-17, -9), c + QPointF(-17, 19), c + QPointF(17, 19),
                                 c + QPointF(17, -9)});
        p.drawLine(c + QPointF(-17, 6), c + QPointF(17, 6));
        // The lamps are filled shapes, so the outline pen is dropped.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int i = -1; i <= 1; ++i) {
            const QPointF bulb = c + QPointF(i * 10, 0);
            QPolygonF shade{bulb + QPointF(-3, -5), bulb + QPointF(3, -5), bulb + QPointF(5, 1),
                            bulb + QPointF(-5, 1)};
            p.drawPolygon(shade);
            // A small block under each lamp, 8 wide and 6 high, starting at y + 10.
            p.drawRect(QRectF(c.x() + i * 10 - 4, c.y() + 10, 8, 6));
        }
        break;
    }
    case Pictogram::Wholesale: {
        // Cartons stacked for a big order.
        const QSizeF box(14, 11);
        // The offsets are top-left corners: two cartons side by side at y + 6 and one on top,
        // between them, at y - 7.
        for (const QPointF &at : {QPointF(-16, 6), QPointF(2, 6), QPointF(-7, -7)}) {
            const QRectF r(c + at, box);
            p.drawRect(r);
            p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + 4));
        }
        break;
    }
    case Pictogram::Retail: {
        // A shopping bag.
        QPolygonF bag{c + QPointF(-15, -6), c + QPointF(15, -6), c + QPointF(17, 18), c + QPointF(-17, 18)};
        p.drawPolygon(bag);
        QPainterPath handle;
        handle.moveTo(c + QPointF(-7, -6));
        handle.cubicTo(c + QPointF(-7, -20), c + QPointF(7, -20), c + QPointF(7, -6));
        p.drawPath(handle);
        p.setFont(sized(p, 16, true));
        p.drawText(QRectF(c.x() - 15, c.y() - 4, 30, 22), Qt::AlignCenter, QStringLiteral("¥"));
        break;
    }
    case Pictogram::Movement: {
        // Goods moved one way and the other.
        p.drawLine(c + QPointF(-16, -6), c + QPointF(14, -6));
        p.drawPolyline(QPolygonF{c + QPointF(8, -12), c + QPointF(14, -6), c + QPointF(8, 0)});
        p.drawLine(c + QPointF(16, 8), c + QPointF(-14, 8));
        p.drawPolyline(QPolygonF{c + QPointF(-8, 2), c + QPointF(-14, 8), c + QPointF(-8, 14)});
        break;
    }
    }
}

void factory(QPainter &p, QPointF c)
{
    p.setPen(QPen(Supplier.darker(115), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xd4, 0xe3, 0xf8));
    // The outline runs along a sawtooth roof of three sheds, then up the chimney, from x + 18 to x
    // + 28, to y - 30.
    QPolygonF outline{c + QPointF(-30, 22), c + QPointF(-30, -4), c + QPointF(-14, -14),
                      c + QPointF(-14, -4), c + QPointF(2, -14), c + QPointF(2, -4),
                      c + QPointF(18, -14), c + QPointF(18, -30), c + QPointF(28, -30),
                      c + QPointF(28, 22)};
    p.drawPolygon(outline);
    p.setBrush(QColor(0xff, 0xe0, 0x8a));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(c.x() - 24 + i * 15, c.y() + 4, 9, 8));
    // Smoke from the chimney.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb8, 0xc4, 0xd6, 170));
    // The two puffs rise above and to the right of the chimney top.
    p.drawEllipse(c + QPointF(26, -37), 5, 4);
    p.drawEllipse(c + QPointF(33, -44), 6, 5);
}

void customers(QPainter &p, QPointF c)
{
    p.setPen(QPen(Customer.darker(115), 2.5));
    // Each person is a head circle above a body closed by a curve. The second person is drawn
    // later and so overlaps the first.
    auto person = [&](QPointF at, const QColor &fill) {
        p.setBrush(fill);
        p.drawEllipse(at + QPointF(0, -14), 8, 8);
        QPainterPath body;
        body.moveTo(at + QPointF(-15, 20));
        body.cubicTo(at + QPointF(-15, -4), at + QPointF(15, -4), at + QPointF(15, 20));
        body.closeSubpath();
        p.drawPath(body);
    };
    person(c + QPointF(-12, 2), QColor(0xcf, 0xec, 0xdb));
    person(c + QPointF(12, 6), QColor(0xa9, 0xde, 0xc0));
}

void figureName(QPainter &p, QPointF centre, const QString &text, const QColor &ink)
{
    p.setFont(sized(p, 13, true));
    p.setPen(ink);
    // The name sits in a 100-wide box starting 34 pixels below the figure's centre.
    p.drawText(QRectF(centre.x() - 50, centre.y() + 34, 100, 20), Qt::AlignCenter, text);
}

void pendant(QPainter &p, QPointF hook, double drop, double scale)
{
    // drop is the cord length, and scale sizes the shade, glow and bulb together: at scale 1.3 the
    // shade is 39 wide at the bottom.
    const QPointF shadeTop = hook + QPointF(0, drop);
    p.setPen(QPen(QColor(0xc8, 0xc8, 0xd0), 1.2));
    p.drawLine(hook, shadeTop);
    // The glow is drawn before the shade, so the shade covers its centre; it fades to fully
    // transparent at radius 34 × scale.
    QRadialGradient glow(shadeTop + QPointF(0, 12 * scale), 34 * scale);
    glow.setColorAt(0, QColor(255, 226, 140, 150));
    glow.setColorAt(1, QColor(255, 226, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(shadeTop + QPointF(0, 12 * scale), 34 * scale, 34 * scale);
    QPolygonF shade{shadeTop + QPointF(-5 * scale, 0), shadeTop + QPointF(5 * scale, 0),
                    shadeTop + QPointF(15 * scale, 12 * scale), shadeTop + QPointF(-15 * scale, 12 * scale)};
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawPolygon(shade);
    p.setBrush(QColor(255, 250, 220));
    p.drawEllipse(shadeTop + QPointF(0, 13 * scale), 5 * scale, 3.5 * scale);
}

} // namespace

const std::vector<Station> &stations()
{
    // Each station holds the link names of its box and caption, the caption, the menu item both
    // links click, the box in chart coordinates, the tile colour and the pictogram. paintWorkflow
    // finds boxes by the first name, so those names must stay unique.
    static const std::vector<Station> table = {
        {"cg2", "cg", "采购开单", "N301", QRect(170, 254, 84, 68), Purchase, Pictogram::Purchase},
        {"kc2", "kc", "商品库存查询", "N414", QRect(307, 250, 96, 76), Stock, Pictogram::Stock},
        {"bd2", "bd", "异动开单", "N304", QRect(313, 124, 84, 62), Movement, Pictogram::Movement},
        {"pf2", "pf", "批发开单", "N303", QRect(458, 189, 84, 68), Wholesale, Pictogram::Wholesale},
        {"xs2", "xs", "零售开单", "N302", QRect(458, 319, 84, 68), Retail, Pictogram::Retail},
    };
    return table;
}

const std::vector<Link> &links()
{
    // Each link holds its name, its caption, the item it clicks and its x on the LinkTop row; the
    // chart works out each width from the caption.
    static const std::vector<Link> table = {
        {"sp", "△商品", "N201", 96}, {"ghs", "△厂商", "N202", 160}, {"kh", "△客户", "N203", 224},
        {"help", "△帮助", "N804", 352}, {"wd", "△问答", "N805", 416}, {"wz", "△网站", "N808", 480},
    };
    return table;
}

QRect captionRect(const Station &station)
{
    const QRect &b = station.box;
    // A 120-wide strip centred under the box, 5 pixels below it. For cg2 at (170, 254, 84, 68),
    // QRect's centre x is 211 and bottom is 321, giving x 151 and y 326.
    return QRect(b.center().x() - 60, b.bottom() + 5, 120, 22);
}

void paintBanner(QPainter &p, const QRect &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient night(area.topLeft(), area.topRight());
    night.setColorAt(0, QColor(0x14, 0x1e, 0x3c));
    night.setColorAt(1, QColor(0x3a, 0x22, 0x50));
    p.fillRect(area, night);

    pendant(p, QPointF(area.left() + 44, area.top()), 18, 1.3);
    // x is measured from the banner's left edge. The lamp on the left is larger than the three on
    // the right.
    for (const auto &[x, drop, scale] : {std::tuple{560.0, 10.0, 0.8}, {612.0, 24.0, 1.0}, {664.0, 14.0, 0.8}})
        pendant(p, QPointF(area.left() + x, area.top()), drop, scale);

    p.setFont(sized(p, 24, true));
    p.setPen(Qt::white);
    p.drawText(QRect(area.left() + 92, area.top() + 8, 300, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("进销存软件"));
    p.setFont(sized(p, 13, false));
    p.setPen(QColor(0xf2, 0xd4, 0x8a));
    p.drawText(QRect(area.left() + 94, area.top() + 42, 300, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("灯饰行业版 · 业务导航图"));
    p.restore();
}

void paintWorkflow(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Zone &z : zones) {
        QPainterPath path;
        path.addRoundedRect(QRectF(z.rect), 10, 10);
        p.fillPath(path, z.fill);
        p.setPen(QPen(z.fill.darker(112), 1));
        p.drawPath(path);
        p.setFont(sized(p, 14, true));
        p.setPen(z.ink);
        p.drawText(QRect(z.rect.left(), z.rect.top() + 6, z.rect.width(), 22), Qt::AlignCenter,
                   QString::fromUtf8(z.title));
        p.setFont(sized(p, 11, false));
        p.setPen(z.ink.lighter(135));
        p.drawText(QRect(z.rect.left(), z.rect.top() + 26, z.rect.width(), 16), Qt::AlignCenter,
                   QString::fromUtf8(z.subtitle));
    }

    factory(p, SupplierCentre);
    figureName(p, SupplierCentre, QStringLiteral("供货厂商"), Supplier.darker(130));
    customers(p, CustomerCentre);
    figureName(p, CustomerCentre, QStringLiteral("客户"), Customer.darker(130));

    // Looks a box up by name; an unknown name gives an empty rectangle at the origin.
    auto box = [](const char *name) {
        for (const Station &s : stations())
            if (qstrcmp(s.boxName, name) == 0)
                return QRectF(s.box);
        return QRectF();
    };
    const QRectF cg = box("cg2"), kc = box("kc2"), bd = box("bd2"), pf = box("pf2"), xs = box("xs2");
    // row is y 288, the stock box's centre; the supplier, purchase and stock arrows run along it.
    const double row = kc.center().y();
    arrow(p, QPointF(SupplierCentre.x() + 38, row), QPointF(cg.left() - 6, row));
    note(p, QRectF(SupplierCentre.x() + 36, row - 24, cg.left() - SupplierCentre.x() - 40, 16), QStringLiteral("供货"));
    arrow(p, QPointF(cg.right() + 6, row), QPointF(kc.left() - 6, row));
    note(p, QRectF(cg.right() + 4, row - 24, kc.left() - cg.right() - 8, 16), QStringLiteral("入库"));
    // A vertical two-way arrow between the movement box and the stock box. Its upper end is 29
    // below bd2's bottom (186 + 29 = 215), its lower end 6 above kc2's top (244).
    arrow(p, QPointF(kc.center().x(), bd.bottom() + 29), QPointF(kc.center().x(), kc.top() - 6), true);
    note(p, QRectF(kc.center().x() + 8, bd.bottom() + 36, 40, 16), QStringLiteral("调整"));
    // The outgoing arrows leave the stock box 16 above and 16 below row, and end 10 pixels from
    // the centres of the wholesale and retail boxes, so they fan out.
    arrow(p, QPointF(kc.right() + 6, row - 16), QPointF(pf.left() - 6, pf.center().y() + 10));
    arrow(p, QPointF(kc.right() + 6, row + 16), QPointF(xs.left() - 6, xs.center().y() - 10));
    note(p, QRectF(kc.right() + 2, row - 8, pf.left() - kc.right() - 4, 16), QStringLiteral("出库"));
    arrow(p, QPointF(pf.right() + 6, pf.center().y() + 10), QPointF(CustomerCentre.x() - 30, row - 18));
    arrow(p, QPointF(xs.right() + 6, xs.center().y() - 10), QPointF(CustomerCentre.x() - 30, row + 22));

    // The tiles are drawn last, on top of the zones and arrows.
    for (const Station &s : stations()) {
        shadowedTile(p, QRectF(s.box), s.colour);
        pictogram(p, s.pictogram, QRectF(s.box).center());
    }

    p.setPen(QPen(QColor(0xd8, 0xcc, 0xb0), 1));
    // A rule across the chart, 10 pixels in from each side, 2.5 above LinkBarTop; the half pixel
    // keeps a 1-pixel line sharp under antialiasing.
    p.drawLine(QPointF(10, LinkBarTop - 2.5), QPointF(ChartSize.width() - 10, LinkBarTop - 2.5));
    p.setFont(sized(p, 13, false));
    p.setPen(QColor(0x8a, 0x7c, 0x68));
    const int textTop = LinkTop - 1;
    // Group labels for the link row: 基本资料 before the three data links from x 96, and 帮助 before the
    // help links from x 352.
    p.drawText(QRect(20, textTop, 72, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("基本资料："));
    p.drawText(QRect(300, textTop, 50, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("帮助："));
    p.restore();
}

} // namespace NavigationPicture
