/*
 * Builds a condition dialog from a QueryFormSetup and lays out one input per field, two to a grid
 * row, unless the field brings a widget that takes a whole row. m_inputs runs parallel to
 * setup.fields by index, and values(), reset() and the focus choice in showEvent all depend on
 * that order. The main button calls runQuery, which hands values() to the runner. The dialog
 * accepts only when there is no runner or the runner answers true. Each showEvent puts every input
 * back to its default and then picks the focus.
 */
#include "query_dialog.h"

#include "date_range_edits.h"
#include "dialog_buttons.h"
#include "dialog_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A label as a screen reader reads it: without the full-width blanks that align it.
QString spoken(const QString &label)
{
    // Every U+3000 blank is removed, wherever it sits, before the trim, so a label padded between
    // its characters reads as one word.
    return QString(label).remove(QChar(0x3000)).trimmed();
}
} // namespace

QueryDialog::QueryDialog(const QueryFormSetup &setup, Runner runner, QWidget *parent)
    : QDialog(parent), m_setup(setup), m_runner(std::move(runner))
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(setup.clientSize);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    // Column 2 is an empty gap between the two halves: a left field uses columns 0 and 1, a right
    // field uses 3 and 4, since half * 3 is 0 or 3.
    grid->setColumnMinimumWidth(2, 12);
    int row = 0;
    int half = 0;   // 0: the next field starts a row; 1: it takes the row's right half
    for (const QueryField &f : setup.fields) {
        QWidget *whole = nullptr;
        const Input input = makeInput(f, &whole);
        m_inputs << input;
        // Before a whole-row widget, a half-filled row is closed first, so it never shares a row.
        // It then spans all five columns.
        if (whole) {
            // Date ranges and check boxes take a row of their own.
            if (half)
                ++row;
            grid->addWidget(whole, row++, 0, 1, 5, Qt::AlignLeft);
            half = 0;
            continue;
        }
        // The buddy sends the label's focus to the input; the colon added is full-width.
        auto *label = new QLabel(f.label + QStringLiteral("："), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(input.input);
        QWidget *cell = input.input;
        // A picker's edit sits inside a cell together with its button, so the cell, not the edit,
        // goes into the grid.
        if (f.kind == QueryField::Kind::Picker)
            cell = input.input->parentWidget();
        grid->addWidget(label, row, half * 3);
        grid->addWidget(cell, row, half * 3 + 1, Qt::AlignLeft);
        // Take fields A, B and C. A goes left on row 0, B goes right and moves row to 1, and C
        // starts row 1 on the left.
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

    QWidget *last = nullptr;
    if (!m_inputs.isEmpty())
        last = m_inputs.last().to ? m_inputs.last().to : m_inputs.last().input;
    new DialogKeys(this, buttons.main, buttons.close, last);
}

// Sets *row only for check boxes and date ranges; the caller must pass it as null, because the
// other kinds leave it untouched.
QueryDialog::Input QueryDialog::makeInput(const QueryField &f, QWidget **row)
{
    Input in;
    switch (f.kind) {
    case QueryField::Kind::Choice: {
        auto *combo = new QComboBox(this);
        for (const QueryField::Choice &c : f.choices)
            combo->addItem(c.text);
        in.input = combo;
        break;
    }
    case QueryField::Kind::Check: {
        auto *box = new QCheckBox(f.label, this);
        in.input = box;
        *row = box;
        break;
    }
    case QueryField::Kind::DateRange: {
        auto *range = new QWidget(this);
        auto *line = new QHBoxLayout(range);
        line->setContentsMargins(0, 0, 0, 0);
        auto *box = new QCheckBox(f.label, range);
        // A date picked from a calendar keeps the range in order; typed dates stay as typed.
        const DateRangeEdits dates(range, false);
        in.from = dates.from;
        in.to = dates.to;
        auto *toLabel = new QLabel(QStringLiteral("　　至"), range);
        toLabel->setBuddy(in.to);
        line->addWidget(box);
        line->addWidget(in.from);
        line->addWidget(toLabel);
        line->addWidget(in.to);
        line->addStretch();
        // The check box is the range's input, so values() reads whether the range applies from it
        // and reads the dates from the from and to edits.
        in.input = box;
        *row = range;
        break;
    }
    case QueryField::Kind::Picker: {
        auto *cell = new QWidget(this);
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        auto *edit = new QLineEdit(cell);
        QToolButton *pick =
            DialogButtons::pickButton(cell, f.objectName + QStringLiteral("Pick"), QStringLiteral("选择") + spoken(f.label));
        line->addWidget(edit);
        line->addWidget(pick);
        const QueryField::PickText chooser = f.pick;
        // A field without a chooser makes the button do nothing. A chooser that answers no text
        // leaves the edit as it was.
        connect(pick, &QToolButton::clicked, this, [this, edit, chooser] {
            if (!chooser)
                return;
            if (const std::optional<QString> text = chooser(this)) {
                edit->setText(*text);
                edit->setFocus();
            }
        });
        // The 26 pixels are room for the pick button, so the whole cell takes the field's width: a
        // width of 140 gives a 114-pixel edit.
        edit->setFixedWidth(f.width - 26);
        in.input = edit;
        break;
    }
    case QueryField::Kind::Like:
        in.input = new QLineEdit(this);
        break;
    }
    in.input->setObjectName(f.objectName);
    in.input->setAccessibleName(spoken(f.label));
    // Only LIKE edits and drop-downs take the field's width; check boxes and date ranges keep
    // their natural size.
    if (f.kind == QueryField::Kind::Like || f.kind == QueryField::Kind::Choice)
        in.input->setFixedWidth(f.width);
    return in;
}

// Gives one QueryValue per field in field order: text from drop-downs and edits, the ticked state
// from check boxes. A date range's check box sets checked, and the dates always come from both
// edits.
QueryValues QueryDialog::values() const
{
    QueryValues out;
    for (const Input &in : m_inputs) {
        QueryValue v;
        if (auto *combo = qobject_cast<QComboBox *>(in.input))
            v.text = combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(in.input))
            v.text = edit->text();
        else if (auto *box = qobject_cast<QCheckBox *>(in.input))
            v.checked = box->isChecked();
        if (in.from) {
            v.from = in.from->date();
            v.to = in.to->date();
        }
        out << v;
    }
    return out;
}

// Check boxes and date ranges give empty texts, so each text keeps its field's position.
QStringList QueryDialog::texts() const
{
    QStringList out;
    for (const QueryValue &v : values())
        out << v.text;
    return out;
}

void QueryDialog::runQuery()
{
    if (!m_runner || m_runner(values()))
        accept();
}

// Drop-downs go back to their first choice, edits are emptied and boxes unticked. Every date range
// spans from one month before today up to today.
void QueryDialog::reset()
{
    const QDate today = QDate::currentDate();
    for (const Input &in : m_inputs) {
        if (auto *combo = qobject_cast<QComboBox *>(in.input))
            combo->setCurrentIndex(0);
        else if (auto *edit = qobject_cast<QLineEdit *>(in.input))
            edit->clear();
        else if (auto *box = qobject_cast<QCheckBox *>(in.input))
            box->setChecked(false);
        if (in.from) {
            in.from->setDate(today.addMonths(-1));
            in.to->setDate(today);
        }
    }
}

// The reset runs after the base show, so each showing starts from defaults. Focus goes first to
// the field named by focusField, then to the first line edit (picker edits count), then to the
// first input.
void QueryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    reset();
    QWidget *focus = nullptr;
    const int chosen = m_setup.indexOf(m_setup.focusField);
    if (chosen >= 0)
        focus = m_inputs.at(chosen).input;
    for (int i = 0; !focus && i < m_inputs.size(); ++i)
        if (qobject_cast<QLineEdit *>(m_inputs.at(i).input))
            focus = m_inputs.at(i).input;
    if (!focus && !m_inputs.isEmpty())
        focus = m_inputs.first().input;
    if (focus)
        focus->setFocus();
}
