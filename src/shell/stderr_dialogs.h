#pragma once

#include "common/widgets/dialogs.h"

// Messages written to standard error instead of shown, questions answered
// "no": for running the program where nobody can click (JXC_DIALOGS=stderr).
class StderrDialogs : public Dialogs {
public:
    bool openUrl(const QUrl &) override { return false; }

protected:
    void showMessage(QWidget *parent, Icon icon, const QString &caption, const QString &text) override;
    bool askQuestion(QWidget *parent, const QString &caption, const QString &text, Buttons buttons) override;
    QString askOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString askSaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void showPreviewOf(QWidget *, const Report &) override {}
};
