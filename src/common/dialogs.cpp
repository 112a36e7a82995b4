/*
 * Routes message boxes, file choosers, URL opening and print previews through one replaceable
 * object. `instance()` hands out the object given to `setInstance`, or a built-in widget-based one
 * when none is set. The widget version shows each box modally and returns once the user answers.
 */
#include "dialogs.h"

#include "desktop_opener.h"
#include "print_preview_window.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {
Dialogs *g_instance = nullptr;
}

Dialogs &Dialogs::instance()
{
    static WidgetDialogs real;
    // A null from setInstance falls back to the widget dialogs. The pointer is not owned, so the
    // object must outlive every call made while it is set.
    return g_instance ? *g_instance : real;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_instance = dialogs;
}

void WidgetDialogs::message(QWidget *parent, Icon icon, const QString &caption, const QString &text)
{
    QMessageBox::Icon i = QMessageBox::Information;
    switch (icon) {
    case Icon::Information: i = QMessageBox::Information; break;
    case Icon::Warning: i = QMessageBox::Warning; break;
    case Icon::Error: i = QMessageBox::Critical; break;
    case Icon::Question: i = QMessageBox::Question; break;
    }
    QMessageBox box(i, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool WidgetDialogs::question(QWidget *parent, const QString &caption, const QString &text, Buttons buttons)
{
    // The affirmative button is the default and the other one is the escape button. Enter answers
    // yes, while Escape or closing the box answers no, so the result is true only for Ok or Yes.
    const auto yes = buttons == Buttons::OkCancel ? QMessageBox::Ok : QMessageBox::Yes;
    const auto no = buttons == Buttons::OkCancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::Question, caption, text, yes | no, parent);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    return box.exec() == yes;
}

QString WidgetDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString WidgetDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

bool WidgetDialogs::openUrl(const QUrl &url)
{
    return DesktopOpener::open(url);
}

void WidgetDialogs::showPreview(QWidget *parent, const Report &report)
{
    auto *window = new PrintPreviewWindow(report, parent);
    // The window deletes itself when closed, so nothing here frees it after exec() returns.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->exec();
}
