#pragma once

#include "common/dialogs.h"

// Messages written to standard error instead of shown, questions answered
// "no": for running the program where nobody can click (JXC_DIALOGS=stderr).
class StderrDialogs : public Dialogs {
public:
    void message(QWidget *parent, Icon icon, const QString &caption, const QString &text) override;
    bool question(QWidget *parent, const QString &caption, const QString &text, Buttons buttons) override;
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool openUrl(const QUrl &) override { return false; }
    void showPreview(QWidget *, const Report &) override {}
};
