/*
 * Builds the fixed-size import dialog for one target table and runs the import from it. Step one
 * shows the target's template path, read-only, with a button that opens the template through the
 * desktop. Step two takes a source path, typed or picked from the template folder. The import
 * button runs MasterDataImport on that path while a progress indicator is shown. A refusal or
 * failure is shown and the dialog stays open; on success the window host is notified, `imported`
 * is emitted and the dialog is accepted. openFor builds the dialog for a list's table and makes
 * that list filter again after an import.
 */
#include "import_dialog.h"

#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/field_label.h"
#include "common/lists/list_window.h"
#include "common/widgets/record_panel.h"
#include "common/widgets/window_host.h"
#include "common/widgets/work_progress.h"
#include "master_data_import.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

namespace {

// Put in front of the refusal or failure text, on its own line, whenever an import does not
// complete.
const QString Failed = QStringLiteral("批量导入失败!");

// The buttons show only an icon, so the tooltip and accessible name carry the hint; NoFocus keeps
// Tab moving between the edits and the dialog buttons.
QToolButton *fileButton(QWidget *parent, const char *name, const QString &hint, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

ImportDialog::ImportDialog(QSqlDatabase db, const ImportTarget &target, WindowHost *host, QWidget *parent)
    : QDialog(parent), m_db(db), m_target(target), m_host(host)
{
    setObjectName(QStringLiteral("Fdr1"));
    setWindowTitle(target.caption);
    QFrame *panel = RecordPanel::make(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(20, 14, 20, 14);
    grid->setVerticalSpacing(6);

    // Each step uses three grid rows: a label spanning both columns, then the edit with its
    // button, then an 8-pixel spacer. Step one therefore takes rows 0–2, and step two starts at
    // row 3.
    const auto step = [&](int row, const QString &text, QLineEdit *edit, QToolButton *button) {
        grid->addWidget(FieldLabel::make(text, edit, panel, Qt::AlignLeft | Qt::AlignVCenter), row, 0, 1, 2);
        grid->addWidget(edit, row + 1, 0);
        grid->addWidget(button, row + 1, 1);
        grid->setRowMinimumHeight(row + 2, 8);
    };
    // The tooltip repeats the path, so a path longer than the field can still be read in full.
    m_template = new QLineEdit(QDir::toNativeSeparators(target.templatePath()), panel);
    m_template->setObjectName(QStringLiteral("Edit1"));
    m_template->setReadOnly(true);
    m_template->setToolTip(m_template->text());
    QToolButton *open = fileButton(panel, "SpeedButton1", QStringLiteral("打开模版"), QStyle::SP_FileDialogContentsView);
    step(0, QStringLiteral("步骤一：参考此文件模版制作导入源文件"), m_template, open);
    m_source = new QLineEdit(panel);
    m_source->setObjectName(QStringLiteral("Edit2"));
    QToolButton *choose = fileButton(panel, "SpeedButton2", QStringLiteral("选择文件"), QStyle::SP_DirOpenIcon);
    step(3, QStringLiteral("步骤二：选择正确的源文件进行导入操作"), m_source, choose);
    connect(open, &QToolButton::clicked, this, &ImportDialog::openTemplate);
    connect(choose, &QToolButton::clicked, this, &ImportDialog::chooseSource);

    const DialogButtons buttons(this, QStringLiteral("导入"));
    DialogButtons::recaption(buttons.close, QStringLiteral("取消"));
    buttons.main->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    buttons.close->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(buttons.main, &QPushButton::clicked, this, &ImportDialog::importSource);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 12);
    layout->setSpacing(10);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons.row);

    // Enter in the source field imports a chosen file, or asks for one first.
    auto *keys = new DialogKeys(this, choose, buttons.close, m_source);
    // A blank or whitespace-only source makes the choose button the main one; any other text makes
    // it the import button. The cast is needed because the two branches are a QToolButton and a
    // QPushButton, which only share QAbstractButton.
    connect(m_source, &QLineEdit::textChanged, keys, [keys, choose, main = buttons.main](const QString &text) {
        keys->setMainButton(text.trimmed().isEmpty() ? static_cast<QAbstractButton *>(choose) : main);
    });
    setFixedSize(520, 240);
}

// Runs on every show, so a reopened dialog starts with an empty source. Clearing a field that held
// text also fires textChanged, which hands the main button back to choose.
void ImportDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_source->clear();
    m_source->setFocus();
}

void ImportDialog::openTemplate()
{
    const QString path = m_target.templatePath();
    Dialogs &d = Dialogs::instance();
    // The file is checked first, so a missing template and a desktop with no program for .xls give
    // different warnings.
    if (!QFileInfo(path).isFile())
        d.warning(this, QStringLiteral("找不到模版文件，请重新复制本软件！"));
    else if (!d.openUrl(QUrl::fromLocalFile(path)))
        d.warning(this, QStringLiteral("电脑没有安装可以打开Excel文件的软件，不可打开模版！"));
}

void ImportDialog::chooseSource()
{
    // Cancelling returns an empty path, which leaves the text already in the field alone.
    const QString path = Dialogs::instance().openFileName(this, QStringLiteral("选择正确的源文件"),
                                                          ImportTarget::templateFolder(),
                                                          QStringLiteral("Excel文件(*.xls)"));
    if (!path.isEmpty())
        m_source->setText(QDir::toNativeSeparators(path));
    m_source->setFocus();
}

void ImportDialog::importSource()
{
    Dialogs &d = Dialogs::instance();
    const QString path = m_source->text().trimmed();
    // An empty source only informs the user; no importer is built and no progress is shown.
    if (path.isEmpty()) {
        d.info(this, QStringLiteral("导入源文件不可为空！"));
        m_source->setFocus();
        return;
    }
    // Held in an optional so that reset() can end the progress indicator before any message box
    // appears.
    std::optional<WorkProgress> progress(std::in_place, this, QStringLiteral("正在导入数据，请稍候……"));
    // The path goes back to '/' separators. No counts are asked for. Each callback sets the total
    // again and then advances to the rows done.
    const MasterDataImport::Result r = MasterDataImport(m_db, m_target).run(
        QDir::fromNativeSeparators(path), nullptr, [&progress](int done, int total) {
            progress->setTotal(total);
            progress->advance(done);
        });
    progress.reset();
    if (!r.done()) {
        // A refusal explains the workbook's own problem and is shown in preference to the failure
        // message.
        d.warning(this, Failed + QLatin1Char('\n') + (r.refusal ? *r.refusal : r.failure.message));
        m_source->setFocus();
        return;
    }
    // The list it was opened from lists every row again itself (imported).
    WindowHost::notify(m_host, {m_target.table}, parentWidget());
    emit imported(m_target.table);
    d.info(this, QStringLiteral("批量导入成功!"));
    // openFor sets WA_DeleteOnClose, so accepting also deletes a dialog opened that way.
    accept();
}

void ImportDialog::openFor(ListWindow &list, const QString &table)
{
    // A table with no import target opens nothing.
    const std::optional<ImportTarget> target = ImportTarget::forTable(table);
    if (!target)
        return;
    auto *dialog = new ImportDialog(list.database(), *target, list.context().host, &list);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The list is the dialog's parent and the connection's context, so the lambda's reference to
    // it cannot outlive it; an empty filter makes the list show every row again.
    connect(dialog, &ImportDialog::imported, &list, [&list] { list.runFilter(ListFilter()); });
    // open() shows the dialog window-modal and returns at once, so the result arrives through the
    // signal rather than a return value.
    dialog->open();
}
