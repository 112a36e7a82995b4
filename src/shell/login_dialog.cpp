/*
 * Runs the start-up login. ask builds the dialog, fills the operator combo from the store, runs it
 * modally, and returns the chosen name only when confirm accepted a matching password.
 * loadOperators must succeed before the dialog is shown: if the operators cannot be read, ask
 * returns no result and never shows the dialog. confirm turns away a blank name before asking the
 * store, and gives each check result its own message, keeping the dialog open on every failure.
 */
#include "login_dialog.h"

#include "common/database/database.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/modal_loop.h"
#include "form_parts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LoginDialog::LoginDialog(QSqlDatabase db, QWidget *parent)
    : GuardedDialog(parent), m_store(std::move(db))
{
    setObjectName(QStringLiteral("Fdl1"));
    setWindowTitle(QStringLiteral("登录系统"));

    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("ComboBox1"));
    m_names->setMinimumWidth(180);
    m_password = FormParts::passwordEdit(this, QStringLiteral("Edit1"));
    auto *hint = new QLabel(QStringLiteral("系统管理员的默认密码827"), this);
    hint->setObjectName(QStringLiteral("Label3"));
    m_ok = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    m_cancel = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *form = new QFormLayout;
    FormParts::addRow(form, QStringLiteral("用户名称"), m_names);
    FormParts::addRow(form, QStringLiteral("用户密码"), m_password);
    form->addRow(QString(), hint);
    FormParts::fieldsOverButtons(this, form, {m_ok, m_cancel});

    connect(m_ok, &QPushButton::clicked, this, &LoginDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(Rejected); });
    new DialogKeys(this, m_ok, m_cancel, m_password);
}

bool LoginDialog::loadOperators()
{
    try {
        const QStringList names = m_store.names();
        m_names->clear();
        m_names->addItems(names);
        // No operator is preselected, so the user must choose one. An untouched combo has empty
        // text, which confirm catches.
        m_names->setCurrentIndex(-1);
        return true;
    } catch (const DbError &) {
        // The error itself is dropped; ask turns false into an empty result.
        return false;
    }
}

QString LoginDialog::operatorName() const
{
    return m_names->currentText();
}

void LoginDialog::showEvent(QShowEvent *event)
{
    GuardedDialog::showEvent(event);
    // Cleared on every show, so a password typed earlier never lingers into the next showing.
    m_password->clear();
    m_names->setFocus();
}

void LoginDialog::confirm()
{
    Dialogs &d = Dialogs::instance();
    const QString name = operatorName();
    // Trimmed, so a name made only of spaces counts as no name.
    if (name.trimmed().isEmpty()) {
        d.info(this, QStringLiteral("请选择用户名称！"));
        m_names->setFocus();
        return;
    }
    try {
        switch (m_store.check(name, m_password->text())) {
        case OperatorStore::Check::Ok:
            finish(Accepted);
            return;
        case OperatorStore::Check::WrongPassword:
            d.info(this, QStringLiteral("用户密码不正确！"));
            break;
        case OperatorStore::Check::NoSuchOperator:
            d.info(this, QStringLiteral("该用户不存在！"));
            break;
        }
    } catch (const DbError &e) {
        d.failure(this, Failure::fromDbError(e));
    }
    // Reached by every failure path, including a database error, so the next attempt retypes the
    // whole password.
    m_password->setFocus();
    m_password->selectAll();
}

std::optional<QString> LoginDialog::ask(QSqlDatabase db)
{
    LoginDialog dialog(std::move(db));
    if (!dialog.loadOperators())
        return std::nullopt;
    if (ModalLoop::exec(dialog) != Accepted)
        return std::nullopt;
    return dialog.operatorName();
}
