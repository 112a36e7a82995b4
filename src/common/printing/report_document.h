#pragma once

#include "common/failure.h"
#include "report.h"
#include "report_pages.h"

#include <QObject>
#include <QSizeF>
#include <QTimer>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class ReportRowSource;

// A report's pages as they are produced: the rows are read from the report's
// source a slice at a time in the event loop (start()), and each page counts
// as available once all its bands are placed; the window showing it stays
// responsive and sees the page count grow. Nothing but a span per page is
// kept: a page reads its rows and is drawn when it is shown or printed.
// Deleting the document (closing its preview) stops the production.
class ReportDocument : public QObject {
    Q_OBJECT
public:
    explicit ReportDocument(const Report &report, QObject *parent = nullptr);
    ~ReportDocument() override;

    const Report &report() const { return m_report; }

    // Lays the pages out on this paper (the printer's, after a set-up); the
    // rows read so far are placed again.
    void setPaper(QSizeF paperMm);
    QSizeF paperMm() const { return m_paperMm; }

    // Produces pages in the event loop, a slice at a time, until every row is read.
    void start();
    void stop();
    bool isProducing() const { return m_timer.isActive(); }
    bool isFinished() const { return m_pages->isFinished(); }
    // Produces at once until page `index` (0-based) is complete, or every
    // page is; false when rows could not be read.
    bool produceThrough(int index);

    // Pages that can be shown as they will print.
    int pagesAvailable() const { return m_pages->complete(); }
    // The page count the footers print: every page once all rows are read;
    // before, the pages the rows the source expects will make.
    int pageCount() const;
    qint64 rowsProduced() const;
    // -1 when the source cannot tell.
    qint64 rowsExpected() const;
    // Why production stopped short; empty while all is well.
    const Failure &failure() const { return m_failure; }

    // Page `index` (0-based, available) at `dotsPerMm`.
    void paintPage(QPainter &painter, int index, double dotsPerMm) const;
    // Every page onto the printer in turn, produced as it goes, laid out on
    // the paper the printer has; `progress` hears each page drawn (page,
    // pages). False when the printer cannot be painted on or the rows could
    // not be read (failure() says which).
    bool print(QPrinter &printer, const std::function<void(int, int)> &progress = {});

signals:
    void pagesAvailableChanged(int pages);
    // Rows read so far of those expected (-1: unknown).
    void progressed(qint64 rows, qint64 expected);
    // Every row is read; the page count printed in the footers may have changed.
    void finished();
    void failed(const Failure &failure);

private:
    // One slice of production: rows read for at most a few tens of milliseconds.
    void produceSlice();
    // Reads at most `max` rows more; false on a failure.
    bool produceRows(int max);
    void announce(int pagesBefore);

    Report m_report;
    std::shared_ptr<ReportRowSource> m_source;
    QSizeF m_paperMm;
    std::unique_ptr<ReportPages> m_pages;
    // The pages the expected rows make, worked out once per paper.
    mutable int m_expectedPages = -1;
    QTimer m_timer;
    Failure m_failure;
};
