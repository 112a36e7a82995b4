#pragma once

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>

class ReportDocument;

// The pages of a report in a column, as many as are available so far, at a
// zoom: 100 % is the paper's own size on this screen. Only the pages in
// sight are drawn, each from its own rows when it comes into view, and a few
// are kept as pictures for scrolling back; ten thousand pages cost no more
// than the handful on screen.
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ZoomMode { CustomZoom, FitToWidth, FitInView };

    explicit ReportPageView(ReportDocument *document, QWidget *parent = nullptr);

    // Pages available to show.
    int pageCount() const { return m_pages; }
    // The page at the top of the view, from 1; 0 while there is none.
    int currentPage() const;
    // Brings the page's top left corner into the view's; any page not
    // available is ignored.
    void setCurrentPage(int page);

    ZoomMode zoomMode() const { return m_mode; }
    // The zoom in effect: 1.0 shows the paper at its own size.
    double zoomFactor() const;
    void setZoomFactor(double factor);
    void fitToWidth();
    void fitInView();

    // The document has more pages, another paper or another page count in
    // its footers: lay out and draw again.
    void refresh();

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Pixels per millimetre of paper at the zoom in effect.
    double pixelsPerMm() const;
    QSize pageSize() const;
    // Where a page lies in the column, before scrolling.
    QRect pageRect(int index) const;
    int pageAt(int y) const;
    void setZoom(ZoomMode mode, double factor);
    void layOut();
    // The page's picture at `at`: the one kept, or drawn now from its rows.
    void drawPage(QPainter &painter, int index, const QPoint &at);
    void followCurrentPage();

    ReportDocument *m_document;
    ZoomMode m_mode = CustomZoom;
    double m_factor = 1.0;
    int m_pages = 0;
    int m_current = 0;
    // Pages drawn at the zoom in effect, by index; cost in kilobytes.
    QCache<int, QImage> m_pictures;
};
