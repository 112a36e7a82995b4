#pragma once

#include <QString>
#include <Qt>

// One grid column of a list: the row's field, its title, width in pixels and
// cell alignment. Number columns show the value's shortest decimal text.
struct ListColumn {
    QString field;
    QString title;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool number = false;

    static ListColumn make(const char *field, const char *title, int width,
                           Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool number = false)
    {
        return {QString::fromUtf8(field), QString::fromUtf8(title), width, alignment, number};
    }
};
