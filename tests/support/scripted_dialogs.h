#pragma once

#include "common/widgets/dialogs.h"
#include "common/printing/report.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QUrl>

// Answers dialogs from a script and records every message, for tests.
// Installed as the program-wide instance for its lifetime.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        Icon icon;
        QString caption;
        QString text;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    bool openUrl(const QUrl &url) override;

    // Answers for the coming questions, in order; an unscripted question fails the test.
    QQueue<bool> answers;
    QQueue<QString> fileNames;
    bool urlsOpen = true;

    QList<Shown> shown;       // messages and questions, in order
    QList<QUrl> openedUrls;
    QList<Report> previews;

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QStringList texts() const;
    void clear() { shown.clear(); }

protected:
    void showMessage(QWidget *parent, Icon icon, const QString &caption, const QString &text) override;
    bool askQuestion(QWidget *parent, const QString &caption, const QString &text, Buttons buttons) override;
    QString askOpenFileName(QWidget *, const QString &, const QString &, const QString &) override;
    QString askSaveFileName(QWidget *, const QString &, const QString &, const QString &) override;
    // Previews are recorded, not shown.
    void showPreviewOf(QWidget *parent, const Report &report) override;
};
