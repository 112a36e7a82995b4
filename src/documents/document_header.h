#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>

// The header fields of a document as the form shows them.
struct DocumentHeader {
    QDate rq;
    QString jsr;
    QString party;          // supplier, customer or movement reason
    QString bz;
    Money hjsl, hjje;
    Money yhe, payable, paid;   // rounding-off, amount payable, amount paid
};

// A failed check: the message to show and the field to put the focus on.
struct CheckFailure {
    QString message;
    QString field;          // objectName of the field, or "" for none
};
