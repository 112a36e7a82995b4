/*
 * Builds the navigation chart as a fixed-size widget. NavigationPicture paints the picture, and
 * ChartLink children placed over it turn clicks into calls of the ClickItem callback with a menu
 * item name. Each station gets two links, its box and the caption under it, both naming the same
 * item; the link row and the banner's double click (N808) work the same way. When shown inside a
 * QMdiSubWindow, the chart centres itself and centres again whenever the work area is resized,
 * until the user moves it.
 */
#include "navigation_chart.h"

#include "chart_link.h"
#include "common/colors.h"
#include "common/widgets/mdi_placement.h"
#include "navigation_picture.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The picture across the top; a double click opens the maker's web page.
class Banner : public QWidget {
public:
    Banner(std::function<void()> doubleClicked, QWidget *parent)
        : QWidget(parent), m_doubleClicked(std::move(doubleClicked))
    {
        setObjectName(QStringLiteral("Image1"));
        setToolTip(QStringLiteral("双点图片，打开官方网站"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        NavigationPicture::paintBanner(p, rect());
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Only a double click with the left button opens the page.
        if (event->button() == Qt::LeftButton)
            m_doubleClicked();
    }

private:
    std::function<void()> m_doubleClicked;
};

} // namespace

NavigationChart::NavigationChart(ClickItem clickItem, QWidget *parent)
    : QWidget(parent), m_click(std::move(clickItem))
{
    using namespace NavigationPicture;
    setObjectName(Name);
    setWindowTitle(QStringLiteral("业务导航图"));
    setFixedSize(ChartSize);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, Colors::cream());
    setPalette(cream);
    setAutoFillBackground(true);

    auto *banner = new Banner([this] { m_click(QStringLiteral("N808")); }, this);
    // Spans the full chart width at the top and is BannerHeight high.
    banner->setGeometry(0, 0, ChartSize.width(), BannerHeight);

    for (const Station &s : stations()) {
        const QString caption = QString::fromUtf8(s.caption);
        const QString item = QString::fromUtf8(s.item);
        // The box has no caption of its own: screen readers name it by the one under it.
        addLink(QString::fromUtf8(s.boxName), QString(), item, s.box)->setAccessibleName(caption);
        ChartLink *under = addLink(QString::fromUtf8(s.captionName), caption, item, captionRect(s));
        under->setAlignment(Qt::AlignCenter);
        QFont bold = under->font();
        bold.setPixelSize(14);
        bold.setBold(true);
        under->setFont(bold);
    }
    for (const Link &l : links()) {
        const QString caption = QString::fromUtf8(l.caption);
        // Each link is as wide as its caption plus 6 pixels, 22 high, and sits at its table's x on
        // the LinkTop row.
        const int width = fontMetrics().horizontalAdvance(caption) + 6;
        addLink(QString::fromUtf8(l.name), caption, QString::fromUtf8(l.item), QRect(l.x, LinkTop, width, 22));
    }

    auto *build = new QLabel(Build, this);
    build->setObjectName(QStringLiteral("Label1"));
    QFont small = build->font();
    small.setPixelSize(11);
    build->setFont(small);
    QPalette grey = build->palette();
    grey.setColor(QPalette::WindowText, QColor(0x9a, 0x90, 0x80));
    build->setPalette(grey);
    build->adjustSize();
    // Right-aligned to BuildRight and centred vertically in the 22-pixel link row: a label 14 high
    // sits at LinkTop + 4.
    build->move(BuildRight - build->width(), LinkTop + (22 - build->height()) / 2);
}

ChartLink *NavigationChart::addLink(const QString &name, const QString &caption, const QString &item,
                                    const QRect &where)
{
    auto *link = new ChartLink(name, caption, this);
    link->setGeometry(where);
    // Box links get an empty name here and receive the station caption afterwards in the
    // constructor.
    link->setAccessibleName(caption);
    connect(link, &ChartLink::clicked, this, [this, item] { m_click(item); });
    return link;
}

void NavigationChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    NavigationPicture::paintWorkflow(p);
}

void NavigationChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once a frame has been found, later shows return here, so showing the chart again never moves
    // it.
    if (m_frame)
        return;
    m_frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Outside a subwindow, or in one without a parent, nothing is centred; m_frame may stay null
    // and is looked for again on the next show.
    if (!m_frame || !m_frame->parentWidget())
        return;
    // The main window reaches its full size after the chart is first shown:
    // the chart stays in the middle of the work area until the user moves it.
    m_frame->parentWidget()->installEventFilter(this);
    centre();
}

void NavigationChart::centre()
{
    MdiPlacement::centre(this);
    // Remembers the frame's position after centring; eventFilter compares against it to tell
    // whether the user has moved the window.
    m_centredAt = m_frame->pos();
}

bool NavigationChart::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the work area count, and only while the frame is still where centre left it
    // and is not minimised.
    if (event->type() == QEvent::Resize && m_frame && watched == m_frame->parentWidget()
        && m_frame->pos() == m_centredAt && !m_frame->isMinimized())
        centre();
    // Returns false, so the work area still handles its own resize.
    return false;
}

void NavigationChart::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}
