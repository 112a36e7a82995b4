#pragma once

#include "common/session.h"
#include "guarded_dialog.h"
#include "operator_store.h"

#include <QSqlDatabase>

class QLineEdit;
class QPushButton;

// Locks the program while the operator is away: only the session operator's
// password (解锁, accepted) or ending the program (取消, rejected) closes it.
// 当前用户 only shows who that is: assistive tools can set a read-only
// field's text, so the check never reads it.
class LockScreen : public GuardedDialog {
    Q_OBJECT
public:
    LockScreen(QSqlDatabase db, const Session &session, QWidget *parent = nullptr);

public slots:
    void unlock();

protected:
    void showEvent(QShowEvent *event) override;

private:
    OperatorStore m_store;
    const QString m_operator;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QPushButton *m_unlock;
    QPushButton *m_cancel;
};
