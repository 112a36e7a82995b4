/*
 * Builds one input per query field of a list's condition area and keeps each as an Input. An Input
 * holds the widget read, the cell to place, the date ends, and whether it shows its own caption.
 * All inputs are read or reset in field order. values() and reset() tell kinds apart by widget
 * type, while lastInput, focusInput and keyTargets pick widgets for focus and key handling.
 */
#include "condition_inputs.h"

#include "common/widgets/date_range_edits.h"
#include "common/widgets/dialog_buttons.h"
#include "common/widgets/field_label.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A row of widgets without margins.
QHBoxLayout *rowIn(QWidget *cell, int spacing = -1)
{
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        line->setSpacing(spacing);
    return line;
}

} // namespace

ConditionInputs::ConditionInputs(const QList<QueryField> &fields, QWidget *parent)
    : m_fields(fields)
{
    // m_inputs stays parallel to m_fields, with index i of one belonging to index i of the other;
    // lastInput and focusInput rely on this.
    for (const QueryField &f : fields)
        m_inputs << make(f, parent);
}

ConditionInputs::Input ConditionInputs::make(const QueryField &f, QWidget *parent)
{
    Input in;
    switch (f.kind) {
    case QueryField::Kind::Choice: {
        auto *combo = new QComboBox(parent);
        // Choices are added in order, so index 0, which reset selects, is the first choice.
        for (const QueryField::Choice &c : f.choices)
            combo->addItem(c.text);
        in.input = combo;
        break;
    }
    case QueryField::Kind::Check: {
        in.input = new QCheckBox(f.label, parent);
        // captioned: the widget shows the field's label itself.
        in.captioned = true;
        break;
    }
    case QueryField::Kind::DateRange: {
        auto *range = new QWidget(parent);
        QHBoxLayout *line = rowIn(range);
        auto *box = new QCheckBox(f.label, range);
        // A date picked from a calendar keeps the range in order; typed dates stay as typed.
        const DateRangeEdits dates(range);
        in.from = dates.from;
        in.to = dates.to;
        auto *toLabel = new QLabel(QStringLiteral("　　至"), range);
        toLabel->setBuddy(in.to);
        line->addWidget(box);
        line->addWidget(in.from);
        line->addWidget(toLabel);
        line->addWidget(in.to);
        line->addStretch();
        // The check box is the input whose state values() reads; the two dates are read beside it
        // through `from` and `to`.
        in.input = box;
        in.cell = range;
        in.captioned = true;
        break;
    }
    case QueryField::Kind::Radio: {
        auto *group = new QWidget(parent);
        QHBoxLayout *line = rowIn(group);
        auto *exclusive = new QButtonGroup(group);
        for (int i = 0; i < f.choices.size(); ++i) {
            auto *b = new QRadioButton(f.choices.at(i).text, group);
            // Buttons are named objectName1, objectName2 and so on. The early return below skips
            // the general naming, so the first button keeps its numbered name.
            b->setObjectName(f.objectName + QString::number(i + 1));
            b->setAccessibleName(b->text());
            exclusive->addButton(b, i);
            line->addWidget(b);
            // The first button stands as the input, so values() and reset() recognise the group by
            // its type, and reset checks this button.
            if (!in.input)
                in.input = b;
        }
        line->addStretch();
        in.cell = group;
        in.captioned = true;
        // The buttons carry their own names.
        return in;
    }
    case QueryField::Kind::Picker: {
        auto *cell = new QWidget(parent);
        QHBoxLayout *line = rowIn(cell, 2);
        auto *edit = new QLineEdit(cell);
        QToolButton *pick =
            DialogButtons::pickButton(cell, f.objectName + QStringLiteral("Pick"), QStringLiteral("选择") + FieldLabel::spoken(f.label));
        line->addWidget(edit);
        line->addWidget(pick);
        const QueryField::PickText chooser = f.pick;
        QObject::connect(pick, &QToolButton::clicked, edit, [edit, chooser] {
            // A field without a chooser leaves the button doing nothing.
            if (!chooser)
                return;
            // An empty optional leaves the text and focus as they were.
            if (const std::optional<QString> text = chooser(edit->window())) {
                edit->setText(*text);
                edit->setFocus();
            }
        });
        // The edit leaves 26 pixels of the field's width for the spacing and the pick button.
        edit->setFixedWidth(f.width - 26);
        in.input = edit;
        in.cell = cell;
        break;
    }
    case QueryField::Kind::Like:
        in.input = new QLineEdit(parent);
        break;
    }
    // Kinds without a wrapping widget are placed as the input itself.
    if (!in.cell)
        in.cell = in.input;
    in.input->setObjectName(f.objectName);
    in.input->setAccessibleName(FieldLabel::spoken(f.label));
    // Only plain edits and combo boxes get the field width here. A picker's edit was sized above,
    // and check boxes, date cells and radio groups keep their own size.
    if (f.kind == QueryField::Kind::Like || f.kind == QueryField::Kind::Choice)
        in.input->setFixedWidth(f.width);
    return in;
}

QWidget *ConditionInputs::lastInput(const QString &objectName) const
{
    // A named field returns its input. Without a match, or with an empty name, it returns the last
    // field's far end: the "to" date of a date range, else its input. Null when there are no
    // fields.
    for (int i = 0; i < m_fields.size(); ++i)
        if (!objectName.isEmpty() && m_fields.at(i).objectName == objectName)
            return m_inputs.at(i).input;
    if (m_inputs.isEmpty())
        return nullptr;
    return m_inputs.last().to ? m_inputs.last().to : m_inputs.last().input;
}

QWidget *ConditionInputs::focusInput(const QString &objectName) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (!objectName.isEmpty() && m_fields.at(i).objectName == objectName)
            return m_inputs.at(i).input;
    // Without a name, the first text edit wins wherever it stands, and only then the first input
    // of any kind.
    for (const Input &in : m_inputs)
        if (qobject_cast<QLineEdit *>(in.input))
            return in.input;
    return m_inputs.isEmpty() ? nullptr : m_inputs.first().input;
}

QList<QWidget *> ConditionInputs::keyTargets() const
{
    QList<QWidget *> out;
    for (const Input &in : m_inputs) {
        // A radio group is the only kind with its own cell, no dates and an input that is not a
        // text edit, which is how it is told apart here.
        if (in.cell != in.input && !in.from && !qobject_cast<QLineEdit *>(in.input)) {
            // A radio group: every button.
            for (QRadioButton *b : in.cell->findChildren<QRadioButton *>())
                out << b;
            continue;
        }
        out << in.input;
        if (in.from)
            out << in.from << in.to;
    }
    return out;
}

QueryValues ConditionInputs::values() const
{
    QueryValues out;
    for (const Input &in : m_inputs) {
        QueryValue v;
        // A radio group gives the text of its checked button, or an empty text when none is
        // checked. A date range gives its check state plus both dates.
        if (auto *combo = qobject_cast<QComboBox *>(in.input))
            v.text = combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(in.input))
            v.text = edit->text();
        else if (auto *box = qobject_cast<QCheckBox *>(in.input))
            v.checked = box->isChecked();
        else if (qobject_cast<QRadioButton *>(in.input)) {
            for (QRadioButton *b : in.cell->findChildren<QRadioButton *>())
                if (b->isChecked())
                    v.text = b->text();
        }
        if (in.from) {
            v.from = in.from->date();
            v.to = in.to->date();
        }
        out << v;
    }
    return out;
}

void ConditionInputs::reset()
{
    // today is read once, so both ends use the same day. addMonths(-1) clamps to the month's end:
    // on 31 March, from becomes the last day of February.
    const QDate today = QDate::currentDate();
    for (const Input &in : m_inputs) {
        if (auto *combo = qobject_cast<QComboBox *>(in.input))
            combo->setCurrentIndex(0);
        else if (auto *edit = qobject_cast<QLineEdit *>(in.input))
            edit->clear();
        else if (auto *box = qobject_cast<QCheckBox *>(in.input))
            box->setChecked(false);
        else if (auto *radio = qobject_cast<QRadioButton *>(in.input))
            radio->setChecked(true);
        if (in.from) {
            in.from->setDate(today.addMonths(-1));
            in.to->setDate(today);
        }
    }
}
