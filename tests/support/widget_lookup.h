#pragma once

#include <QObject>
#include <QtGlobal>

// The child with this objectName; warns (and gives nullptr) when it is missing,
// so a failing test names the widget it looked for.
template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning("missing %s", name);
    return found;
}

#include <QAbstractItemModel>
#include <QStringList>

// The display texts of one column of a model, top to bottom.
inline QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, column).data().toString();
    return out;
}
