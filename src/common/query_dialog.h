#pragma once

#include "query_form_setup.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QDateEdit;

// The condition dialog of a list ("按条件查询", "按条件统计"), built from its
// field specs: LIKE edits, drop-downs, check boxes, a date range with its
// check box, edits filled from a picker. 查询 hands the values to the list;
// the dialog closes when the list has run them. Every showing starts from
// the defaults.
class QueryDialog : public QDialog {
    Q_OBJECT
public:
    using Runner = std::function<bool(const QueryValues &)>;

    QueryDialog(const QueryFormSetup &setup, Runner runner, QWidget *parent = nullptr);

    // The input of a field (its edit, drop-down or check box).
    QWidget *input(int field) const { return m_inputs.value(field).input; }
    QueryValues values() const;
    // The texts of the edits and drop-downs, in field order.
    QStringList texts() const;

public slots:
    void runQuery();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Input {
        QWidget *input = nullptr;
        QDateEdit *from = nullptr;
        QDateEdit *to = nullptr;
    };
    Input makeInput(const QueryField &field, QWidget **row);
    void reset();

    QueryFormSetup m_setup;
    Runner m_runner;
    QList<Input> m_inputs;
};
