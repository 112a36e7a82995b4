#include "stderr_dialogs.h"

#include <cstdio>

void StderrDialogs::message(QWidget *, Icon, const QString &caption, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
}

bool StderrDialogs::question(QWidget *, const QString &caption, const QString &text, Buttons)
{
    std::fprintf(stderr, "%s? %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
    return false;
}
