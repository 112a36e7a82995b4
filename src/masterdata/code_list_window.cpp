/*
 * Shows one code list in a fixed-size modal window. It orders the buttons by config and builds
 * grid columns, with the kind first when there is one. It adds a 修改/删除 context menu when the list
 * allows renaming, then loads the rows. 选择 or a double-click stores the current name and accepts.
 * 新增 and 修改 open a CodeEntryDialog over this window, and its saved signal shows the row. 删除 asks,
 * removes the row in a transaction and reads the list again. The member store, built from the same
 * database and config, is shared with every entry dialog.
 */
#include "masterdata/code_list_window.h"

#include "common/colors.h"
#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/grid_double_click.h"
#include "common/lists/list_grid.h"
#include "masterdata/code_entry_dialog.h"
#include "masterdata/code_list_editing.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

CodeListWindow::CodeListWindow(const CodeListConfig &config, const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent), m_config(config), m_store(db, config), m_db(db)
{
    setObjectName(config.listName);
    setWindowTitle(config.listCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(292, 453);
    setAutoFillBackground(true);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, Colors::cream());
    setPalette(cream);

    // Each button gets a Latin object name and is wired to a member slot of this window.
    auto makeButton = [this](const char *name, const QString &text, void (CodeListWindow::*slot)()) {
        QPushButton *b = DialogButtons::button(this, QString::fromLatin1(name), text);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton *xuan = makeButton("xuan", QStringLiteral("选择"), &CodeListWindow::choose);
    QPushButton *xin = makeButton("xin", QStringLiteral("新增"), &CodeListWindow::add);
    QPushButton *chu = makeButton("chu", QStringLiteral("删除"), &CodeListWindow::remove);
    QPushButton *guan = makeButton("guan", QStringLiteral("关闭"), &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    // For example, items and reasons (chooseButtonFirst) get 选择 新增 删除 关闭; categories and units get
    // 新增 删除 关闭 选择.
    const QList<QPushButton *> order = config.chooseButtonFirst ? QList<QPushButton *>{xuan, xin, chu, guan}
                                                                : QList<QPushButton *>{xin, chu, guan, xuan};
    for (QPushButton *b : order)
        buttons->addWidget(b);

    QList<ListColumn> columns;
    if (config.hasKind())
        columns << ListColumn::text(config.kindColumn, config.kindTitle, config.kindWidth, Qt::AlignCenter);
    columns << ListColumn::text(config.nameColumn, config.nameTitle, config.nameWidth, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid = new ListGrid(columns, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(config.listCaption);
    m_grid->verticalHeader()->hide();
    m_grid->setTitleSort(config.titleSort);
    GridDoubleClick::connect(m_grid, [this] { choose(); });

    // Without canModify no 修改 action is created, so this window offers no way to rename.
    if (config.canModify) {
        auto *modifyAction = new QAction(QStringLiteral("修改"), m_grid);
        modifyAction->setObjectName(QStringLiteral("N1"));
        connect(modifyAction, &QAction::triggered, this, &CodeListWindow::modify);
        auto *deleteAction = new QAction(QStringLiteral("删除"), m_grid);
        deleteAction->setObjectName(QStringLiteral("N2"));
        connect(deleteAction, &QAction::triggered, this, &CodeListWindow::remove);
        m_grid->addActions({modifyAction, deleteAction});
        m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);

    new DialogKeys(this, xuan, guan, m_grid);
    Failure failure;
    // A failed load is reported, but construction goes on and the window still opens.
    if (!m_grid->load(db, ListStatement::table(config.table), &failure))
        Dialogs::instance().failure(this, failure);
    m_grid->setFocus();
}

void CodeListWindow::showSaved(qint64 id, bool added)
{
    // The saved row shows at once: an added one after the rows read, a
    // renamed one where it stands; the list is not read again.
    Failure failure;
    // appendRow places an added row after the rows already read, and refreshRow rereads a renamed
    // one in place. When either fails, the whole list is read again with that row selected.
    const bool shown = added ? m_grid->appendRow(id, &failure) : m_grid->rows()->refreshRow(id, &failure);
    if (!shown)
        reload(id);
}

void CodeListWindow::reload(qint64 currentId, ListGrid::IfGone ifGone)
{
    Failure failure;
    // On a failed read the message is shown and no row is selected.
    if (!m_grid->reload(&failure, ifGone)) {
        Dialogs::instance().failure(this, failure);
        return;
    }
    // 0 means no row is asked for, as remove() passes.
    if (currentId)
        m_grid->selectId(currentId);
}

QString CodeListWindow::currentName() const
{
    // Gives an empty string when no row is current.
    const std::optional<QSqlRecord> row = m_grid->currentRecord();
    return row ? row->value(m_config.nameColumn).toString() : QString();
}

void CodeListWindow::choose()
{
    // Double-click comes here too, so it also needs a current row.
    if (!m_grid->currentRecord()) {
        Dialogs::instance().warning(this, m_config.noneToChoose);
        return;
    }
    // m_chosen is set before accept(), so CodeLists::choose can read it once the modal loop
    // returns.
    m_chosen = currentName();
    accept();
}

void CodeListWindow::add()
{
    openEntryDialog(new CodeEntryDialog(m_config, m_store, CodeEntryDialog::Mode::Add, this));
}

void CodeListWindow::modify()
{
    if (!m_grid->currentRecord()) {
        Dialogs::instance().warning(this, m_config.noneToModify);
        return;
    }
    // The record check above means a current row exists here.
    openEntryDialog(new CodeEntryDialog(m_config, m_store, CodeEntryDialog::Mode::Modify, this,
                                        m_grid->currentId().value_or(0), currentName()));
}

void CodeListWindow::openEntryDialog(CodeEntryDialog *entry)
{
    // The dialog is created with new and this window as parent; closing it deletes it.
    entry->setAttribute(Qt::WA_DeleteOnClose);
    // The mode is copied into the lambda, so showSaved gets it without asking the dialog again.
    const bool adding = entry->mode() == CodeEntryDialog::Mode::Add;
    connect(entry, &CodeEntryDialog::saved, this, [this, adding](qint64 id) { showSaved(id, adding); });
    // Back in the grid, so Enter chooses the row rather than pressing 新增 again.
    connect(entry, &QDialog::finished, m_grid, [this] { m_grid->setFocus(); });
    // open() shows the dialog window-modal and returns at once, so the saved signal arrives later
    // while this window waits.
    entry->open();
}

void CodeListWindow::remove()
{
    Dialogs &dialogs = Dialogs::instance();
    // Empty when no row is current.
    const std::optional<qint64> id = m_grid->currentId();
    if (!id) {
        dialogs.warning(this, m_config.noneToDelete);
        return;
    }
    // Cancel leaves the row and the grid untouched.
    if (!dialogs.askOkCancel(this, m_config.askDelete))
        return;
    Failure failure;
    // A temporary CodeListEditing over the member store runs the delete.
    if (!CodeListEditing(m_store).remove(*id, &failure)) {
        dialogs.failure(this, failure);
        return;
    }
    // The row that took its place becomes current.
    reload(0, ListGrid::IfGone::RowInItsPlace);
    // Focus returns to the grid after the reload.
    m_grid->setFocus();
}
