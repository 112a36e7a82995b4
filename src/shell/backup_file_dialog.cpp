#include "backup_file_dialog.h"

#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/database/shop_schema.h"
#include "common/widgets/window_host.h"
#include "common/widgets/work_progress.h"
#include "form_parts.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString EmptyFile = QStringLiteral("数据库备份文件不可为空！");

} // namespace

BackupFileDialog::BackupFileDialog(Kind kind, QSqlDatabase db, WindowHost *host, QWidget *parent,
                                   const QString &folder, const QDate &today)
    : QDialog(parent), m_kind(kind), m_db(std::move(db)), m_host(host), m_folder(folder), m_today(today)
{
    const bool backup = kind == Kind::Backup;
    setObjectName(backup ? QStringLiteral("Fbeifen1") : QStringLiteral("Fhuifu1"));
    setWindowTitle(backup ? QStringLiteral("数据备份（请先关闭其他窗口）") : QStringLiteral("数据恢复（请先关闭其他窗口）"));

    auto *label = new QLabel(backup ? QStringLiteral("保存数据备份文件") : QStringLiteral("打开数据备份文件"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("Edit1"));
    m_file->setAccessibleName(label->text());
    m_file->setMinimumWidth(380);
    label->setBuddy(m_file);
    m_browse = new QToolButton(this);
    m_browse->setObjectName(QStringLiteral("SpeedButton1"));
    m_browse->setText(QStringLiteral("…"));
    m_browse->setToolTip(backup ? QStringLiteral("选择保存位置") : QStringLiteral("选择备份文件"));
    m_browse->setAccessibleName(m_browse->toolTip());
    m_run = FormParts::button(this, QStringLiteral("BitBtn1"), backup ? QStringLiteral("备份") : QStringLiteral("恢复"));
    m_cancel = FormParts::button(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));

    auto *fileRow = new QHBoxLayout;
    fileRow->setSpacing(4);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(8);
    layout->addWidget(label);
    layout->addLayout(fileRow);
    layout->addSpacing(10);
    layout->addLayout(FormParts::buttonRow({m_run, m_cancel}));

    connect(m_browse, &QToolButton::clicked, this, &BackupFileDialog::browse);
    connect(m_run, &QPushButton::clicked, this, &BackupFileDialog::run);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the file field backs up (restores) a named file, or asks for one.
    m_keys = new DialogKeys(this, m_run, m_cancel, m_file);
    connect(m_file, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_keys->setMainButton(text.trimmed().isEmpty() ? static_cast<QAbstractButton *>(m_browse) : m_run);
    });
    m_keys->setMainButton(m_browse);

    if (backup) {
        // The proposed folder is made when missing, so the proposal can be taken as it is.
        QDir().mkpath(m_folder);
        m_file->setText(QDir(m_folder).filePath(DatabaseMaintenance::proposedFileName(m_today)));
    }
}

void BackupFileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_kind == Kind::Restore)
        m_file->clear();
    m_file->setFocus();
}

void BackupFileDialog::browse()
{
    Dialogs &d = Dialogs::instance();
    if (m_kind == Kind::Backup) {
        const QString chosen = d.saveFileName(this, QStringLiteral("保存数据备份文件"),
                                              QDir(m_folder).filePath(DatabaseMaintenance::proposedBaseName(m_today)),
                                              DatabaseMaintenance::BackupFilter);
        if (!chosen.isEmpty())
            m_file->setText(DatabaseMaintenance::withBackupSuffix(chosen));
    } else {
        const QString chosen = d.openFileName(this, QStringLiteral("打开数据备份文件"), m_folder,
                                              DatabaseMaintenance::BackupFilter);
        if (!chosen.isEmpty())
            m_file->setText(chosen);
    }
    m_file->setFocus();
}

void BackupFileDialog::run()
{
    const QString typed = m_file->text().trimmed();
    if (typed.isEmpty()) {
        Dialogs::instance().info(this, EmptyFile);
        browse();
        return;
    }
    // A bare name goes where the dialog proposes, not where the program was started.
    const QString file = QDir(m_folder).filePath(typed);
    if (m_kind == Kind::Backup)
        backUp(file);
    else
        restore(file);
}

void BackupFileDialog::backUp(const QString &file)
{
    bool done = false;
    {
        const BusyCursor busy;
        done = DatabaseMaintenance(m_db).backup(file);
    }
    Dialogs::instance().info(this, done ? QStringLiteral("数据库备份成功！") : QStringLiteral("数据库备份失败！"));
    accept();
}

void BackupFileDialog::restore(const QString &file)
{
    Dialogs &d = Dialogs::instance();
    if (!d.askOkCancel(this, QStringLiteral("真的要恢复数据库吗？")))
        return;
    DatabaseMaintenance maintenance(m_db);
    Failure failure;
    // The file is checked whole before anything is given up for it: a
    // refused file leaves every window, line and row as it was.
    std::unique_ptr<DatabaseMaintenance::Source> source;
    {
        const BusyCursor busy;
        source = maintenance.openBackup(file, &failure);
    }
    if (!source) {
        d.info(this, failure.message);
        return;
    }
    // No window may keep a document of the data being replaced. Unsaved
    // lines are given up only when the operator agrees; a document window
    // that stays open stops the restore.
    if (m_host && !m_host->letGoOfDocuments(this))
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DatabaseMaintenance::Restored outcome = DatabaseMaintenance::Restored::No;
    {
        const BusyCursor busy;
        outcome = maintenance.restore(*source, &failure);
    }
    if (outcome == DatabaseMaintenance::Restored::No) {
        d.info(this, failure.message);
        return;
    }
    // The shop holds the backup, even when reading it failed after: every
    // table may differ, and the lists read again.
    WindowHost::notify(m_host, ShopSchema::tables());
    emit restored();
    d.info(this, outcome == DatabaseMaintenance::Restored::Yes ? QStringLiteral("数据库恢复成功！") : failure.message);
    accept();
}
