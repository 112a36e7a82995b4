#pragma once

#include <QDate>

class QDateEdit;
class QWidget;

// The two date pickers of a range (DateTimePicker1 from, DateTimePicker2 to,
// "yyyy-MM-dd", calendar popup) that keep from <= to when a calendar closes:
// the other end follows the date picked there. A typed date stays as typed.
struct DateRangeEdits {
    QDateEdit *from = nullptr;
    QDateEdit *to = nullptr;

    explicit DateRangeEdits(QWidget *parent);
    // The usual start: a month back to today.
    void reset(const QDate &today = QDate::currentDate());
};
