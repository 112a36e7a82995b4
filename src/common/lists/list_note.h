#pragma once

#include <QString>

// A fixed text in a list's status bar: against the first total, on its left
// (what the totals mean), or after the last total.
struct ListNote {
    QString text;
    bool afterTotals = false;

    bool isEmpty() const { return text.isEmpty(); }
};
