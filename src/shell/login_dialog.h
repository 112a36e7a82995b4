#pragma once

#include "guarded_dialog.h"
#include "operator_store.h"

#include <QSqlDatabase>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The login at start-up: choose an operator, type its password. It closes
// only with a correct password (accepted) or through 取消 (rejected).
class LoginDialog : public GuardedDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QSqlDatabase db, QWidget *parent = nullptr);

    // Fills the list of operators; false when they cannot be read.
    bool loadOperators();
    QString operatorName() const;

    // Shows the login modally: the operator who logged in, or nothing when
    // the user cancelled or the operators could not be read.
    static std::optional<QString> ask(QSqlDatabase db);

public slots:
    void confirm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    OperatorStore m_store;
    QComboBox *m_names;
    QLineEdit *m_password;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
