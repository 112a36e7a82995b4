/*
 * Builds one form of a name and two password fields whose labels and behaviour depend on the mode:
 * adding asks for a password and its confirmation, while the change modes ask for the old and the
 * new password of a fixed name. Save goes to OperatorAccounts; a failure or refusal is reported
 * and focus moves to the field to correct. A new-operator dialog stays open for the next entry,
 * while a successful password change closes the dialog; both emit saved.
 */
#include "operator_dialog.h"

#include "common/text_rule.h"

#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "form_parts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

OperatorDialog::OperatorDialog(QSqlDatabase db, Mode mode, const QString &name, QWidget *parent)
    : QDialog(parent), m_accounts(std::move(db)), m_mode(mode),
      m_changed(mode == Mode::NewOperator ? QString() : name)
{
    setObjectName(QStringLiteral("Ftjyh1"));
    setWindowTitle(caption(mode));
    const bool adding = mode == Mode::NewOperator;

    m_name = new QLineEdit(m_changed, this);
    m_name->setObjectName(QStringLiteral("Edit1"));
    // When changing a password the name can be neither edited nor tabbed into, so the change
    // always targets m_changed.
    m_name->setReadOnly(!adding);
    if (!adding)
        m_name->setFocusPolicy(Qt::NoFocus);
    m_first = FormParts::passwordEdit(this, QStringLiteral("Edit2"));
    m_second = FormParts::passwordEdit(this, QStringLiteral("Edit3"));
    m_save = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    m_close = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("关闭"));

    auto *form = new QFormLayout;
    FormParts::addRow(form, QStringLiteral("用户名称"), m_name);
    FormParts::addRow(form, adding ? QStringLiteral("用户密码") : QStringLiteral("原设密码"), m_first);
    FormParts::addRow(form, adding ? QStringLiteral("密码确认") : QStringLiteral("新设密码"), m_second);
    FormParts::fieldsOverButtons(this, form, {m_save, m_close});
    setMinimumWidth(320);

    connect(m_save, &QPushButton::clicked, this, &OperatorDialog::save);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this, m_save, m_close, m_second);
}

QString OperatorDialog::caption(Mode mode)
{
    switch (mode) {
    case Mode::NewOperator:
        return QStringLiteral("新增操作员");
    case Mode::ChangeOperatorPassword:
        return QStringLiteral("修改操作员");
    case Mode::ChangeMyPassword:
        break;
    }
    // Reached for ChangeMyPassword and for any value outside the enum, so every path returns a
    // caption.
    return QStringLiteral("更改我的密码");
}

void OperatorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the first field the operator must type: the name when adding, the old password
    // otherwise.
    if (m_mode == Mode::NewOperator)
        m_name->setFocus();
    else
        m_first->setFocus();
}

void OperatorDialog::save()
{
    if (m_mode == Mode::NewOperator)
        addOperator();
    else
        changePassword();
}

void OperatorDialog::addOperator()
{
    Dialogs &d = Dialogs::instance();
    const OperatorAccounts::Result r = m_accounts.add(m_name->text(), m_first->text(), m_second->text());
    // The failure is looked at first; the refusal is only read when the failure is empty.
    if (!r.failure.isEmpty()) {
        d.failure(this, r.failure);
        return;
    }
    if (!r.refusal) {
        // Ready for the next operator.
        m_name->clear();
        m_first->clear();
        m_second->clear();
        m_name->setFocus();
        emit saved();
        return;
    }
    switch (*r.refusal) {
    case OperatorStore::Refusal::PasswordsDiffer:
        d.info(this, QStringLiteral("密码前后不一致！"));
        m_second->setFocus();
        return;
    case OperatorStore::Refusal::Duplicate:
        d.warning(this, QStringLiteral("用户名称不可重复！"));
        m_name->setFocus();
        return;
    case OperatorStore::Refusal::ControlCharacter:
        d.info(this, TextRule::refusal(QStringLiteral("用户名称")));
        m_name->setFocus();
        return;
    // OperatorStore::add refuses only an empty name, a control character, differing passwords or a
    // duplicate, so this branch is reached by the empty name.
    default:
        d.info(this, QStringLiteral("用户名称不可为空！"));
        m_name->setFocus();
        return;
    }
}

void OperatorDialog::changePassword()
{
    Dialogs &d = Dialogs::instance();
    const OperatorAccounts::Result r = m_accounts.changePassword(m_changed, m_first->text(), m_second->text());
    if (!r.failure.isEmpty()) {
        d.failure(this, r.failure);
    } else if (r.refusal) {
        d.info(this, QStringLiteral("原密码录入错误！"));
        m_first->setFocus();
    } else {
        d.info(this, m_mode == Mode::ChangeMyPassword ? QStringLiteral("密码更改成功！")
                                                      : QStringLiteral("修改成功！"));
        // saved goes out before accept, so listeners refresh before the dialog finishes.
        emit saved();
        accept();
    }
}
