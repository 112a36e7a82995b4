#include "operator_list_dialog.h"

#include "common/database.h"
#include "common/dialog_keys.h"
#include "common/dialogs.h"
#include "form_parts.h"
#include "operator_accounts.h"
#include "operator_dialog.h"
#include "permission_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

OperatorListDialog::OperatorListDialog(QSqlDatabase db, const QString &loggedIn, QWidget *parent)
    : QDialog(parent), m_db(db), m_store(db), m_loggedIn(loggedIn)
{
    setObjectName(QStringLiteral("Fyhsz1"));
    setWindowTitle(QStringLiteral("操作员设置"));

    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("用户名称"), QStringLiteral("用户密码")});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("操作员设置"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->verticalHeader()->setFixedWidth(16);
    m_grid->setColumnWidth(0, 150);
    m_grid->setColumnWidth(1, 108);
    m_grid->horizontalHeader()->setStretchLastSection(true);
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
    reload();
}

QString OperatorListDialog::currentName() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_model->item(current.row(), 0)->text() : QString();
}

void OperatorListDialog::setCurrentName(const QString &name)
{
    const QList<QStandardItem *> found = m_model->findItems(name, Qt::MatchExactly, 0);
    const int row = found.isEmpty() ? 0 : found.first()->row();
    if (row < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(row, 0));
}

void OperatorListDialog::reload()
{
    const QString keep = currentName();
    m_model->removeRows(0, m_model->rowCount());
    try {
        for (const OperatorStore::Operator &o : m_store.all())
            m_model->appendRow({new QStandardItem(o.name), new QStandardItem(o.password)});
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
    }
    setCurrentName(keep);
}

void OperatorListDialog::openChild(QDialog *child)
{
    connect(child, &QDialog::finished, this, &OperatorListDialog::reload);
    FormParts::showModal(child);
}

void OperatorListDialog::addOperator()
{
    auto *dialog = new OperatorDialog(m_db, OperatorDialog::Mode::NewOperator, QString(), this);
    connect(dialog, &OperatorDialog::saved, this, &OperatorListDialog::reload);
    openChild(dialog);
}

void OperatorListDialog::modifyOperator()
{
    if (m_model->rowCount() == 0) {
        Dialogs::instance().warning(this, QStringLiteral("没有操作员可修改！"));
        return;
    }
    openChild(new OperatorDialog(m_db, OperatorDialog::Mode::ChangeOperatorPassword, currentName(), this));
}

void OperatorListDialog::deleteOperator()
{
    Dialogs &d = Dialogs::instance();
    if (m_model->rowCount() == 0) {
        d.warning(this, QStringLiteral("没有操作员可删除！"));
        return;
    }
    const QString name = currentName();
    if (const std::optional<OperatorStore::Refusal> refused = OperatorStore::mayRemove(name, m_loggedIn)) {
        d.warning(this, *refused == OperatorStore::Refusal::Administrator ? QStringLiteral("不可删除系统管理员！")
                                                                         : QStringLiteral("不可删除当前操作员！"));
        return;
    }
    if (!d.askOkCancel(this, QStringLiteral("确实要删除此操作员吗？")))
        return;
    if (const Failure failure = OperatorAccounts(m_db).remove(name, m_loggedIn).failure; !failure.isEmpty())
        d.failure(this, failure);
    reload();
}

void OperatorListDialog::editPermissions()
{
    openChild(new PermissionDialog(m_db, this));
}
