#pragma once

#include <QString>
#include <QUrl>

#include <memory>

#include "common/failure.h"

class QFileDialog;
class QWidget;
struct Report;

// Every message box, file dialog and "open this file" of the program goes
// through here, so tests can answer them from a script.
class Dialogs {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Buttons { OkCancel, YesNo };

    virtual ~Dialogs() = default;

    // Each box or dialog runs its loop counted (ModalLoop), owned by `parent`:
    // neither `parent` nor a window it lies in is deleted until it is
    // answered, and a window closed meanwhile waits until then.
    void message(QWidget *parent, Icon icon, const QString &caption, const QString &text);
    // True for OK or Yes.
    bool question(QWidget *parent, const QString &caption, const QString &text, Buttons buttons);
    // An empty string when the user cancels.
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    // The modal print preview of a report.
    void showPreview(QWidget *parent, const Report &report);
    // False when no program could open it.
    virtual bool openUrl(const QUrl &url) = 0;

    // The captions and icons the shop's messages use.
    void info(QWidget *parent, const QString &text) { message(parent, Icon::Information, QStringLiteral("提示"), text); }
    void warning(QWidget *parent, const QString &text) { message(parent, Icon::Warning, QStringLiteral("警告"), text); }
    void error(QWidget *parent, const QString &text) { message(parent, Icon::Error, QStringLiteral("错误"), text); }
    // A failed operation: its Chinese message (the driver text is already logged).
    void failure(QWidget *parent, const Failure &f) { error(parent, f.message); }
    bool askOkCancel(QWidget *parent, const QString &text) { return question(parent, QStringLiteral("提示"), text, Buttons::OkCancel); }
    bool askYesNo(QWidget *parent, const QString &text) { return question(parent, QStringLiteral("提示"), text, Buttons::YesNo); }

    // The program-wide instance; tests install a scripted one.
    static Dialogs &instance();
    static void setInstance(Dialogs *dialogs);

protected:
    virtual void showMessage(QWidget *parent, Icon icon, const QString &caption, const QString &text) = 0;
    virtual bool askQuestion(QWidget *parent, const QString &caption, const QString &text, Buttons buttons) = 0;
    virtual QString askOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter) = 0;
    virtual QString askSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                    const QString &filter) = 0;
    virtual void showPreviewOf(QWidget *parent, const Report &report) = 0;
};

// The real dialogs, on QMessageBox, QFileDialog and QDesktopServices.
class WidgetDialogs : public Dialogs {
public:
    bool openUrl(const QUrl &url) override;

    // The open and save dialogs' common set-up; a filter names its files by
    // the pattern in ASCII brackets at its end.
    static std::unique_ptr<QFileDialog> fileDialog(QWidget *parent, const QString &caption, const QString &dir,
                                                   const QString &filter);

protected:
    void showMessage(QWidget *parent, Icon icon, const QString &caption, const QString &text) override;
    bool askQuestion(QWidget *parent, const QString &caption, const QString &text, Buttons buttons) override;
    QString askOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter) override;
    QString askSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter) override;
    // Defined with the preview window it opens, in printing/widget_dialogs_preview.cpp.
    void showPreviewOf(QWidget *parent, const Report &report) override;
};
