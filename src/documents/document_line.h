#pragma once

#include "common/money.h"

#include <QString>

// One line of a document as staged in its line table.
struct DocumentLine {
    qint64 id = 0;
    QString bj;                 // "dz" added, "yz" saved, "ds" removed until the save
    QString txm, ppgg, dw;
    Quantity sl;
    Money jg, je;
    Money cbjg, cbje, maoli;    // sales lines only
};

// What the user typed for a new line.
struct LineInput {
    QString txm, ppgg, dw;
    Quantity sl;
    Money jg;
    Money cbjg;                 // sales: the product's unit cost when the code was typed
};
