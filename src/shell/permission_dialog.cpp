/*
 * Builds the 权限设置 dialog: a combo of operator names read through OperatorStore, and one check box
 * per permission key, three to a row. Choosing an operator loads its granted keys into the boxes.
 * 授权 hands the checked keys to OperatorAccounts::grant and reports the failure, the success or the
 * refusal. The combo starts with nothing chosen, so every box is clear until an operator is
 * picked.
 */
#include "permission_dialog.h"

#include "common/database/database.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/permission_keys.h"
#include "form_parts.h"
#include "operator_accounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

PermissionDialog::PermissionDialog(QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_store(std::move(db))
{
    setObjectName(QStringLiteral("Fquanxian1"));
    setWindowTitle(QStringLiteral("权限设置"));

    m_operators = new QComboBox(this);
    m_operators->setObjectName(QStringLiteral("ComboBox1"));
    m_operators->setMinimumWidth(180);
    auto *group = new QGroupBox(QStringLiteral("选择权限"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(24);
    const QStringList keys = PermissionKeys::all();
    for (int i = 0; i < keys.size(); ++i) {
        auto *box = new QCheckBox(keys[i], group);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // Three boxes per row: the fourth key (i = 3) goes to row 1, column 0, and the seventh (i
        // = 6) to row 2, column 0.
        grid->addWidget(box, i / 3, i % 3);
        m_boxes << box;
    }
    auto *grantButton = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("授权"));
    auto *all = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("全选"));
    auto *none = FormParts::button(this, QStringLiteral("BitBtn3"), QStringLiteral("全否"));
    auto *close = FormParts::button(this, QStringLiteral("BitBtn4"), QStringLiteral("关闭"));

    auto *form = new QFormLayout;
    FormParts::addRow(form, QStringLiteral("选择操作员"), m_operators);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addLayout(FormParts::buttonRow({grantButton, all, none, close}));

    try {
        // A failed read shows the error and leaves the combo empty, but the dialog still opens.
        m_operators->addItems(m_store.names());
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
    }
    // The signal is connected only after this, so filling the combo and clearing its choice never
    // call showRights.
    m_operators->setCurrentIndex(-1);

    connect(m_operators, &QComboBox::currentIndexChanged, this, &PermissionDialog::showRights);
    connect(grantButton, &QPushButton::clicked, this, &PermissionDialog::grant);
    connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this, nullptr, close);
}

QSet<QString> PermissionDialog::checkedKeys() const
{
    QSet<QString> keys;
    for (QCheckBox *box : m_boxes) {
        if (box->isChecked())
            keys.insert(box->text());
    }
    return keys;
}

void PermissionDialog::showRights()
{
    QSet<QString> granted;
    try {
        // With no operator chosen, or when the read fails, granted stays empty and every box is
        // cleared.
        if (m_operators->currentIndex() >= 0)
            granted = m_store.grantedKeys(m_operators->currentText());
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
    }
    for (QCheckBox *box : m_boxes)
        box->setChecked(granted.contains(box->text()));
}

void PermissionDialog::checkAll(bool checked)
{
    for (QCheckBox *box : m_boxes)
        box->setChecked(checked);
}

void PermissionDialog::grant()
{
    Dialogs &d = Dialogs::instance();
    // The current text goes to grant as it is, even when it is empty because nothing is chosen.
    const OperatorAccounts::Result r = OperatorAccounts(m_store.database()).grant(m_operators->currentText(),
                                                                                   checkedKeys());
    // A failure is checked first, so it wins over any refusal. Every refusal except Administrator
    // is reported as a missing operator.
    if (!r.failure.isEmpty()) {
        d.failure(this, r.failure);
    } else if (!r.refusal) {
        d.info(this, QStringLiteral("权限设置成功！"));
    } else if (*r.refusal == OperatorStore::Refusal::Administrator) {
        d.warning(this, QStringLiteral("不可更改系统管理员权限！"));
        m_operators->setFocus();
    } else {
        d.info(this, QStringLiteral("操作员不可为空！"));
        m_operators->setFocus();
    }
}
