#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

// The two buttons under a shop dialog: the main one (`BitBtn1`) and 关闭
// (`BitBtn2`, which rejects the dialog), centred in a row.
struct DialogButtons {
    QPushButton *main = nullptr;
    QPushButton *close = nullptr;
    QBoxLayout *row = nullptr;

    DialogButtons(QDialog *dialog, const QString &mainCaption);
};
