/*
 * Shows the lock dialog and checks the typed password against the operator store for the name
 * taken from the session when the dialog is built. The check uses m_operator, so the read-only
 * 当前用户 field only displays that name. 解锁 runs unlock, 取消 rejects, and showEvent moves focus to the
 * password field each time the dialog appears.
 */
#include "lock_screen.h"

#include "common/database/database.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "form_parts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

LockScreen::LockScreen(QSqlDatabase db, const Session &session, QWidget *parent)
    : GuardedDialog(parent), m_store(std::move(db)), m_operator(session.operatorName())
{
    setObjectName(QStringLiteral("Flikai1"));
    setWindowTitle(QStringLiteral("本系统已被锁定，请输入用户密码，解除锁定"));

    // Filled from m_operator. It is read-only and cannot take focus, so the keyboard goes straight
    // to the password field.
    m_user = new QLineEdit(m_operator, this);
    m_user->setObjectName(QStringLiteral("Edit1"));
    m_user->setReadOnly(true);
    m_user->setFocusPolicy(Qt::NoFocus);
    m_password = FormParts::passwordEdit(this, QStringLiteral("Edit2"));
    m_unlock = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("解锁"));
    m_cancel = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *form = new QFormLayout;
    FormParts::addRow(form, QStringLiteral("当前用户"), m_user);
    FormParts::addRow(form, QStringLiteral("用户密码"), m_password);
    FormParts::fieldsOverButtons(this, form, {m_unlock, m_cancel});
    setMinimumWidth(420);

    connect(m_unlock, &QPushButton::clicked, this, &LockScreen::unlock);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(Rejected); });
    // Esc presses nothing here: a stray key must not end the program.
    new DialogKeys(this, m_unlock, nullptr, m_password);
}

void LockScreen::showEvent(QShowEvent *event)
{
    GuardedDialog::showEvent(event);
    // The base class runs first, then focus moves, so a lock screen shown again always starts in
    // the password field.
    m_password->setFocus();
}

// Every result other than Ok gives the same message, whether the password is wrong or the operator
// is unknown. A database error shows the failure box instead. In every failing case the dialog
// stays open and the password is selected, so the next attempt overwrites it.
void LockScreen::unlock()
{
    try {
        // A missing row cannot unlock either: nobody could ever type its password.
        if (m_store.check(m_operator, m_password->text()) == OperatorStore::Check::Ok) {
            finish(Accepted);
            return;
        }
        Dialogs::instance().info(this, QStringLiteral("密码错误，不可解锁！"));
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
    }
    m_password->setFocus();
    m_password->selectAll();
}
