/*
 * Builds the print preview dialog on QPrintPreviewWidget. The widget asks for pages through
 * paintRequested, and render paints the whole report onto the printer it is given while the
 * progress bar follows. After each new preview, previewChanged stores the widget's page count in
 * m_pagesAvailable, which bounds paging and feeds the position text. Toolbar buttons and two menus
 * are built from tables of object name, caption and action, all routed to the paging, zoom, setup
 * and print methods. Right clicks on the page viewport open the page menu through eventFilter.
 */
#include "print_preview_window.h"

#include "modal_loop.h"
#include "print_service.h"
#include "report_painter.h"

#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

PrintPreviewWindow::PrintPreviewWindow(const Report &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("FdyPreview1"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The printer takes the report's page settings before the preview widget is built on it, so
    // the first preview is drawn on the report's paper and orientation.
    ReportPainter::preparePrinter(m_printer, m_report);

    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);

    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("QRPreview1"));
    m_view->setAccessibleName(QStringLiteral("打印预览"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewWindow::render);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, [this] {
        // The page count is read only here, after the widget has laid out a new preview, and
        // goToPage refuses any page above it.
        m_pagesAvailable = m_view->pageCount();
        showPosition();
    });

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
    // The page area is a graphics view inside the preview widget; its
    // viewport gets the right clicks.
    if (auto *pages = m_view->findChild<QGraphicsView *>())
        pages->viewport()->installEventFilter(this);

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

    // Custom zoom at factor 1.0 shows the pages at print size; updatePreview then asks for the
    // pages to be painted.
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
    m_view->updatePreview();
    // goToPage checks page 1 against m_pagesAvailable, so the page is set only when the preview
    // has at least one page; the position text is refreshed either way.
    goToPage(1);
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

void PrintPreviewWindow::render(QPrinter *printer)
{
    m_progress->setValue(0);
    // ReportPainter reports the page number and the total page count, so the bar's maximum is set
    // from the total each time and its value climbs up to it.
    ReportPainter(m_report).print(*printer, [this](int page, int pages) {
        m_progress->setMaximum(pages);
        m_progress->setValue(page);
    });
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
    // Out-of-range numbers are ignored but still refresh the text. Examples are 0 from
    // previousPage on page 1, or one past the end from nextPage.
    if (page >= 1 && page <= m_pagesAvailable)
        m_view->setCurrentPage(page);
    showPosition();
}

void PrintPreviewWindow::showPosition()
{
    m_position->setText(pagePositionText(currentPage(), m_pagesAvailable));
}

void PrintPreviewWindow::pageSetup()
{
    // Without an installed printer, hasPrinter has already warned the user and no dialog opens.
    if (!PrintService::hasPrinter(this))
        return;
    QPageSetupDialog dialog(&m_printer, this);
    // Only an accepted dialog is taken to have changed the printer, so only then is the preview
    // drawn again on the new layout.
    if (ModalLoop::exec(dialog) == QDialog::Accepted)
        m_view->updatePreview();
}

void PrintPreviewWindow::print()
{
    if (PrintService::hasPrinter(this))
        PrintService::printOn(this, m_report, m_printer);
}

void PrintPreviewWindow::showZoomMenu()
{
    auto *button = findChild<QToolButton *>(QStringLiteral("SB5"));
    // The zoom menu drops down from the bottom-left corner of the button named SB5, which the
    // constructor creates.
    m_zoomMenu->popup(button->mapToGlobal(button->rect().bottomLeft()));
}

bool PrintPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        // The filter is installed only on the page viewport. Returning true keeps the viewport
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
