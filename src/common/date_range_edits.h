#pragma once

#include <QDate>

class QDateEdit;
class QWidget;

// The two date pickers of a range (DateTimePicker1 from, DateTimePicker2 to,
// "yyyy-MM-dd", calendar popup) that keep from <= to: the other end follows
// a date picked from a calendar, or any date set when `everyChange`.
struct DateRangeEdits {
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;

    DateRangeEdits(QWidget *parent, bool everyChange);
    // The usual start: a month back to today.
    void reset(const QDate &today = QDate::currentDate());
};
