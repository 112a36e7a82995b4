#pragma once

#include "documents/document_picker.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Hands the document picker that the next modal showing opens to `act`,
// which closes it (by 选择 or 关闭); anything else shown modally is closed.
inline void onNextPicker(const std::function<void(DocumentPicker *)> &act)
{
    QTimer::singleShot(0, [act] {
        auto *picker = qobject_cast<DocumentPicker *>(QApplication::activeModalWidget());
        if (!picker) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(picker);
    });
}
