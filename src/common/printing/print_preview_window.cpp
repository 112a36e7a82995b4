/*
 * Builds the print preview dialog around a ReportDocument, which produces the report's pages a
 * piece at a time, and a ReportPageView that draws them. The document's signals drive the window:
 * new pages refresh the view and the position text, progress moves the bar, finishing redraws the
 * pages already drawn, and a failure is reported through Dialogs. Paging is bounded by the pages
 * available so far, so 尾页 lands on the last page produced yet. Toolbar buttons and menus come from
 * tables of object name, caption and action, and right clicks on the view's viewport open the page
 * menu.
 */
#include "print_preview_window.h"

#include "common/widgets/dialogs.h"
#include "common/widgets/modal_loop.h"
#include "print_service.h"
#include "report_document.h"
#include "report_page_view.h"
#include "report_painter.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

PrintPreviewWindow::PrintPreviewWindow(const Report &report, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FdyPreview1"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The printer takes the report's page settings first, and the document's paper is then read
    // from the printer's full page rectangle in millimetres, so the two agree.
    ReportPainter::preparePrinter(m_printer, report);

    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);

    // The window is the document's parent, so the document and its timer are deleted with the
    // window.
    m_document = new ReportDocument(report, this);
    m_document->setPaper(m_printer.pageLayout().fullRect(QPageLayout::Millimeter).size());
    m_view = new ReportPageView(m_document, this);
    m_view->setObjectName(QStringLiteral("QRPreview1"));
    m_view->setAccessibleName(QStringLiteral("打印预览"));
    connect(m_document, &ReportDocument::pagesAvailableChanged, this, &PrintPreviewWindow::pagesProduced);
    connect(m_document, &ReportDocument::progressed, this, &PrintPreviewWindow::showProgress);
    // The footers' page count is final now: pages drawn before show it again.
    connect(m_document, &ReportDocument::finished, m_view, &ReportPageView::refresh);
    connect(m_document, &ReportDocument::failed, this,
            [this](const Failure &failure) { Dialogs::instance().failure(this, failure); });
    // The position text follows the view's current page whenever the view reports a change, not
    // only when the toolbar pages.
    connect(m_view, &ReportPageView::currentPageChanged, this, &PrintPreviewWindow::showPosition);

    const QList<std::tuple<const char *, const char *, std::function<void()>>> buttons = {
        {"SB1", "首页", [this] { firstPage(); }},
        {"SB2", "上页", [this] { previousPage(); }},
        {"SB3", "下页", [this] { nextPage(); }},
        {"SB4", "尾页", [this] { lastPage(); }},
        // The zoom menu opens when the mouse is released over the button.
        {"SB5", "缩放", [this] { showZoomMenu(); }},
        {"SB6", "设置", [this] { pageSetup(); }},
        {"SB7", "打印", [this] { print(); }},
        {"SB8", "关闭", [this] { close(); }}};
    // addButton places each button in the toolbar as it is made, so the table order is the order
    // on screen.
    for (const auto &[name, caption, action] : buttons)
        connect(addButton(QString::fromUtf8(name), QString::fromUtf8(caption)), &QToolButton::clicked, this, action);
    bar->addStretch(1);

    m_zoomMenu = new QMenu(this);
    m_zoomMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_pageMenu = new QMenu(this);
    m_pageMenu->setObjectName(QStringLiteral("PopupMenu2"));
    const QList<std::tuple<QMenu *, const char *, const char *, std::function<void()>>> items = {
        {m_zoomMenu, "N1", "缩放—全屏", [this] { m_view->fitInView(); }},
        {m_zoomMenu, "N2", "缩放—页宽", [this] { m_view->fitToWidth(); }},
        {m_zoomMenu, "N3", "缩放—100%（实际打印效果）", [this] { m_view->setZoomFactor(1.0); }},
        {m_zoomMenu, "N4", "缩放—50%", [this] { m_view->setZoomFactor(0.5); }},
        {m_pageMenu, "N21", "打印", [this] { print(); }},
        {m_pageMenu, "N22", "设置", [this] { pageSetup(); }},
        {m_pageMenu, "N23", "关闭", [this] { close(); }}};
    for (const auto &[menu, name, text, action] : items) {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, action);
    }
    // The page area gets the right clicks.
    m_view->viewport()->installEventFilter(this);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Two panels; the second shows the page position.
    for (int i = 0; i < 2; ++i) {
        auto *panel = new QLabel(status);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFixedWidth(200);
        status->addWidget(panel);
        m_position = panel;
    }
    m_progress = new QProgressBar(status);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setAccessibleName(QStringLiteral("进度"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(240);
    status->addWidget(m_progress);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    layout->addWidget(status);

    m_view->setZoomFactor(1.0);
    goToPage(1);
    // The bar is set once from the counts the document already has. A report that holds its rows
    // is finished in the document's constructor and so shows a full bar before any signal arrives.
    showProgress(m_document->rowsProduced(), m_document->rowsExpected());
    // The rows are read from the first turn of the event loop on: the window
    // is up before the first page is.
    m_document->start();
    // The normal size for when the user restores the window; it opens maximized.
    resize(1000, 700);
    setWindowState(Qt::WindowMaximized);
}

QToolButton *PrintPreviewWindow::addButton(const QString &name, const QString &caption)
{
    auto *b = new QToolButton(m_toolBar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(caption);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(56, 30);
    m_toolBar->layout()->addWidget(b);
    return b;
}

void PrintPreviewWindow::pagesProduced()
{
    // The view shows the first page at its top as soon as there is one.
    m_view->refresh();
    showPosition();
}

void PrintPreviewWindow::showProgress(qint64 rows, qint64 expected)
{
    // This is checked first, so a finished document shows a full bar whatever the counts say, even
    // when no rows were expected.
    if (m_document->isFinished()) {
        m_progress->setRange(0, 1);
        m_progress->setValue(1);
        return;
    }
    // A count it cannot tell before the end shows a busy bar.
    if (expected <= 0) {
        m_progress->setRange(0, 0);
        return;
    }
    // Per mille: a bar's range is an int, a ledger's rows need not be.
    m_progress->setRange(0, 1000);
    // For example, 250 rows read of 1000 expected gives 250 per mille. 1200 rows read against 1000
    // expected is capped at 1000.
    m_progress->setValue(int(qMin<qint64>(1000, rows * 1000 / expected)));
}

int PrintPreviewWindow::pagesAvailable() const
{
    return m_document->pagesAvailable();
}

int PrintPreviewWindow::currentPage() const
{
    return m_view->currentPage();
}

QString PrintPreviewWindow::pagePositionText(int page, int pages)
{
    return QStringLiteral(" 第 %1 页 共 %2 页").arg(page).arg(pages);
}

void PrintPreviewWindow::goToPage(int page)
{
    // Out-of-range numbers, such as 0 from previousPage on page 1 or one past the last page
    // produced from nextPage, leave the page alone but still refresh the text.
    if (page >= 1 && page <= pagesAvailable())
        m_view->setCurrentPage(page);
    showPosition();
}

void PrintPreviewWindow::showPosition()
{
    m_position->setText(pagePositionText(currentPage(), pagesAvailable()));
}

void PrintPreviewWindow::pageSetup()
{
    if (!PrintService::hasPrinter(this))
        return;
    QPageSetupDialog dialog(&m_printer, this);
    // A cancelled dialog leaves the paper and the pages as they were.
    if (ModalLoop::exec(dialog) != QDialog::Accepted)
        return;
    // Another paper: the rows read so far are laid out on it again (the
    // document tells the view, as it does of new pages).
    m_document->setPaper(m_printer.pageLayout().fullRect(QPageLayout::Millimeter).size());
    // This clamps the page to the new count. On page 7 when the new paper gives 5 pages, the view
    // goes to page 5. With no pages the result is 0, which goToPage ignores while still refreshing
    // the text.
    goToPage(qMin(qMax(1, currentPage()), pagesAvailable()));
}

void PrintPreviewWindow::print()
{
    if (PrintService::hasPrinter(this))
        PrintService::printDocument(this, *m_document, m_printer);
}

void PrintPreviewWindow::showZoomMenu()
{
    auto *button = findChild<QToolButton *>(QStringLiteral("SB5"));
    m_zoomMenu->popup(button->mapToGlobal(button->rect().bottomLeft()));
}

bool PrintPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        // The filter is installed only on the view's viewport. Returning true keeps the viewport
        // from also handling the right click.
        m_pageMenu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PrintPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape goes through close(), as the 关闭 button does; every other key keeps QDialog's
    // handling.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
