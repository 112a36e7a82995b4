/*
 * The 压缩数据 dialog shows two notes and two buttons. 压缩 asks for confirmation, runs
 * DatabaseMaintenance::compact() on the connection it was given under a busy cursor, reports the
 * result and closes.
 */
#include "compact_dialog.h"

#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/work_progress.h"
#include "database_maintenance.h"
#include "form_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CompactDialog::CompactDialog(QSqlDatabase db, QWidget *parent)
    : QDialog(parent), m_db(std::move(db))
{
    setObjectName(QStringLiteral("Fyasuo1"));
    setWindowTitle(QStringLiteral("压缩数据（请先关闭其他窗口）"));
    auto *note1 = new QLabel(QStringLiteral("1、压缩数据能有效减少数据文件大小，提高软件运行速度"), this);
    note1->setObjectName(QStringLiteral("Label1"));
    auto *note2 = new QLabel(QStringLiteral("2、软件使用一段时间后，数据会越来越多，文件越来越大"), this);
    note2->setObjectName(QStringLiteral("Label2"));
    auto *run = FormParts::button(this, QStringLiteral("BitBtn1"), QStringLiteral("压缩"));
    auto *cancel = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(8);
    layout->addWidget(note1);
    layout->addWidget(note2);
    layout->addSpacing(12);
    layout->addLayout(FormParts::buttonRow({run, cancel}));

    connect(run, &QPushButton::clicked, this, &CompactDialog::compact);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this, run, cancel);
    run->setFocus();
}

void CompactDialog::compact()
{
    Dialogs &d = Dialogs::instance();
    // Saying no closes the whole dialog through reject(), not just the question.
    if (!d.askOkCancel(this, QStringLiteral("确定要压缩当前数据库吗？"))) {
        reject();
        return;
    }
    // The rebuild runs on the connection every window shares and keeps every
    // row and id: open windows, their staged lines included, stay as they are.
    bool done = false;
    {
        // The busy cursor ends with this block, before the message box, so the result shows under
        // the normal cursor.
        const BusyCursor busy;
        done = DatabaseMaintenance(m_db).compact();
    }
    d.info(this, done ? QStringLiteral("数据库压缩成功！") : QStringLiteral("数据库压缩失败！"));
    // The dialog is accepted whether or not the compaction worked; the operator learns the outcome
    // only from the message.
    accept();
}
