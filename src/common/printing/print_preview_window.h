#pragma once

#include "report.h"

#include <QDialog>
#include <QPrinter>

class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;
class ReportDocument;
class ReportPageView;

// The print preview "打印预览": pages of one report, paging, zoom, printer
// set-up and print. It opens at once and shows the pages as the report
// produces them: the page count grows, the progress bar follows, 尾页 goes
// to the last page so far. Closing it stops the production.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintPreviewWindow(const Report &report, QWidget *parent = nullptr);

    ReportPageView *pageView() const { return m_view; }
    ReportDocument *document() const { return m_document; }
    int currentPage() const;
    int pagesAvailable() const;
    // The page position of the status bar.
    static QString pagePositionText(int page, int pages);

    // Shows a page from 1 to the pages available; any other number is ignored.
    void goToPage(int page);
    void firstPage() { goToPage(1); }
    void previousPage() { goToPage(currentPage() - 1); }
    void nextPage() { goToPage(currentPage() + 1); }
    void lastPage() { goToPage(pagesAvailable()); }
    void pageSetup();
    void print();
    void showZoomMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &caption);
    void showPosition();
    void pagesProduced();
    void showProgress(qint64 rows, qint64 expected);

    QPrinter m_printer{QPrinter::HighResolution};
    ReportDocument *m_document = nullptr;
    ReportPageView *m_view = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_position = nullptr;
    QMenu *m_zoomMenu = nullptr;
    QMenu *m_pageMenu = nullptr;
    QWidget *m_toolBar = nullptr;
};
