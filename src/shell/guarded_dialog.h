#pragma once

#include <QDialog>

// A dialog with no close box that closes only through its own buttons:
// Alt+F4, the window manager's close and Esc are refused, because closing it
// any other way would get round a password.
class GuardedDialog : public QDialog {
    Q_OBJECT
public:
    explicit GuardedDialog(QWidget *parent = nullptr);

    // Refused: only finish() closes the dialog.
    void reject() override {}

protected:
    void finish(int result) { QDialog::done(result); }
};
