#pragma once

#include "operator_accounts.h"

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;

// One dialog for a new operator, for changing an operator's password from
// the operator list and for changing one's own password.
class OperatorDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { NewOperator, ChangeOperatorPassword, ChangeMyPassword };

    // name: the operator whose password changes (ignored for a new operator).
    OperatorDialog(QSqlDatabase db, Mode mode, const QString &name, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    static QString caption(Mode mode);

public slots:
    void save();

signals:
    // An operator was added or a password changed.
    void saved();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addOperator();
    void changePassword();

    OperatorAccounts m_accounts;
    Mode m_mode;
    // Whose password changes: the name the dialog was opened for, which the
    // read-only 用户名称 only shows.
    const QString m_changed;
    QLineEdit *m_name;
    QLineEdit *m_first;
    QLineEdit *m_second;
    QPushButton *m_save;
    QPushButton *m_close;
};
