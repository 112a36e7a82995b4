#pragma once

#include "driver_work.h"

struct IncomeExpenseEntry;

// The crash driver's other income and expenses, through the book their
// dialog and list use: a new row, a row saved again with other values, a
// row deleted.
class IncomeWork : public DriverWork {
public:
    using DriverWork::DriverWork;

    void add();
    void modify();
    void remove();

private:
    // What the dialog saves: a date, a kind, an item, an amount, an employee.
    IncomeExpenseEntry entry();
    struct Row {
        qint64 id = 0;
        QJsonObject columns;   // as the database holds them: the model finds the row by every column
    };
    // A row of the table; false when there is none.
    bool pickRow(Row *row);
};
