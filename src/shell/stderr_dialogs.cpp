/*
 * Each message and each question is written to standard error as one line with the caption first,
 * and the stream is flushed at once; every question answers false.
 */
#include "stderr_dialogs.h"

#include <cstdio>

void StderrDialogs::showMessage(QWidget *, Icon, const QString &caption, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    // The flush puts the line out right away, even if the program stops before standard error
    // would be flushed on its own.
    std::fflush(stderr);
}

bool StderrDialogs::askQuestion(QWidget *, const QString &caption, const QString &text, Buttons)
{
    std::fprintf(stderr, "%s? %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
    return false;
}
