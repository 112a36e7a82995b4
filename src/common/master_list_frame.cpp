/*
 * Builds a master-data list window from a MasterListConfig and carries out its toolbar commands.
 * The constructor lays out a count label and buttons above a grid that shows the RowsModel through
 * a TitleSort, wires each button by object name, and opens the list straight away with an empty
 * filter. Each slot maps the grid's index through the TitleSort to a model row before it takes an
 * id. Record forms report saves through showSaved, which reads the row back and puts it into the
 * model without running the query again. Deletes run in a database transaction and then drop the
 * row from the model.
 */
#include "master_list_frame.h"

#include "database.h"
#include "dialogs.h"
#include "excel_export.h"
#include "mdi_placement.h"
#include "print_service.h"
#include "query_dialog.h"
#include "record_dialog.h"
#include "record_writer.h"
#include "rows_model.h"
#include "shop_record.h"
#include "title_sort.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The warning requireOpen shows for any command that needs rows while the list is closed.
const QString ClosedMessage = QStringLiteral("数据表未打开，请先查询！");

// One toolbar entry: `name` becomes the button's object name and is matched against the config's
// buttonOrder.
struct Command {
    const char *name;
    const char *caption;
    QStyle::StandardPixmap icon;
};

// Only a lookup table. Buttons are made in buttonOrder's sequence, and a name in buttonOrder that
// is not found here gets no button.
const Command commands[] = {
    {"SB33", "导入", QStyle::SP_DialogOpenButton},
    {"SB44", "新增", QStyle::SP_FileIcon},
    {"SB55", "修改", QStyle::SP_FileDialogDetailedView},
    {"SB66", "删除", QStyle::SP_TrashIcon},
    {"SB77", "查询", QStyle::SP_FileDialogContentsView},
    {"SB88", "打印", QStyle::SP_DialogSaveButton},
    {"SB99", "导出", QStyle::SP_ArrowRight},
    {"SB100", "关闭", QStyle::SP_DialogCloseButton},
};

} // namespace

// Ends by running the statement with an empty filter, so the list is filled, or closed with an
// error shown, before the constructor returns.
MasterListFrame::MasterListFrame(const MasterListConfig &config, QSqlDatabase db, QWidget *parent)
    : QWidget(parent), m_config(config), m_db(db)
{
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
    setPalette(pal);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setFixedHeight(60);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(8, 2, 8, 2);
    m_count = new QLabel(top);
    m_count->setObjectName(QStringLiteral("HJ"));
    topLayout->addWidget(m_count, 0, Qt::AlignLeft | Qt::AlignBottom);
    topLayout->addStretch();
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(0);
    topLayout->addLayout(m_buttons);

    m_model = new RowsModel(config.columns, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(config.caption);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(true);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->verticalHeader()->setFixedWidth(14);
    QPalette gridPal = m_grid->palette();
    gridPal.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    gridPal.setColor(QPalette::AlternateBase, Qt::white);
    m_grid->setPalette(gridPal);
    m_grid->setStyleSheet(QStringLiteral("QTableView::item { background: white; color: black; }"
                                         "QTableView::item:selected { background: #0a246a; color: white; }"));
    // From here on, grid indexes are TitleSort rows. Each use of the model maps them with
    // mapToSource or mapFromSource.
    m_sort = new TitleSort(m_grid, m_model);
    m_sort->setSortRole(RowsModel::SortRole);
    // Lets eventFilter turn Enter into Tab before the grid sees it.
    m_grid->installEventFilter(this);

    for (const QString &name : config.buttonOrder) {
        for (const Command &c : commands) {
            if (name != QLatin1String(c.name))
                continue;
            QToolButton *b = makeButton(name, QString::fromUtf8(c.caption));
            b->setIcon(style()->standardIcon(c.icon));
            m_buttons->addWidget(b);
        }
    }
    // Connected by object name after every button exists, so their order in the toolbar does not
    // matter here.
    connect(button(QStringLiteral("SB33")), &QToolButton::clicked, this, &MasterListFrame::importRecords);
    connect(button(QStringLiteral("SB44")), &QToolButton::clicked, this, &MasterListFrame::addRecord);
    connect(button(QStringLiteral("SB55")), &QToolButton::clicked, this, &MasterListFrame::modifyRecord);
    connect(button(QStringLiteral("SB66")), &QToolButton::clicked, this, &MasterListFrame::deleteRecord);
    connect(button(QStringLiteral("SB77")), &QToolButton::clicked, this, &MasterListFrame::openQuery);
    connect(button(QStringLiteral("SB88")), &QToolButton::clicked, this, &MasterListFrame::print);
    connect(button(QStringLiteral("SB99")), &QToolButton::clicked, this, &MasterListFrame::exportGrid);
    connect(button(QStringLiteral("SB100")), &QToolButton::clicked, this, &MasterListFrame::closeList);

    m_popup = new QMenu(this);
    QAction *del = m_popup->addAction(QStringLiteral("删除"));
    del->setObjectName(config.deleteItemName);
    connect(del, &QAction::triggered, this, &MasterListFrame::deleteRecord);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's position is in viewport coordinates, so it is mapped from the viewport and not
    // from the grid.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_grid->viewport()->mapToGlobal(pos)); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &MasterListFrame::modifyRecord);

    // A horizontal layout so that setSideWidget can put a widget at index 0, to the left of the
    // grid.
    m_body = new QHBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->addWidget(m_grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addLayout(m_body, 1);

    runFilter(ListFilter());
    setFocusProxy(m_grid);
}

// NoFocus keeps the keyboard on the grid when a button is clicked, so Enter, Tab and Esc keep
// working there.
QToolButton *MasterListFrame::makeButton(const QString &objectName, const QString &caption)
{
    auto *b = new QToolButton(this);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setAccessibleName(caption);
    b->setAutoRaise(true);
    b->setFixedSize(50, 55);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton *MasterListFrame::button(const QString &objectName) const
{
    return findChild<QToolButton *>(objectName);
}

QToolButton *MasterListFrame::addToolButton(const QString &objectName, const QString &caption, int position)
{
    QToolButton *b = makeButton(objectName, caption);
    // `position` counts within the button row. An index past the end appends the button.
    m_buttons->insertWidget(position, b);
    return b;
}

void MasterListFrame::setSideWidget(QWidget *widget)
{
    m_body->insertWidget(0, widget);
}

bool MasterListFrame::runFilter(const ListFilter &filter)
{
    // A filter run starts from the statement's own order, because keepSort is false.
    return load(filter, false);
}

bool MasterListFrame::reload()
{
    // The id and column are taken before load replaces the rows. The row is then found again by
    // id, not by position, because the title sort stays. rowOfId is called without reading on, so
    // a row on an unread page is not selected again.
    const qint64 current = currentId();
    const int column = std::max(0, m_grid->currentIndex().column());
    const bool ok = load(m_filter, true);
    const int row = m_model->rowOfId(current);
    if (ok && row >= 0)
        m_grid->setCurrentIndex(m_sort->mapFromSource(m_model->index(row, column)));
    return ok;
}

bool MasterListFrame::load(const ListFilter &filter, bool keepSort)
{
    // The filter's values are passed separately from the SQL, and orderBy gives the order the rows
    // are shown in until a title is clicked.
    const QString sql = QStringLiteral("SELECT * FROM ") + m_config.table + filter.whereClause()
        + QStringLiteral(" ORDER BY ") + m_config.orderBy;
    QString error;
    // A new statement shows its own order; the bold title stays.
    if (!keepSort)
        m_sort->dropSort();
    const bool ok = m_model->load(m_db, sql, filter.values, &error);
    if (ok) {
        // Only a successful filter is kept, so reload repeats the last statement that worked.
        m_filter = filter;
        // A list reopened after a failed statement gets its widths back.
        for (int i = 0; i < m_config.columns.size(); ++i)
            m_grid->setColumnWidth(i, m_config.columns[i].width);
    } else {
        Dialogs::instance().error(this, error);
    }
    // Runs on failure as well, so a closed list shows its count as it now stands.
    updateCount();
    return ok;
}

bool MasterListFrame::isOpen() const
{
    return m_model->isOpen();
}

int MasterListFrame::rowCount() const
{
    return m_model->rowCount();
}

void MasterListFrame::updateCount()
{
    m_count->setText(QStringLiteral("记录数：") + QString::number(m_model->rowCount()));
}

qint64 MasterListFrame::currentId() const
{
    // With no current cell, the first row shown stands in. With no rows at all, the result is 0.
    QModelIndex index = m_grid->currentIndex();
    if (!index.isValid() && m_sort->rowCount() > 0)
        index = m_sort->index(0, 0);
    if (!index.isValid())
        return 0;
    return m_model->idAt(m_sort->mapToSource(index).row());
}

bool MasterListFrame::requireOpen()
{
    if (isOpen())
        return true;
    Dialogs::instance().warning(this, ClosedMessage);
    return false;
}

void MasterListFrame::importRecords()
{
    if (!requireOpen())
        return;
    // A list that set no import handler does nothing here beyond the open check.
    if (m_import)
        m_import();
}

void MasterListFrame::showSaved(qint64 id, bool added)
{
    // The saved row is read back by id. If that read is empty (for example, the row is already
    // gone), the grid is left as it is.
    const QSqlRecord record = RecordWriter(m_db, m_config.record).read(id);
    if (record.isEmpty())
        return;
    // A new record goes at the end only while rows are shown. Otherwise it is passed to
    // replaceRecord, like a modified one.
    if (added && isOpen()) {
        m_model->appendRecord(record);
        updateCount();
    } else {
        m_model->replaceRecord(record);
    }
}

QDialog *MasterListFrame::recordForm(qint64 id)
{
    auto *dialog = new RecordDialog(m_config.record, m_db, this);
    // The form frees itself on close. A failed startModify means the record could not be opened,
    // so the form is deleted here and nullptr tells the caller.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &RecordDialog::recordSaved, this, &MasterListFrame::showSaved);
    if (id != 0 && !dialog->startModify(id)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

qint64 MasterListFrame::requireCurrent(const QString &noRowMessage)
{
    if (!requireOpen())
        return 0;
    // An empty list gives 0 without asking currentId, so both the closed and empty cases end in a
    // message.
    const qint64 id = m_model->rowCount() == 0 ? 0 : currentId();
    if (id == 0)
        Dialogs::instance().warning(this, noRowMessage);
    return id;
}

void MasterListFrame::addRecord()
{
    if (QDialog *dialog = recordForm(0))
        dialog->open();
}

void MasterListFrame::modifyRecord()
{
    const qint64 id = requireCurrent(m_config.noModifyMessage);
    if (id == 0)
        return;
    QDialog *dialog = recordForm(id);
    if (!dialog) {
        // Deleted elsewhere meanwhile.
        m_model->removeId(id);
        updateCount();
        Dialogs::instance().warning(this, m_config.noModifyMessage);
        return;
    }
    dialog->open();
}

void MasterListFrame::deleteRecord()
{
    const qint64 id = requireCurrent(m_config.noDeleteMessage);
    if (id == 0)
        return;
    if (!Dialogs::instance().askOkCancel(this, m_config.confirmDeleteMessage))
        return;
    // The current row is taken before the delete so that the next row can be chosen from the same
    // position.
    const int row = m_grid->currentIndex().row();
    QString error;
    // The list changes only when the transaction succeeds. On failure, the error is shown and the
    // row stays.
    if (!Database::transaction(m_db, [&] { RecordWriter::remove(m_db, m_config.table, id); }, &error)) {
        Dialogs::instance().error(this, error);
        return;
    }
    m_model->removeId(id);
    updateCount();
    // The next row becomes current, as after a delete in any grid.
    const int next = std::min(row, m_sort->rowCount() - 1);
    if (next >= 0)
        m_grid->setCurrentIndex(m_sort->index(next, std::max(0, m_grid->currentIndex().column())));
}

void MasterListFrame::openQuery()
{
    // Each filter the dialog applies goes through runFilter, and its result goes back to the
    // dialog.
    auto *dialog = new QueryDialog(m_config.query, [this](const ListFilter &f) { return runFilter(f); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

Report MasterListFrame::buildReport() const
{
    QString header;
    try {
        // A DbError while reading the shop record leaves the header empty, and the title still
        // prints.
        header = ShopRecord::load(m_db).mcdy;
    } catch (const DbError &) {
        // A shop without its record still prints its list.
    }
    QList<QVariantMap> rows;
    // Rows are read in the grid's sorted order and mapped to model rows for their values.
    for (int r = 0; r < m_sort->rowCount(); ++r) {
        const int source = m_sort->mapToSource(m_sort->index(r, 0)).row();
        QVariantMap row;
        for (const Reports::TableColumn &c : m_config.printColumns) {
            // When several columns share a field, the last one wins. A print field with no grid
            // column is read raw from the record as a string; otherwise it gets the grid's cell
            // text.
            int column = -1;
            for (int i = 0; i < m_config.columns.size(); ++i)
                if (m_config.columns[i].field == c.field)
                    column = i;
            row.insert(c.field, column >= 0 ? m_model->textAt(source, column)
                                            : m_model->recordAt(source).value(c.field).toString());
        }
        rows << row;
    }
    return Reports::table(header + m_config.printTitle, m_config.printColumns, rows);
}

void MasterListFrame::print()
{
    if (!requireOpen())
        return;
    PrintService::preview(this, buildReport());
}

void MasterListFrame::exportGrid()
{
    if (!requireOpen())
        return;
    ExcelExport::exportGrid(this, m_grid);
}

void MasterListFrame::closeList()
{
    // Inside an MDI area the sub-window is closed, so the frame goes with it. Outside one, the
    // frame closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

QSize MasterListFrame::sizeHint() const
{
    return QSize(792, 473);
}

void MasterListFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centred on the first show only, so later shows keep the place the user gave it.
    if (m_placed)
        return;
    m_placed = true;
    MdiPlacement::centre(this);
}

void MasterListFrame::keyPressEvent(QKeyEvent *event)
{
    // Esc anywhere in the list closes it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        button(QStringLiteral("SB100"))->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MasterListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter moves to the next cell like Tab. Returning true keeps the grid from seeing Enter
        // at all; a double click, not Enter, opens the modify form.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on as Tab does.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(m_grid, &tab);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
