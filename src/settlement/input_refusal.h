#pragma once

#include <QString>

// Why typed values were refused: the message and the field that gets the focus.
struct InputRefusal {
    QString message;
    QString field;          // objectName in the dialog
};
