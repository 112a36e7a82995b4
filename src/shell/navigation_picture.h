#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <vector>

class QPainter;

// The drawn pictures of the navigation chart: a banner across the top and
// the shop's workflow (supplier, purchase, stock, wholesale and retail,
// customer; movements beside the stock), all in chart coordinates.
namespace NavigationPicture {

constexpr QSize ChartSize{710, 468};
constexpr int BannerHeight = 72;
// The strip of links under the workflow.
constexpr int LinkBarTop = 428;

enum class Pictogram { Purchase, Stock, Wholesale, Retail, Movement };

// A process box of the workflow, the caption under it and the menu item both click.
struct Station {
    const char *boxName;
    const char *captionName;
    const char *caption;
    const char *item;
    QRect box;
    QColor colour;
    Pictogram pictogram;
};

const std::vector<Station> &stations();

// A captioned link of the strip under the workflow.
struct Link {
    const char *name;
    const char *caption;
    const char *item;
    int x;
};

const std::vector<Link> &links();
// Where the links of the strip stand (their top edge) and the build label's right edge.
constexpr int LinkTop = LinkBarTop + 10;
constexpr int BuildRight = ChartSize.width() - 14;
// Where the caption of a station sits: centred under its box.
QRect captionRect(const Station &station);

void paintBanner(QPainter &p, const QRect &area);
// Everything under the banner: the three zones, the arrows, the boxes, the
// supplier and customer figures and the rule above the link strip.
void paintWorkflow(QPainter &p);

} // namespace NavigationPicture
