#pragma once

#include "entry_dialog.h"
#include "income_expense_book.h"

#include <QSqlRecord>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;

// `Ftjszfx1`: one row of other income or expense. The kind is chosen from
// the two kinds; 新增 stays open for the next row, 修改 closes after its
// save. The writing is IncomeExpenseBook's; `saved` tells the list.
class IncomeExpenseDialog : public EntryDialog {
    Q_OBJECT
public:
    using Saved = std::function<void(qint64 id, bool added)>;

    // Modify when `row` (a row of `szfx`) is given, else add.
    IncomeExpenseDialog(const AppContext &context, const std::optional<QSqlRecord> &row, Saved saved,
                        QWidget *parent);

public slots:
    void save() override;
    void print() override;
    void pickItem();
    void pickEmployee();

protected:
    void showEvent(QShowEvent *event) override;

private:
    qint64 m_id = 0;
    Saved m_saved;
    QDateEdit *m_date;
    QComboBox *m_kind;
    QLineEdit *m_amount, *m_bz;
    ChosenText m_xm, m_jsr;     // as their pickers chose them
};
