#include "masterdata/code_list_window.h"

#include "common/colors.h"
#include "common/dialog_keys.h"
#include "common/dialogs.h"
#include "common/title_sort.h"
#include "masterdata/code_entry_dialog.h"
#include "masterdata/code_list_editing.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// White cells on the grid's grey, and the kind column centred.
class CodeListModel : public QSqlQueryModel {
public:
    CodeListModel(int centredColumn, QObject *parent) : QSqlQueryModel(parent), m_centred(centredColumn) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole)
            return QColor(Qt::white);
        if (role == Qt::TextAlignmentRole && index.column() == m_centred)
            return int(Qt::AlignCenter);
        return QSqlQueryModel::data(index, role);
    }

private:
    int m_centred;
};

} // namespace

CodeListWindow::CodeListWindow(const CodeListConfig &config, const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent), m_config(config), m_store(db, config), m_db(db),
      m_nameColumn(config.hasKind() ? 2 : 1)
{
    setObjectName(config.listName);
    setWindowTitle(config.listCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(292, 453);
    setAutoFillBackground(true);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, Colors::cream());
    setPalette(cream);

    auto makeButton = [this](const char *name, const QString &text, void (CodeListWindow::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton *xuan = makeButton("xuan", QStringLiteral("选择"), &CodeListWindow::choose);
    QPushButton *xin = makeButton("xin", QStringLiteral("新增"), &CodeListWindow::add);
    QPushButton *chu = makeButton("chu", QStringLiteral("删除"), &CodeListWindow::remove);
    QPushButton *guan = makeButton("guan", QStringLiteral("关闭"), &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    const QList<QPushButton *> order = config.chooseButtonFirst ? QList<QPushButton *>{xuan, xin, chu, guan}
                                                                : QList<QPushButton *>{xin, chu, guan, xuan};
    for (QPushButton *b : order)
        buttons->addWidget(b);

    m_model = new CodeListModel(config.hasKind() ? 1 : -1, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(config.listCaption);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setHighlightSections(false);
    QPalette grey = m_grid->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    m_grid->setPalette(grey);
    if (config.titleSort)
        new TitleSort(m_grid, m_model);
    else
        m_grid->setModel(m_model);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &CodeListWindow::choose);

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
    reload(0);
    m_grid->setColumnHidden(0, true);
    if (config.hasKind())
        m_grid->setColumnWidth(1, config.kindWidth);
    m_grid->setColumnWidth(m_nameColumn, config.nameWidth);
    m_grid->setFocus();
}

void CodeListWindow::reload(qint64 currentId)
{
    const int oldRow = m_grid->currentIndex().row();
    m_model->setQuery(m_store.listStatement(), m_db);
    if (m_model->lastError().isValid()) {
        Dialogs::instance().failure(this, Failure::fromDriver(m_model->lastError().text()));
        return;
    }
    m_model->setHeaderData(m_nameColumn, Qt::Horizontal, m_config.nameTitle);
    if (m_config.hasKind())
        m_model->setHeaderData(1, Qt::Horizontal, m_config.kindTitle);
    // Short lists: fetch them whole so a title sort sees every row.
    while (m_model->canFetchMore())
        m_model->fetchMore();
    if (auto *sort = qobject_cast<TitleSort *>(m_grid->model()); sort && sort->sortedColumn() >= 0)
        sort->sort(sort->sortedColumn(), sort->sortedOrder());

    QAbstractItemModel *shown = m_grid->model();
    const int rows = shown->rowCount();
    if (rows == 0)
        return;
    int row = qBound(0, oldRow, rows - 1);
    for (int r = 0; currentId && r < rows; ++r) {
        if (shown->index(r, 0).data().toLongLong() == currentId) {
            row = r;
            break;
        }
    }
    m_grid->setCurrentIndex(shown->index(row, m_nameColumn));
}

int CodeListWindow::rowCount() const
{
    return m_grid->model()->rowCount();
}

qint64 CodeListWindow::currentId() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.siblingAtColumn(0).data().toLongLong() : 0;
}

QString CodeListWindow::currentName() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.siblingAtColumn(m_nameColumn).data().toString() : QString();
}

void CodeListWindow::choose()
{
    if (rowCount() == 0 || !m_grid->currentIndex().isValid()) {
        Dialogs::instance().warning(this, m_config.noneToChoose);
        return;
    }
    m_chosen = currentName();
    accept();
}

void CodeListWindow::add()
{
    openEntryDialog(new CodeEntryDialog(m_config, m_store, CodeEntryDialog::Mode::Add, this));
}

void CodeListWindow::modify()
{
    if (rowCount() == 0 || !m_grid->currentIndex().isValid()) {
        Dialogs::instance().warning(this, m_config.noneToModify);
        return;
    }
    openEntryDialog(new CodeEntryDialog(m_config, m_store, CodeEntryDialog::Mode::Modify, this,
                                        currentId(), currentName()));
}

void CodeListWindow::openEntryDialog(CodeEntryDialog *entry)
{
    entry->setAttribute(Qt::WA_DeleteOnClose);
    connect(entry, &CodeEntryDialog::saved, this, &CodeListWindow::reload);
    // Back in the grid, so Enter chooses the row rather than pressing 新增 again.
    connect(entry, &QDialog::finished, m_grid, [this] { m_grid->setFocus(); });
    entry->open();
}

void CodeListWindow::remove()
{
    Dialogs &dialogs = Dialogs::instance();
    if (rowCount() == 0 || !m_grid->currentIndex().isValid()) {
        dialogs.warning(this, m_config.noneToDelete);
        return;
    }
    if (!dialogs.askOkCancel(this, m_config.askDelete))
        return;
    Failure failure;
    if (!CodeListEditing(m_store).remove(currentId(), &failure)) {
        dialogs.failure(this, failure);
        return;
    }
    reload(0);
    m_grid->setFocus();
}
