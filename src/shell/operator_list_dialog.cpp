/*
 * Shows the operator table in a grid beside a column of buttons and keeps the selection on the
 * same operator across every reload. Adding, changing a password and editing rights open child
 * dialogs whose closing triggers a reload. Deleting is checked against the administrator and the
 * logged-in name given at construction, confirmed, then done in place.
 */
#include "operator_list_dialog.h"

#include "common/database/database.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/lists/list_grid.h"
#include "form_parts.h"
#include "operator_accounts.h"
#include "operator_dialog.h"
#include "permission_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

OperatorListDialog::OperatorListDialog(QSqlDatabase db, const QString &loggedIn, QWidget *parent)
    : QDialog(parent), m_db(db), m_store(db), m_loggedIn(loggedIn)
{
    setObjectName(QStringLiteral("Fyhsz1"));
    setWindowTitle(QStringLiteral("操作员设置"));

    // Passwords are shown, as the shop keeps them in plain text.
    m_grid = new ListGrid({ListColumn::text("yhmc", "用户名称", 150), ListColumn::text("yhmm", "用户密码", 108)}, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("操作员设置"));
    m_grid->setTitleSort(false);
    m_grid->setMinimumSize(300, 240);

    auto *add = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("新增"));
    auto *remove = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("删除"));
    auto *modify = FormParts::button(this, QStringLiteral("BitBtn3"), QStringLiteral("修改"));
    auto *rights = FormParts::button(this, QStringLiteral("BitBtn4"), QStringLiteral("权限"));
    auto *close = FormParts::button(this, QStringLiteral("BitBtn5"), QStringLiteral("关闭"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {add, remove, modify, rights, close})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &OperatorListDialog::addOperator);
    connect(remove, &QPushButton::clicked, this, &OperatorListDialog::deleteOperator);
    connect(modify, &QPushButton::clicked, this, &OperatorListDialog::modifyOperator);
    connect(m_grid, &QTableView::doubleClicked, this, &OperatorListDialog::modifyOperator);
    connect(rights, &QPushButton::clicked, this, &OperatorListDialog::editPermissions);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the grid moves on to the buttons.
    new DialogKeys(this, nullptr, close);
    // Fills the grid once the signals are wired; no row is current yet, so currentName is empty
    // and the first row ends up selected.
    reload();
}

QString OperatorListDialog::currentName() const
{
    const std::optional<QSqlRecord> row = m_grid->currentRecord();
    return row ? row->value(QStringLiteral("yhmc")).toString() : QString();
}

void OperatorListDialog::setCurrentName(const QString &name)
{
    // Linear search by name over the loaded rows; when the name is gone, for example just deleted,
    // the first row is selected instead.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (m_grid->rows()->recordAt(row).value(QStringLiteral("yhmc")).toString() == name) {
            m_grid->selectRow(row);
            return;
        }
    }
    m_grid->selectRow(0);
}

void OperatorListDialog::reload()
{
    // The name is read before loading because the load replaces the rows and with them the current
    // record.
    const QString keep = currentName();
    // The operators in the order they were added (the table has no id of its own).
    ListStatement operators = ListStatement::table(QStringLiteral("yhsz"));
    operators.select = QStringLiteral("rowid AS id, yhmc, yhmm");
    Failure failure;
    // A load failure is shown, but the selection is still restored over whatever the grid holds.
    if (!m_grid->load(m_db, operators, &failure))
        Dialogs::instance().failure(this, failure);
    setCurrentName(keep);
}

void OperatorListDialog::openChild(QDialog *child)
{
    // Reloading on finished refreshes the grid whether the child was accepted or rejected.
    connect(child, &QDialog::finished, this, &OperatorListDialog::reload);
    FormParts::showModal(child);
}

void OperatorListDialog::addOperator()
{
    auto *dialog = new OperatorDialog(m_db, OperatorDialog::Mode::NewOperator, QString(), this);
    // A new-operator dialog stays open after each save, so saved also reloads the grid while that
    // dialog is still open.
    connect(dialog, &OperatorDialog::saved, this, &OperatorListDialog::reload);
    openChild(dialog);
}

void OperatorListDialog::modifyOperator()
{
    // Guards both the button and a double click on an empty grid, where there is no name to
    // change.
    if (m_grid->rowCount() == 0) {
        Dialogs::instance().warning(this, QStringLiteral("没有操作员可修改！"));
        return;
    }
    openChild(new OperatorDialog(m_db, OperatorDialog::Mode::ChangeOperatorPassword, currentName(), this));
}

void OperatorListDialog::deleteOperator()
{
    Dialogs &d = Dialogs::instance();
    if (m_grid->rowCount() == 0) {
        d.warning(this, QStringLiteral("没有操作员可删除！"));
        return;
    }
    const QString name = currentName();
    // mayRemove is checked first so its specific message appears before the confirmation question;
    // remove repeats the same check with the same arguments, so only its failure is read here.
    if (const std::optional<OperatorStore::Refusal> refused = OperatorStore::mayRemove(name, m_loggedIn)) {
        d.warning(this, *refused == OperatorStore::Refusal::Administrator ? QStringLiteral("不可删除系统管理员！")
                                                                         : QStringLiteral("不可删除当前操作员！"));
        return;
    }
    if (!d.askOkCancel(this, QStringLiteral("确实要删除此操作员吗？")))
        return;
    if (const Failure failure = OperatorAccounts(m_db).remove(name, m_loggedIn).failure; !failure.isEmpty())
        d.failure(this, failure);
    // Reloads even after a failure; a deleted name is no longer found, so the first row is
    // selected.
    reload();
}

void OperatorListDialog::editPermissions()
{
    openChild(new PermissionDialog(m_db, this));
}
