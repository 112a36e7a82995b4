/*
 * Builds a fixed-size condition dialog from a QueryFormSetup. ConditionInputs creates the inputs,
 * and the constructor lays them out on a grid, connects the main button to runQuery and gives
 * DialogKeys the keyboard behaviour. runQuery hands the current values to the runner, and the
 * dialog closes only when the runner accepts them. Each showing resets the inputs and focuses the
 * configured field.
 */
#include "query_dialog.h"

#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/field_label.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QueryDialog::QueryDialog(const QueryFormSetup &setup, Runner runner, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_runner(std::move(runner)), m_inputs(setup.fields, this)
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(setup.clientSize);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    // Column 2 stays empty as a 12-pixel gap. A left-hand field uses columns 0 and 1 and a
    // right-hand one uses columns 3 and 4 (half * 3 + 0 or 1).
    grid->setColumnMinimumWidth(2, 12);
    int row = 0;
    int half = 0;   // 0: the next field starts a row; 1: it takes the row's right half
    for (int i = 0; i < m_inputs.fieldCount(); ++i) {
        if (m_inputs.captioned(i)) {
            // Date ranges, check boxes and radio groups take a row of their own.
            if (half)
                ++row;
            // A half-filled row is closed first, and the captioned cell then spans all five
            // columns. For example, with fields Like then Check, the Like field takes row 0 on the
            // left and half becomes 1. The Check field then moves to row 1, and the next field
            // starts at row 2.
            grid->addWidget(m_inputs.cell(i), row++, 0, 1, 5, Qt::AlignLeft);
            half = 0;
            continue;
        }
        // The label is made for the field's own input, so each pair sits in adjacent columns of
        // one row.
        grid->addWidget(FieldLabel::make(setup.fields.at(i).label, m_inputs.input(i), this), row, half * 3);
        grid->addWidget(m_inputs.cell(i), row, half * 3 + 1, Qt::AlignLeft);
        // Sides alternate, and a right-hand field completes its row.
        half = 1 - half;
        if (!half)
            ++row;
    }

    const DialogButtons buttons(this, setup.mainCaption);
    connect(buttons.main, &QPushButton::clicked, this, &QueryDialog::runQuery);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons.row);

    // The keys get the main and close buttons and the input found for runField; the setup
    // documents an empty runField as the last input.
    auto *keys = new DialogKeys(this, buttons.main, buttons.close, m_inputs.lastInput(setup.runField));
    QWidget *start = m_inputs.focusInput(setup.focusField);
    for (int i = 0; i < m_inputs.fieldCount(); ++i) {
        if (setup.fields.at(i).typingMovesOn)
            keys->typingMovesOn(m_inputs.input(i));
        if (setup.fields.at(i).kind != QueryField::Kind::Radio)
            continue;
        for (QRadioButton *b : m_inputs.cell(i)->findChildren<QRadioButton *>()) {
            // Enter in a radio button is redirected only when a starting input exists.
            if (start)
                keys->enterMovesTo(b, start);
            connect(b, &QRadioButton::clicked, this, &QueryDialog::choiceMade);
        }
    }
}

QueryValues QueryDialog::values() const
{
    return m_inputs.values();
}

QStringList QueryDialog::texts() const
{
    QStringList out;
    for (const QueryValue &v : values())
        out << v.text;
    return out;
}

void QueryDialog::runQuery()
{
    // Without a runner, any press accepts. Otherwise the dialog stays open when the runner returns
    // false, so the conditions can be changed and run again.
    if (!m_runner || m_runner(values()))
        accept();
}

void QueryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Inputs go back to their defaults before the focus is set, on every showing and not only the
    // first.
    m_inputs.reset();
    if (QWidget *focus = m_inputs.focusInput(m_setup.focusField))
        focus->setFocus();
}
