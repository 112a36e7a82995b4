#include "form_parts.h"

#include "common/widgets/dialog_buttons.h"
#include "common/widgets/field_label.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds small dialogs from shared pieces: fieldsOverButtons puts a form of labelled rows above a
// right-aligned row of buttons, and showModal shows the finished dialog without blocking.
QLabel *FormParts::addRow(QFormLayout *form, const QString &label, QWidget *field)
{
    // The label comes from FieldLabel, tied to the field; the form takes both into its rows.
    QLabel *l = FieldLabel::make(label, field, nullptr, Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(l, field);
    return l;
}

QPushButton *FormParts::button(QWidget *parent, const QString &objectName, const QString &caption)
{
    QPushButton *b = DialogButtons::button(parent, objectName, caption);
    b->setMinimumWidth(75);
    return b;
}

QHBoxLayout *FormParts::buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    // The stretch goes first, so it pushes every button to the right edge, in the order given.
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

QLineEdit *FormParts::passwordEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QVBoxLayout *FormParts::fieldsOverButtons(QWidget *dialog, QFormLayout *form,
                                          std::initializer_list<QPushButton *> buttons)
{
    // Passing the dialog installs this as its top layout, so the dialog must not already have one.
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addLayout(form);
    layout->addLayout(buttonRow(buttons));
    return layout;
}

void FormParts::showModal(QDialog *dialog)
{
    // show() returns at once and the dialog deletes itself when it closes, so the caller must not
    // keep the pointer and learns the outcome only through signals.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}
