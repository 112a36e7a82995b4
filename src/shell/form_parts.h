#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QLineEdit;
class QVBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// Small builders the operator windows share, so every field carries its
// visible label as buddy and accessible name and every button its caption.
namespace FormParts {
QLabel *addRow(QFormLayout *form, const QString &label, QWidget *field);
// A button that Enter in a field never presses by accident (the dialog keys decide).
QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption);
// The buttons in one row, right-aligned.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
// A masked password field.
QLineEdit *passwordEdit(QWidget *parent, const QString &objectName);
// Shows the dialog modal to the whole program without a nested event loop;
// it is freed when it closes.
void showModal(QDialog *dialog);
// The small dialogs' layout: the labelled fields above their buttons.
QVBoxLayout *fieldsOverButtons(QWidget *dialog, QFormLayout *form, std::initializer_list<QPushButton *> buttons);
}
