#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QToolButton;
class QWidget;

// The two buttons under a shop dialog: the main one (`BitBtn1`) and 关闭
// (`BitBtn2`, which rejects the dialog), centred in a row.
struct DialogButtons {
    QPushButton *main = nullptr;
    QPushButton *close = nullptr;
    QBoxLayout *row = nullptr;

    DialogButtons(QDialog *dialog, const QString &mainCaption);

    // A button of a shop window: its name, its caption (also its accessible
    // name), and never pressed by Enter in a field by accident: what Enter
    // does is the window's keys' business, not a default button's.
    static QPushButton *button(QWidget *parent, const QString &objectName, const QString &caption);
    // A new caption, which assistive technology reads as well.
    static void recaption(QPushButton *button, const QString &caption);
    // The small "…" button beside a field that opens a picker: the hint is
    // its tool tip and accessible name. It takes no focus, so Tab and Enter
    // go from field to field.
    static QToolButton *pickButton(QWidget *parent, const QString &objectName, const QString &hint);
};
