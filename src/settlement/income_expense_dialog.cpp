/*
 * Edits one `szfx` row in an EntryDialog form: date, a kind drop-down, item and employee filled by
 * pickers, amount and remark. Given a row, the constructor loads it and save() modifies that id
 * and closes; without one, save() adds, calls back, then clears item and amount for the next row
 * while the dialog stays open. save() hands the typed values to IncomeExpenseBook for checking and
 * writing. print() previews a slip from the fields as they stand, saved or not.
 */
#include "income_expense_dialog.h"

#include "common/widgets/dialogs.h"
#include "common/database/stored_figure.h"
#include "documents/decimal_text.h"
#include "masterdata/code_lists.h"
#include "refusable_work.h"
#include "settlement_slip.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

IncomeExpenseDialog::IncomeExpenseDialog(const AppContext &context, const std::optional<QSqlRecord> &row,
                                         Saved saved, QWidget *parent)
    : EntryDialog(context, parent), m_saved(std::move(saved))
{
    setObjectName(QStringLiteral("Ftjszfx1"));
    setWindowTitle(row ? QStringLiteral("修改其他收支") : QStringLiteral("新增其他收支"));

    m_date = addDate(QStringLiteral("日期"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("ComboBox1"));
    m_kind->addItems(IncomeExpenseBook::kinds());
    // Index 1 is 支出, the second of kinds(), so a new row starts as an expense.
    m_kind->setCurrentIndex(1);
    m_kind->setFixedWidth(130);
    addRow(QStringLiteral("收支类别"), m_kind);
    m_xm = ChosenText(addPickedField(QStringLiteral("xm"), QStringLiteral("收支项目"), QStringLiteral("选择收支项目"),
                                     [this] { pickItem(); }));
    m_amount = addAmount(QStringLiteral("je"), QStringLiteral("　　金额"), false, QStringLiteral("0"));
    m_jsr = ChosenText(addPickedField(QStringLiteral("jsr"), QStringLiteral("　经办人"), QStringLiteral("选择经办人"),
                                      [this] { pickEmployee(); }));
    m_bz = addField(QStringLiteral("bz"), QStringLiteral("　　备注"));
    // Called once every row is added, since it lays them out; Enter in the remark presses 保存.
    finish(m_bz);

    // The drop-down has no text to pick into, so Enter goes straight to the item field.
    onEnter(m_kind, [this] { m_xm.field()->setFocus(); });
    pickWhenEmpty(m_xm, [this] { pickItem(); });
    pickWhenEmpty(m_jsr, [this] { pickEmployee(); });

    if (row) {
        // A non-zero m_id is what makes save() modify instead of add.
        m_id = row->value(QStringLiteral("id")).toLongLong();
        m_date->setDate(QDate::fromString(row->value(QStringLiteral("rq")).toString(), QStringLiteral("yyyy-MM-dd")));
        const QString lb = row->value(QStringLiteral("lb")).toString().trimmed();
        // A kind written before only the two were allowed shows as the one its amount is in.
        const bool income = lb == IncomeExpenseBook::Income
                            || (lb != IncomeExpenseBook::Expense
                                && StoredFigure::tryRead(row->value(QStringLiteral("se"))) != Money());
        // For example, a stored kind other than the two with se 50 shows as 收入, and one with se 0
        // shows as 支出.
        m_kind->setCurrentIndex(income ? 0 : 1);
        m_xm.set(row->value(QStringLiteral("xm")).toString());
        // The amount comes from the column of the kind just decided, shown with two decimals.
        m_amount->setText(StoredFigure::editText(row->value(income ? QStringLiteral("se") : QStringLiteral("ze")),
                                                 &Money::toString2));
        m_jsr.set(row->value(QStringLiteral("jsr")).toString());
        m_bz->setText(row->value(QStringLiteral("bz")).toString());
    }
}

void IncomeExpenseDialog::showEvent(QShowEvent *event)
{
    EntryDialog::showEvent(event);
    // Runs on every show, after the base handling, so the kind always starts with the focus.
    m_kind->setFocus();
}

void IncomeExpenseDialog::pickItem()
{
    // A cancelled picker returns nothing, leaving item and focus unchanged.
    if (const std::optional<QString> item = CodeLists::chooseIncomeExpenseItem(this, m_context.db)) {
        m_xm.set(*item);
        m_amount->setFocus();
        m_amount->selectAll();
    }
}

void IncomeExpenseDialog::pickEmployee()
{
    pickEmployeeInto(m_jsr);
}

void IncomeExpenseDialog::save()
{
    // 保存 can be pressed with the focus still in the amount, so it is cut here as it would be on
    // leaving the field.
    DecimalText::cut(m_amount, true);
    const IncomeExpenseInput input{m_date->date(), m_kind->currentText(), m_xm.value(), m_amount->text(),
                                   m_jsr.value(), m_bz->text()};
    IncomeExpenseEntry entry;
    if (const std::optional<InputRefusal> refusal = IncomeExpenseBook::check(input, &entry)) {
        refuse(*refusal);
        return;
    }
    IncomeExpenseBook book(m_context.db);
    Failure failure;
    // Starts as m_id so a modify reports its own id; add() overwrites it with the new row's id.
    qint64 id = m_id;
    const bool adding = m_id == 0;
    if (!(adding ? book.add(entry, &id, &failure) : book.modify(m_id, entry, &failure))) {
        tellFailure(this, failure);
        return;
    }
    // The list is told before accept(), while the dialog still exists.
    if (m_saved)
        m_saved(id, adding);
    if (!adding) {
        accept();
        return;
    }
    // Ready for the next row: date, kind, employee and remark stay.
    m_xm.clear();
    // "0" is the same text the amount field shows when emptied.
    m_amount->setText(QStringLiteral("0"));
    m_xm.field()->setFocus();
}

void IncomeExpenseDialog::print()
{
    // The slip takes the field texts as shown; nothing here checks or saves them first.
    const SettlementSlip::Values values{m_date->date().toString(QStringLiteral("yyyy-MM-dd")), m_xm.value(),
                                        m_kind->currentText(), m_amount->text(), m_bz->text(), m_jsr.value(),
                                        operatorName()};
    showSlip([&](const QString &header) { return SettlementSlip::incomeExpense(header, values); });
}
