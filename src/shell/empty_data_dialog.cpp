/*
 * Builds a dialog with one check box per group that DataEmptier lists, and on 清除 hands the indexes
 * of the checked groups to DataEmptier, after the host has let go of its open documents. On
 * success the host is told which tables were emptied and the dialog accepts; on failure it stays
 * open with the same choice.
 */
#include "empty_data_dialog.h"

#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/window_host.h"
#include "data_emptier.h"
#include "form_parts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

EmptyDataDialog::EmptyDataDialog(QSqlDatabase db, WindowHost *host, QWidget *parent)
    : QDialog(parent), m_db(std::move(db)), m_host(host)
{
    setObjectName(QStringLiteral("Fqingkong1"));
    setWindowTitle(QStringLiteral("数据清空（请先关闭其他窗口）"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    // A box's place in m_boxes is its group's index in DataEmptier::groups(), which empty() relies
    // on.
    for (const DataEmptier::Group &group : DataEmptier::groups()) {
        auto *box = new QCheckBox(group.caption, this);
        box->setObjectName(group.box);
        layout->addWidget(box);
        m_boxes << box;
    }
    auto *run = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("清除"));
    auto *cancel = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    layout->addSpacing(8);
    layout->addLayout(FormParts::buttonRow({run, cancel}));
    connect(run, &QPushButton::clicked, this, &EmptyDataDialog::empty);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this, run, cancel);
}

void EmptyDataDialog::empty()
{
    // Indexes of the checked boxes: first and third checked give {0, 2}. With none checked, the
    // list stays empty and the documents are left open.
    QList<int> chosen;
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked())
            chosen << i;
    // An open document would go on showing (and saving) lines and names that
    // are gone: it closes first, its unsaved lines given up only when the
    // operator agrees.
    if (!chosen.isEmpty() && m_host) {
        if (!m_host->letGoOfDocuments(this))
            return;
        // Processes pending deferred deletions now, so documents closed just now are gone before
        // their tables are emptied.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList tables;
    Failure failure;
    if (!DataEmptier(m_db).empty(chosen, &tables, &failure)) {
        // Nothing was deleted; the choice stays for another try.
        Dialogs::instance().failure(this, failure);
        return;
    }
    if (!tables.isEmpty())
        WindowHost::notify(m_host, tables);
    Dialogs::instance().info(this, QStringLiteral("数据清除完毕！"));
    accept();
}
