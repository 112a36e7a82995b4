/*
 * Gives record dialogs a title bar with only a close button and a cream framed panel, and turns a
 * save result into the message the user sees.
 */
#include "record_panel.h"

#include "dialogs.h"

#include <QDialog>
#include <QFrame>

namespace RecordPanel {

QFrame *make(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *panel = new QFrame(dialog);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    panel->setPalette(pal);
    return panel;
}

bool tellResult(QWidget *dialog, const RecordWriter::Result &r, const std::function<QWidget *(int)> &input)
{
    Dialogs &d = Dialogs::instance();
    // A refusal is shown as a warning or information by its flag, and focuses the refused field
    // when it has one and the callback finds its widget; the result is then false.
    if (r.refusal) {
        if (r.refusal->warning)
            d.warning(dialog, r.refusal->text);
        else
            d.info(dialog, r.refusal->text);
        if (r.refusal->field >= 0)
            if (QWidget *w = input(r.refusal->field))
                w->setFocus();
        return false;
    }
    // A database failure is shown as an error, and the result follows done().
    if (!r.failure.isEmpty())
        d.failure(dialog, r.failure);
    return r.done();
}

} // namespace RecordPanel
