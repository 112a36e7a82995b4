#pragma once

#include "query_form_setup.h"

#include <QList>

class QDateEdit;
class QWidget;

// The inputs of a list's conditions, made from their field specs: LIKE
// edits, drop-downs, check boxes, a date range with its check box, edits
// filled from a picker, radio groups. The condition dialog lays them out in
// its grid; a list that keeps its conditions on the window puts them in its
// top panel. Both read the values and set the start values here.
class ConditionInputs {
public:
    ConditionInputs(const QList<QueryField> &fields, QWidget *parent);

    int fieldCount() const { return int(m_inputs.size()); }
    // The input of a field (its edit, drop-down, check box, first radio).
    QWidget *input(int field) const { return m_inputs.value(field).input; }
    // What to lay out for it: the input, or the row that holds it with its
    // button, dates or radios.
    QWidget *cell(int field) const { return m_inputs.value(field).cell; }
    // Date ranges, check boxes and radio groups carry their own captions.
    bool captioned(int field) const { return m_inputs.value(field).captioned; }
    // Where Enter runs the conditions: the named field's input, else the last input.
    QWidget *lastInput(const QString &objectName = {}) const;
    // The input that takes the focus first: the named field's, else the first edit.
    QWidget *focusInput(const QString &objectName) const;
    // Every widget a key can reach, in order (a date range: box, from, to).
    QList<QWidget *> keyTargets() const;

    QueryValues values() const;
    // The start values: empty edits, first choices, boxes off, dates from a month back to today.
    void reset();

private:
    struct Input {
        QWidget *input = nullptr;
        QWidget *cell = nullptr;
        bool captioned = false;
        QDateEdit *from = nullptr;
        QDateEdit *to = nullptr;
    };
    Input make(const QueryField &field, QWidget *parent);

    QList<QueryField> m_fields;
    QList<Input> m_inputs;
};
