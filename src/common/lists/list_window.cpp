/*
 * A list window built from a ListSpec: a top panel with legend, record count, optional condition
 * inputs and toolbar buttons, then the grid of rows and a totals bar. build lays it out once.
 * After that the rows come from run for a new statement, from readAgain/reload for the same
 * statement again, or from row-level updates after the window's own writes, and each of these
 * marks the totals due. Writes made here are announced to the WindowHost. Another window's writes
 * to the tables shown cause a deferred reload, or, while this window is behind, a reload when it
 * comes to the front. Enter moves through condition inputs, buttons and grid cells, and Esc
 * reaches the close action.
 */
#include "list_window.h"

#include "common/colors.h"
#include "common/database/database.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/field_label.h"
#include "common/widgets/grid_double_click.h"
#include "list_grid.h"
#include "list_printout.h"
#include "list_row_reader.h"
#include "list_sheet.h"
#include "list_totals.h"
#include "list_totals_bar.h"
#include "common/printing/print_service.h"
#include "rows_model.h"
#include "query_dialog.h"
#include "common/widgets/window_host.h"
#include "common/widgets/work_progress.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Only the database is set; every other member keeps its default.
AppContext contextOf(const QSqlDatabase &db)
{
    AppContext c;
    c.db = db;
    return c;
}

// The small coloured square of the legend.
QLabel *swatch(const QColor &colour, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFixedSize(14, 14);
    l->setFrameShape(QFrame::Box);
    // autoFillBackground makes the palette's Window colour paint the square.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    return l;
}

} // namespace

ListWindow::ListWindow(const ListSpec &spec, const AppContext &context, QWidget *parent)
    : QWidget(parent), m_spec(spec), m_context(context)
{
    build();
}

ListWindow::ListWindow(const ListSpec &spec, const QSqlDatabase &db, QWidget *parent)
    : QWidget(parent), m_spec(spec), m_context(contextOf(db))
{
    build();
}

void ListWindow::build()
{
    // The spec is narrowed to what this session may see before anything is built, so every later
    // use reads the narrowed spec.
    m_spec = m_spec.seenBy(m_context.session);
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Colors::cream());
    setPalette(pal);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setFixedHeight(60);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(8, 2, 8, 2);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    if (!m_spec.legend.text.isEmpty()) {
        auto *legend = new QHBoxLayout;
        legend->setSpacing(4);
        legend->addWidget(swatch(m_spec.legend.colour, top));
        auto *text = new QLabel(m_spec.legend.text, top);
        text->setObjectName(QStringLiteral("Legend"));
        legend->addWidget(text);
        legend->addStretch();
        // With a legend, the stretches around it centre the legend and push the count to the
        // bottom.
        left->addStretch();
        left->addLayout(legend);
    }
    left->addStretch();
    if (m_spec.showCount) {
        m_countLabel = new QLabel(top);
        m_countLabel->setObjectName(QStringLiteral("HJ"));
        left->addWidget(m_countLabel);
    }
    topLayout->addLayout(left);
    if (m_spec.conditionsOnWindow)
        buildConditionsOnWindow(topLayout, top);
    topLayout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    topLayout->addLayout(buttons);

    m_grid = new ListGrid(m_spec.columns, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(m_spec.caption);
    m_grid->setTabKeyNavigation(true);
    m_grid->rows()->setPageSize(m_spec.pageSize);
    // The rows model gets the same aggregates that ListTotals reads, so a grouped first page can
    // bring the totals along. All of this is set before the statement is first loaded.
    m_grid->rows()->setCarriedTotals(ListTotals::aggregates(m_spec.totals));
    m_grid->rows()->setRowColours(m_spec.rowColours);
    m_grid->rows()->setStatement(m_spec.statement);
    m_grid->rows()->withhold(m_spec.withheld);
    // The grid's key presses go to eventFilter, which turns Enter into Tab.
    m_grid->installEventFilter(this);
    connect(m_grid, &ListGrid::failed, this, &ListWindow::showFailure);

    m_popup = new QMenu(this);
    for (const ListAction &action : m_spec.actions) {
        if (action.onToolbar)
            buttons->addWidget(makeButton(action));
        if (!action.popupName.isEmpty()) {
            // The popup entry falls back to the toolbar caption when it has no caption of its own.
            QAction *item = m_popup->addAction(action.popupCaption.isEmpty() ? action.caption : action.popupCaption);
            item->setObjectName(action.popupName);
            // The action is captured by value, so each lambda keeps its own copy.
            connect(item, &QAction::triggered, this, [this, action] { trigger(action); });
        }
        if (action.onDoubleClick)
            GridDoubleClick::connect(m_grid, [this, action] { trigger(action); });
    }
    // The context menu is wired only when at least one action has a popup entry.
    if (!m_popup->isEmpty()) {
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_grid, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &pos) { m_popup->popup(m_grid->viewport()->mapToGlobal(pos)); });
    }

    m_body = new QHBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(2);
    if (m_spec.side) {
        // The side factory gets this window mid-build: the grid exists, but the totals, the host
        // connections and the first rows do not yet.
        m_side = m_spec.side(*this);
        if (m_side)
            m_body->addWidget(m_side);
    }
    m_body->addWidget(m_grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addLayout(m_body, 1);
    // A bar is made for totals, or for a note alone. Otherwise m_totalsBar stays null, which
    // ListTotals accepts.
    if (!m_spec.totals.isEmpty() || !m_spec.totalsNote.isEmpty()) {
        QStringList fields;
        for (const ListTotal &t : m_spec.totals)
            fields << t.field;
        m_totalsBar = new ListTotalsBar(m_grid, fields, m_spec.totalsNote, this);
        layout->addWidget(m_totalsBar);
    }
    // Created after the bar and the count label so it can use them, and before the first run,
    // which calls m_totals->due.
    m_totals = new ListTotals(m_spec, m_context.session, m_grid, m_countLabel, m_totalsBar, this);
    // Rows read again after another program wrote: their totals with them.
    connect(m_grid->rows(), &RowsModel::readFromStart, this, [this] {
        // A read from the start that leaves the list closed clears the totals instead of reading
        // them.
        if (isOpen())
            m_totals->due(false);
        else
            m_totals->clear();
    });

    if (m_context.host) {
        connect(m_context.host, &WindowHost::dataChanged, this, &ListWindow::tablesChanged);
        connect(m_context.host, &WindowHost::cameToFront, this, [this](QWidget *content) {
            if (content == this)
                cameToFront();
        });
    }

    // The first rows are read only once every part they touch exists.
    if (m_spec.opening.open)
        runFilter(m_spec.opening.filter);
    else
        closeRows();
    // Focus goes to the chosen condition input on the window, or else to the grid.
    QWidget *first = m_onWindow ? m_onWindow->focusInput(m_spec.conditions.focusField) : nullptr;
    setFocusProxy(first ? first : m_grid);
}

void ListWindow::buildConditionsOnWindow(QHBoxLayout *into, QWidget *panel)
{
    // The condition inputs live in the top panel, and an input without a caption of its own gets a
    // FieldLabel in front of it.
    m_onWindow.emplace(m_spec.conditions.fields, panel);
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    for (int i = 0; i < m_onWindow->fieldCount(); ++i) {
        if (!m_onWindow->captioned(i))
            line->addWidget(FieldLabel::make(m_spec.conditions.fields.at(i).label, m_onWindow->input(i), panel,
                                             Qt::AlignLeft | Qt::AlignVCenter));
        line->addWidget(m_onWindow->cell(i));
    }
    into->addLayout(line);
    m_onWindow->reset();
    // Their key presses reach eventFilter, which handles Enter for them.
    for (QWidget *w : m_onWindow->keyTargets())
        w->installEventFilter(this);
}

QToolButton *ListWindow::makeButton(const ListAction &action)
{
    auto *b = new QToolButton(this);
    b->setObjectName(action.objectName);
    b->setText(action.caption);
    b->setAccessibleName(action.caption);
    b->setAutoRaise(true);
    b->setFixedSize(50, 55);
    b->setIconSize(QSize(24, 24));
    b->setIcon(style()->standardIcon(action.icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::NoFocus);
    // Buttons normally take no focus. When Enter moves to the buttons they must accept focus, and
    // eventFilter clicks them on Enter.
    if (m_spec.enterMovesToButtons) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
    }
    // A button without a menu runs its action. One with a menu only opens the menu when pressed,
    // and each menu entry runs its own action.
    if (action.menu.empty()) {
        connect(b, &QToolButton::clicked, this, [this, action] { trigger(action); });
        return b;
    }
    // The menu drops down at the button's lower left corner.
    auto *menu = new QMenu(b);
    for (const ListAction &item : action.menu) {
        QAction *entry = menu->addAction(item.caption);
        entry->setObjectName(item.objectName);
        connect(entry, &QAction::triggered, this, [this, item] { trigger(item); });
    }
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

void ListWindow::trigger(const ListAction &action)
{
    // Built-in commands return at once and never run action.run. Only Custom falls through, and a
    // Custom action without run does nothing.
    switch (action.command) {
    case ListAction::Command::Query: openQuery(); return;
    case ListAction::Command::Print: print(); return;
    case ListAction::Command::Export: exportShown(); return;
    case ListAction::Command::Close: closeWindow(); return;
    case ListAction::Command::Custom: break;
    }
    if (action.run)
        action.run(*this);
}

QToolButton *ListWindow::button(const QString &objectName) const
{
    return findChild<QToolButton *>(objectName);
}

// The first toolbar action in spec order, or null when no action is on the toolbar.
QToolButton *ListWindow::firstButton() const
{
    for (const ListAction &a : m_spec.actions)
        if (a.onToolbar)
            return button(a.objectName);
    return nullptr;
}

bool ListWindow::run(const ListStatement &statement)
{
    // A new statement shows its own order; the bold title stays.
    m_grid->rows()->dropSort();
    // Cleared because the rows about to be read are current.
    m_stale = false;
    const BusyCursor busy;
    Failure failure;
    // A failed load shows the failure and closes the rows, which also puts the totals back to
    // their before-query text.
    if (!m_grid->load(m_context.db, statement, &failure)) {
        showFailure(failure);
        closeRows();
        return false;
    }
    // true blanks the previous statement's totals at once rather than leaving them under these
    // rows.
    m_totals->due(true);
    return true;
}

bool ListWindow::runFilter(const ListFilter &filter)
{
    // where also drops alsoIds, so rows the list added earlier are not kept under the new filter.
    return run(m_spec.statement.where(filter));
}

bool ListWindow::reload()
{
    return readAgain(ListGrid::IfGone::NoRow);
}

bool ListWindow::readAgain(ListGrid::IfGone ifGone)
{
    m_stale = false;
    // A closed list is not read again, and false says nothing was read.
    if (!isOpen())
        return false;
    const BusyCursor busy;
    Failure failure;
    if (!m_grid->reload(&failure, ifGone)) {
        showFailure(failure);
        closeRows();
        return false;
    }
    // false keeps the same statement's totals shown until the new ones are read.
    m_totals->due(false);
    return true;
}

void ListWindow::closeRows()
{
    m_grid->rows()->close();
    m_totals->clear();
}

bool ListWindow::isOpen() const
{
    return m_grid->isOpen();
}

const ListStatement &ListWindow::statement() const
{
    return m_grid->rows()->statement();
}

int ListWindow::shownCount() const
{
    return m_totals->count();
}

void ListWindow::showFailure(const Failure &failure)
{
    Dialogs::instance().failure(this, failure);
}

QString ListWindow::totalText(const QString &field) const
{
    return m_totals->text(field);
}

std::optional<QSqlRecord> ListWindow::currentRecord() const
{
    return m_grid->currentRecord();
}

qint64 ListWindow::currentId() const
{
    // 0 when there is no current row.
    return m_grid->currentId().value_or(0);
}

bool ListWindow::forEachShownRow(const std::function<void(const QSqlRecord &)> &visit, Failure *failure) const
{
    return ListRowReader(*m_grid->rows()).forEach(visit, failure);
}

QList<qint64> ListWindow::shownIds() const
{
    QList<qint64> ids;
    // Collects the id column of each row that forEachShownRow visits.
    forEachShownRow([&ids](const QSqlRecord &r) { ids << r.value(QStringLiteral("id")).toLongLong(); });
    return ids;
}

bool ListWindow::requireOpen()
{
    if (isOpen())
        return true;
    Dialogs::instance().warning(this, m_spec.closedMessage);
    return false;
}

std::optional<QSqlRecord> ListWindow::requireCurrent(const QString &noRowMessage)
{
    if (!requireOpen())
        return std::nullopt;
    // A warning appears here only when the list is open but has no current row; requireOpen has
    // already warned about a closed list.
    const std::optional<QSqlRecord> row = currentRecord();
    if (!row)
        Dialogs::instance().warning(this, noRowMessage);
    return row;
}

void ListWindow::setColumnHidden(const QString &field, bool hidden)
{
    m_grid->setFieldHidden(field, hidden);
}

void ListWindow::setColumnTitle(const QString &field, const QString &title)
{
    m_grid->rows()->setColumnTitle(m_grid->columnOf(field), title);
}

Report ListWindow::buildReport() const
{
    return buildReport(m_spec.print);
}

Report ListWindow::buildReport(const ListPrint &print) const
{
    const ListPrintout printout(m_spec.columns, m_context.session);
    return printout.build(print, *m_grid->rows(), *m_totals);
}

ExcelExport::Sheet ListWindow::buildSheet() const
{
    return ListSheet(*m_grid, m_spec.withheldPlaces).build();
}

bool ListWindow::writeWorkbook(const QString &path, const std::function<void()> &rowWritten) const
{
    return ListSheet(*m_grid, m_spec.withheldPlaces).write(path, rowWritten);
}

void ListWindow::notifyWritten(const QStringList &tables)
{
    // This window reads again itself, then names itself as the source, which tablesChanged ignores
    // for the sender.
    reload();
    WindowHost::notify(m_context.host, tables, this);
}

void ListWindow::notifyRemoved(const QStringList &tables)
{
    // After a removal the grid is read with RowInItsPlace, where notifyWritten uses NoRow.
    readAgain(ListGrid::IfGone::RowInItsPlace);
    WindowHost::notify(m_context.host, tables, this);
}

bool ListWindow::readAllRows()
{
    return m_grid->rows()->readAll();
}

void ListWindow::showWrittenInPlace(const QVariantMap &values, const QString &total, const QStringList &tables)
{
    // The values go into the rows already read, and every total label gets the one given text,
    // with no query.
    m_grid->rows()->setReadValues(values);
    if (m_totalsBar)
        for (const ListTotal &t : m_spec.totals)
            m_totalsBar->setText(t.field, total);
    // Named as the sender, it keeps what it shows; the other lists re-query.
    WindowHost::notify(m_context.host, tables, this);
}

void ListWindow::showAdded(qint64 id, const QStringList &tables)
{
    ListStatement s = statement();
    // The id joins alsoIds so the row stays shown even when the filter would leave it out, and it
    // is never added twice.
    if (!s.alsoIds.contains(id))
        s.alsoIds << id;
    m_grid->rows()->setStatement(s);
    Failure failure;
    // appendRow reads just this row. rowWritten falls back to a full reload when the row was not
    // shown and no failure was reported.
    const bool shown = m_grid->appendRow(id, &failure);
    rowWritten(shown, failure, tables);
}

void ListWindow::showChanged(qint64 id, const QStringList &tables)
{
    Failure failure;
    const bool shown = m_grid->rows()->refreshRow(id, &failure);
    rowWritten(shown, failure, tables);
}

void ListWindow::rowWritten(bool shown, const Failure &failure, const QStringList &tables)
{
    // A row shown in place marks the totals due for the same statement, so the old totals stay
    // until they are read.
    if (shown)
        m_totals->due(false);
    else if (failure.isEmpty())
        reload();   // not among the rows read, or gone meanwhile
    else
        showFailure(failure);
    WindowHost::notify(m_context.host, tables, this);
}

bool ListWindow::runConditions(const QueryValues &values)
{
    // statementFor, when the spec has one, builds the whole statement from the values. Otherwise
    // the conditions become a filter on the spec's statement.
    const ListStatement s = m_spec.statementFor ? m_spec.statementFor(values)
                                                : m_spec.statement.where(m_spec.conditions.filterFor(values));
    if (!run(s))
        return false;
    // m_lastQuery and queried change only after a successful run.
    m_lastQuery = values;
    emit queried(values);
    return true;
}

void ListWindow::openQuery()
{
    // With conditions on the window there is no dialog, and the inputs' current values run
    // directly.
    if (m_onWindow) {
        runConditions(m_onWindow->values());
        return;
    }
    // askingEmptiesList closes the rows before the dialog is shown.
    if (m_spec.askingEmptiesList)
        closeRows();
    const auto runner = [this](const QueryValues &values) { return runConditions(values); };
    auto *dialog = new QueryDialog(m_spec.conditions, runner, this);
    // The dialog deletes itself on close, and the choiceMade connection goes with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (m_spec.onChoice)
        connect(dialog, &QueryDialog::choiceMade, this, [this, dialog] { m_spec.onChoice(*this, dialog->values()); });
    dialog->open();
}

void ListWindow::print()
{
    if (!requireOpen())
        return;
    PrintService::preview(this, buildReport());
}

void ListWindow::exportShown()
{
    if (!requireOpen())
        return;
    ExcelExport::exportWith(this, [this](const QString &path) {
        // The progress counts shownCount, the statement's full row count, and steps once for each
        // written row.
        WorkProgress progress(this, QStringLiteral("正在导出数据，请稍候……"), shownCount());
        return writeWorkbook(path, [&progress] { progress.step(); });
    });
}

void ListWindow::closeWindow()
{
    WindowHost::closeWindowOf(this);
}

bool ListWindow::shows(const QStringList &tables) const
{
    return std::any_of(tables.cbegin(), tables.cend(), [this](const QString &t) { return m_spec.tables.contains(t); });
}

void ListWindow::tablesChanged(const QStringList &tables, const QWidget *source)
{
    // The window that wrote shows what it did itself; a closed list stays closed.
    if (source == this || !shows(tables) || !isOpen())
        return;
    // A window behind others only marks itself stale, and cameToFront reloads it later.
    if (m_context.host && !m_context.host->isInFront(this)) {
        m_stale = true;
        return;
    }
    // Several changes before the event loop runs again cause a single reload: the flag stays set
    // until the queued reload starts.
    if (m_rereadDue)
        return;
    m_rereadDue = true;
    QTimer::singleShot(0, this, [this] {
        m_rereadDue = false;
        reload();
    });
}

void ListWindow::cameToFront()
{
    if (m_stale)
        reload();
}

void ListWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc anywhere in the list presses 关闭.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (const ListAction &a : m_spec.actions) {
            // Clicking the Close action's button runs whatever that button is wired to. Without
            // such a button the window is closed directly.
            if (a.command == ListAction::Command::Close && button(a.objectName)) {
                button(a.objectName)->click();
                return;
            }
        }
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ListWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a condition input or a toolbar button is handled here; the grid's key presses are
    // handled below.
    if (m_onWindow && watched != m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *input = qobject_cast<QWidget *>(watched);
        if (input && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter presses a button; moves to the next condition; in the run
            // field it runs them, or moves on to the first button.
            if (auto *b = qobject_cast<QToolButton *>(input))
                b->click();
            else if (input != m_onWindow->lastInput(m_spec.conditions.runField))
                DialogKeys::focusNext(input);
            else if (m_spec.enterMovesToButtons && firstButton())
                firstButton()->setFocus(Qt::TabFocusReason);
            else
                openQuery();
            // Enter is consumed in every case, so the input never sees it.
            return true;
        }
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on as Tab does.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(m_grid, &tab);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
