#pragma once

#include "report.h"
#include "report_layout.h"

#include <QList>
#include <QSizeF>

// The rows and bands one page holds: the title on the first page, the
// column header on every page, a run of rows, the summary after the last row.
struct PageSpan {
    qint64 firstRow = 0;
    int rows = 0;
    bool title = false;
    bool summary = false;
};

// A report's pages laid out as its rows come, a row at a time: the title on
// the first page, the column header and footer on every page, as many rows
// as fit, the summary after the last row; a band that does not fit above the
// footer starts a new page, and a page always takes one band of content, so
// an oversized band cannot make pages without end. Only a span is kept for
// each page, so ten thousand pages take little room; a page's bands are
// placed again when it is drawn.
class ReportPages {
public:
    ReportPages(const Report &report, QSizeF paperMm);

    // Rows that follow those placed so far.
    void add(qint64 rows);
    // No rows follow: the summary goes after the last, and every page is complete.
    void finish();
    bool isFinished() const { return m_finished; }

    // Pages whose bands are all placed: each prints as it will stay. Before
    // the end, the page the last row went to may take more.
    int complete() const;
    // Every page started so far (with the one still taking rows).
    int started() const { return int(m_spans.size()); }
    const PageSpan &span(int index) const { return m_spans.at(index); }
    // The page's bands, where they land on the paper.
    ReportPage page(int index) const;

    // How many pages so many rows make, summary included.
    static int pagesFor(const Report &report, QSizeF paperMm, qint64 rows);

private:
    double heightOf(PlacedBand::Kind kind) const;
    // Starts a page under the column header (and the title, on the first).
    void newPage(bool first);
    // Room for a band of this height on the current page, or a new page.
    void makeRoom(double height);

    const Report &m_report;
    double m_top = 0;
    double m_footerTop = 0;
    double m_detail = 0;
    QList<PageSpan> m_spans;
    qint64 m_placed = 0;
    double m_y = 0;
    bool m_hasContent = false;
    bool m_finished = false;
};
