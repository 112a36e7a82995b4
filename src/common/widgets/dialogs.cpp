/*
 * Every dialog the program shows goes through Dialogs::instance(), which is the widget
 * implementation unless setInstance installed another. Each public call holds a ModalLoop on the
 * parent and then calls a virtual of the implementation. WidgetDialogs answers those calls with
 * message boxes and file dialogs.
 */
#include "dialogs.h"

#include "desktop_opener.h"
#include "modal_loop.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace {
Dialogs *g_instance = nullptr;
}

Dialogs &Dialogs::instance()
{
    static WidgetDialogs real;
    // A null from setInstance returns to the built-in widget dialogs; the installed object is
    // never deleted here.
    return g_instance ? *g_instance : real;
}

void Dialogs::setInstance(Dialogs *dialogs)
{
    g_instance = dialogs;
}

void Dialogs::message(QWidget *parent, Icon icon, const QString &caption, const QString &text)
{
    // The ModalLoop guard is made before the dialog and destroyed after it returns, so it spans
    // the whole modal run.
    const ModalLoop loop(parent);
    showMessage(parent, icon, caption, text);
}

bool Dialogs::question(QWidget *parent, const QString &caption, const QString &text, Buttons buttons)
{
    const ModalLoop loop(parent);
    return askQuestion(parent, caption, text, buttons);
}

QString Dialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    const ModalLoop loop(parent);
    return askOpenFileName(parent, caption, dir, filter);
}

QString Dialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    const ModalLoop loop(parent);
    return askSaveFileName(parent, caption, dir, filter);
}

void Dialogs::showPreview(QWidget *parent, const Report &report)
{
    const ModalLoop loop(parent);
    showPreviewOf(parent, report);
}

void WidgetDialogs::showMessage(QWidget *parent, Icon icon, const QString &caption, const QString &text)
{
    // Information is also the fallback if the switch matches no enumerator.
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

bool WidgetDialogs::askQuestion(QWidget *parent, const QString &caption, const QString &text, Buttons buttons)
{
    // OkCancel gives Ok and Cancel, any other choice Yes and No. The first is the default and the
    // second answers Escape, so only the first returns true.
    const auto yes = buttons == Buttons::OkCancel ? QMessageBox::Ok : QMessageBox::Yes;
    const auto no = buttons == Buttons::OkCancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::Question, caption, text, yes | no, parent);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    return box.exec() == yes;
}

std::unique_ptr<QFileDialog> WidgetDialogs::fileDialog(QWidget *parent, const QString &caption, const QString &dir,
                                                      const QString &filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, caption, dir, filter);
    // A filter whose name already shows its pattern, "数据备份文件（*.bak）(*.bak)",
    // is shown by its name alone; the pattern in ASCII brackets is what selects files.
    static const QRegularExpression namePattern(QStringLiteral(R"(^(.*)\(([^()]*)\)$)"));
    const QRegularExpressionMatch m = namePattern.match(filter);
    if (m.hasMatch() && !m.captured(2).trimmed().isEmpty() && m.captured(1).contains(m.captured(2).trimmed()))
        dialog->setOption(QFileDialog::HideNameFilterDetails);
    return dialog;
}

QString WidgetDialogs::askOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    const auto dialog = fileDialog(parent, caption, dir, filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Cancel gives an empty string; value(0) also gives one when nothing is selected.
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

QString WidgetDialogs::askSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    const auto dialog = fileDialog(parent, caption, dir, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

bool WidgetDialogs::openUrl(const QUrl &url)
{
    // False when no program is registered for a local file or when the desktop refuses the URL.
    return DesktopOpener::open(url);
}
