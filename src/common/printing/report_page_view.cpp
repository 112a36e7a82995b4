/*
 * Shows a ReportDocument's available pages stacked in a column inside a scroll area, sized from
 * the paper in millimetres and the zoom. layOut() sets the scroll ranges from the page count and
 * page size. paintEvent() finds the pages under the exposed rectangle with pageAt() and pageRect()
 * and draws each through drawPage(), which reuses a cached image or asks the document to paint
 * one. The current page follows the scroll position, and refresh() or a zoom change clears the
 * cached pictures.
 */
#include "report_page_view.h"

#include "report_document.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <memory>

namespace {

// Room around and between the pages, and the depth of their shadow.
constexpr int GapPx = 12;
constexpr int ShadowPx = 3;
// Pictures of pages kept for scrolling back, in kilobytes: a few pages at
// any zoom.
constexpr int PicturesKb = 48 * 1024;

} // namespace

ReportPageView::ReportPageView(ReportDocument *document, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    m_pictures.setMaxCost(PicturesKb);
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    m_pages = m_document->pagesAvailable();
    layOut();
}

double ReportPageView::pixelsPerMm() const
{
    // logicalDpiX() / 25.4 gives screen pixels per millimetre; at 96 dpi and zoom 1.0 that is
    // about 3.78.
    return logicalDpiX() / 25.4 * zoomFactor();
}

QSize ReportPageView::pageSize() const
{
    const QSizeF mm = m_document->paperMm();
    return QSize(qMax(1, int(std::lround(mm.width() * pixelsPerMm()))),
                 qMax(1, int(std::lround(mm.height() * pixelsPerMm()))));
}

double ReportPageView::zoomFactor() const
{
    if (m_mode == CustomZoom)
        return m_factor;
    const QSizeF mm = m_document->paperMm();
    const double atFull = logicalDpiX() / 25.4;
    // The page's width at 100 % is fitted into the viewport less both gaps; e.g. a 210 mm page at
    // 96 dpi is about 794 px, so an 818 px wide viewport gives about 1.0.
    const double width = (viewport()->width() - 2 * GapPx) / (mm.width() * atFull);
    if (m_mode == FitToWidth)
        return qMax(0.05, width);
    const double height = (viewport()->height() - 2 * GapPx) / (mm.height() * atFull);
    return qMax(0.05, qMin(width, height));
}

QRect ReportPageView::pageRect(int index) const
{
    const QSize size = pageSize();
    const int contentWidth = size.width() + 2 * GapPx;
    const int x = qMax(GapPx, (qMax(contentWidth, viewport()->width()) - size.width()) / 2);
    return QRect(QPoint(x, GapPx + index * (size.height() + GapPx)), size);
}

int ReportPageView::pageAt(int y) const
{
    if (m_pages == 0)
        return 0;
    const int step = pageSize().height() + GapPx;
    // Shifting y up by half a gap gives the lower half of each gap to the page below it; the
    // result is clamped to the available pages.
    return qBound(0, (y - GapPx / 2) / step, m_pages - 1);
}

int ReportPageView::currentPage() const
{
    return m_pages == 0 ? 0 : m_current;
}

void ReportPageView::layOut()
{
    const QSize size = pageSize();
    const int width = size.width() + 2 * GapPx;
    // Below the last page, room for it to reach the top of the view.
    const int height = m_pages == 0 ? 0 : GapPx + m_pages * (size.height() + GapPx)
                                              + qMax(0, viewport()->height() - size.height() - 2 * GapPx);
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(qMax(20, size.height() / 20));
    // Once pages exist the current page starts at 1, so currentPage() is 1-based whenever a page
    // is shown.
    if (m_current == 0 && m_pages > 0)
        m_current = 1;
    viewport()->update();
}

void ReportPageView::refresh()
{
    m_pictures.clear();
    m_pages = m_document->pagesAvailable();
    m_current = qMin(m_current, m_pages);
    layOut();
}

void ReportPageView::setZoom(ZoomMode mode, double factor)
{
    // Read before the mode changes, then scrolled back to at the new page size.
    const int page = currentPage();
    m_mode = mode;
    m_factor = factor;
    m_pictures.clear();
    layOut();
    if (page > 0)
        setCurrentPage(page);
}

void ReportPageView::setZoomFactor(double factor)
{
    setZoom(CustomZoom, qMax(0.05, factor));
}

void ReportPageView::fitToWidth()
{
    setZoom(FitToWidth, m_factor);
}

void ReportPageView::fitInView()
{
    setZoom(FitInView, m_factor);
}

void ReportPageView::setCurrentPage(int page)
{
    if (page < 1 || page > m_pages)
        return;
    // Set first, so that the scroll does not announce a page of its own.
    m_current = page;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(pageRect(page - 1).top() - GapPx);
    viewport()->update();
    emit currentPageChanged(page);
}

void ReportPageView::followCurrentPage()
{
    // The page under the point one gap below the view's top counts as the current one.
    const int page = m_pages == 0 ? 0 : pageAt(verticalScrollBar()->value() + GapPx) + 1;
    if (page == m_current)
        return;
    m_current = page;
    emit currentPageChanged(page);
}

void ReportPageView::scrollContentsBy(int, int)
{
    followCurrentPage();
    viewport()->update();
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Fit modes derive the page size from the viewport, so their pictures no longer match; a
    // custom zoom keeps its size.
    if (m_mode != CustomZoom)
        m_pictures.clear();
    layOut();
}

void ReportPageView::drawPage(QPainter &painter, int index, const QPoint &at)
{
    if (const QImage *kept = m_pictures.object(index)) {
        painter.drawImage(at, *kept);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The image holds device pixels: a page of 794 by 1123 logical pixels at ratio 2 is 1588 by
    // 2246.
    auto image = std::make_unique<QImage>(pageSize() * ratio, QImage::Format_RGB32);
    image->setDevicePixelRatio(ratio);
    image->fill(Qt::white);
    {
        QPainter page(image.get());
        page.setRenderHint(QPainter::Antialiasing);
        page.setRenderHint(QPainter::TextAntialiasing);
        // Drawn in device pixels, as on a printer of that resolution.
        page.scale(1 / ratio, 1 / ratio);
        m_document->paintPage(page, index, pixelsPerMm() * ratio);
    }
    painter.drawImage(at, *image);
    // Cost is the image's size in kilobytes, at least one; e.g. 794 x 1123 in RGB32 is about 3483
    // KB, so roughly fourteen such pages fit the allowance.
    const qsizetype kb = qMax<qsizetype>(1, image->sizeInBytes() / 1024);
    // A page larger than the whole allowance (a great zoom) is not kept.
    if (kb <= m_pictures.maxCost())
        m_pictures.insert(index, image.release(), int(kb));
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (m_pages == 0)
        return;
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The exposed rectangle is moved into column coordinates so it can be compared with
    // pageRect().
    const QRect seen = event->rect().translated(scroll);
    const int first = pageAt(seen.top());
    const int last = pageAt(seen.bottom());
    for (int i = first; i <= last; ++i) {
        const QRect page = pageRect(i);
        // The shadow reaches past the page, so a page whose shadow alone is exposed is still
        // drawn.
        if (!page.adjusted(0, 0, ShadowPx, ShadowPx).intersects(seen))
            continue;
        const QRect shown = page.translated(-scroll);
        painter.fillRect(shown.translated(ShadowPx, ShadowPx), Qt::black);
        drawPage(painter, i, shown.topLeft());
    }
}
