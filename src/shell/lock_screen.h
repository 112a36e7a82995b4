#pragma once

#include "guarded_dialog.h"
#include "operator_store.h"

#include <QSqlDatabase>

class QLineEdit;
class QPushButton;

// Locks the program while the operator is away: only the operator's password
// (解锁, accepted) or ending the program (取消, rejected) closes it.
class LockScreen : public GuardedDialog {
    Q_OBJECT
public:
    LockScreen(QSqlDatabase db, const QString &operatorName, QWidget *parent = nullptr);

public slots:
    void unlock();

protected:
    void showEvent(QShowEvent *event) override;

private:
    OperatorStore m_store;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QPushButton *m_unlock;
    QPushButton *m_cancel;
};
