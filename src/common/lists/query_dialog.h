#pragma once

#include "condition_inputs.h"
#include "query_form_setup.h"

#include <QDialog>
#include <functional>

// The condition dialog of a list ("按条件查询", "按条件统计"), built from its
// field specs: LIKE edits, drop-downs, check boxes, a date range with its
// check box, edits filled from a picker, radio groups (Enter in a radio
// button goes back to the first input). 查询 hands the values to the list;
// the dialog closes when the list has run them. Every showing starts from
// the defaults.
class QueryDialog : public QDialog {
    Q_OBJECT
public:
    using Runner = std::function<bool(const QueryValues &)>;

    QueryDialog(const QueryFormSetup &setup, Runner runner, QWidget *parent = nullptr);

    // The input of a field (its edit, drop-down or check box).
    QWidget *input(int field) const { return m_inputs.input(field); }
    QueryValues values() const;
    // The texts of the edits and drop-downs, in field order.
    QStringList texts() const;

public slots:
    void runQuery();

signals:
    // The user chose one of a radio group's buttons (before running).
    void choiceMade();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QueryFormSetup m_setup;
    Runner m_runner;
    ConditionInputs m_inputs;
};
