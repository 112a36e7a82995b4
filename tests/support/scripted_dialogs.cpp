/*
 * Installs the scripted Dialogs instance on construction and removes it on destruction, so any
 * dialog asked for in between is answered from its queues and recorded rather than shown. Messages
 * and questions go into `shown` in order; each question takes the next entry of `answers`, each
 * file picker the next entry of `fileNames`, and each URL is recorded and answered with
 * `urlsOpen`.
 */
#include "scripted_dialogs.h"

#include <QtTest>

ScriptedDialogs::ScriptedDialogs()
{
    // Only one instance exists at a time: a later one replaces this one, and destroying either
    // clears it.
    Dialogs::setInstance(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setInstance(nullptr);
}

void ScriptedDialogs::showMessage(QWidget *, Icon icon, const QString &caption, const QString &text)
{
    shown.append({icon, caption, text});
}

bool ScriptedDialogs::askQuestion(QWidget *, const QString &caption, const QString &text, Buttons)
{
    shown.append({Icon::Question, caption, text});
    if (answers.isEmpty()) {
        // The test did not expect this question: it fails, and the answer is No.
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__, __LINE__);
        return false;
    }
    return answers.dequeue();
}

QString ScriptedDialogs::askOpenFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedDialogs::askSaveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

bool ScriptedDialogs::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return urlsOpen;
}

void ScriptedDialogs::showPreviewOf(QWidget *, const Report &report)
{
    previews.append(report);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}
