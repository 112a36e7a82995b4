#pragma once

#include "common/app_context.h"
#include "common/widgets/chosen_text.h"
#include "common/printing/report.h"
#include "input_refusal.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;

// What the payment/receipt dialog and the income/expense dialog share: a
// column of labelled fields, read-only fields filled by a picker (its button
// and a double click open it; the dialog keeps what was chosen), an amount
// that reads "0" when emptied and is cut to two decimals when left, the
// buttons 保存, 打印 and 关闭, and the keys: Enter moves on (or does what a
// field asks), Enter in the last field presses 保存, Esc closes.
class EntryDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton *saveButton() const { return m_save; }

public slots:
    virtual void save() = 0;
    virtual void print() = 0;

protected:
    EntryDialog(const AppContext &context, QWidget *parent);

    QDateEdit *addDate(const QString &label);
    QLineEdit *addField(const QString &name, const QString &label, bool readOnly = false);
    // A field with a button (tool tip `hint`) that runs `pick`; read-only
    // unless it may also be typed.
    QLineEdit *addPickedField(const QString &name, const QString &label, const QString &hint,
                              const std::function<void()> &pick, bool typed = false);
    // An amount: digits, one '.', and one leading '-' when `allowSign`.
    QLineEdit *addAmount(const QString &name, const QString &label, bool allowSign, const QString &emptyText);
    // A widget of the dialog's own in the fields' column (a drop-down).
    void addRow(const QString &label, QWidget *input);
    // Text in red beside the row just added.
    void addNote(const QString &text);
    // Lays out the fields over the buttons; Enter in `last` presses 保存.
    void finish(QWidget *last);

    // Enter in `field` runs `action` instead of moving on.
    void onEnter(QWidget *field, std::function<void()> action) { m_enter.insert(field, std::move(action)); }
    // Enter in a picked field: the picker when nothing is chosen, else the next field.
    void pickWhenEmpty(const ChosenText &chosen, std::function<void()> pick);
    void moveOn(QWidget *from);
    // Shows the refusal ("提示") and puts the focus on its field.
    void refuse(const InputRefusal &refusal);
    QString operatorName() const { return m_context.session.operatorName(); }
    // The employee picker; the chosen name goes into `jsr` and the focus moves on.
    void pickEmployeeInto(ChosenText &jsr);
    // The preview of the slip made under the shop's print header.
    void showSlip(const std::function<Report(const QString &printHeader)> &slip);

    bool eventFilter(QObject *watched, QEvent *event) override;

    AppContext m_context;

private:
    QGridLayout *m_form;
    int m_rows = 0;
    QPushButton *m_save, *m_print, *m_close;
    QWidget *m_last = nullptr;
    QHash<QWidget *, std::function<void()>> m_enter;
    QHash<QWidget *, std::function<void()>> m_doubleClick;
    QList<QLineEdit *> m_amounts;
};
