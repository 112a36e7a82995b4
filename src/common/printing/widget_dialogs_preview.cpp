#include "common/widgets/dialogs.h"

#include "print_preview_window.h"

// The real dialogs' print preview opens the preview window; it is defined
// here, beside it, so that the message boxes below need not know printing.
void WidgetDialogs::showPreviewOf(QWidget *parent, const Report &report)
{
    auto *window = new PrintPreviewWindow(report, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}
