#pragma once

#include "query_form_setup.h"

#include <QDialog>
#include <functional>

class QPushButton;

// The "按条件查询" dialog of a list, built from a QueryFormSetup. 查询 hands the
// filter to the list; the dialog closes when the list has run it.
class QueryDialog : public QDialog {
    Q_OBJECT
public:
    using Runner = std::function<bool(const ListFilter &)>;

    QueryDialog(const QueryFormSetup &setup, Runner runner, QWidget *parent = nullptr);

    QWidget *input(int field) const { return m_inputs.value(field); }
    QStringList texts() const;

public slots:
    void runQuery();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QueryFormSetup m_setup;
    Runner m_runner;
    QList<QWidget *> m_inputs;
};
