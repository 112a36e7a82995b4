/*
 * A modal dialog that lists document headers from the query its Spec builds, narrowed by a party
 * text and, when its check box is ticked, a date range. The constructor lays out the grid and the
 * bottom panel, then runs a first query so the dialog opens with rows. 查询 and Enter in the party
 * box both re-run the query. 选择, a double click and Enter in the grid all pick the grid's current
 * row and accept. The static choose() runs the dialog modally, and chosen() or chosenNumber() then
 * give the row it kept.
 */
#include "document_picker.h"

#include "common/widgets/date_range_edits.h"
#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialog_keys.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/field_label.h"
#include "common/widgets/grid_double_click.h"
#include "common/lists/list_grid.h"
#include "common/widgets/modal_loop.h"
#include "common/widgets/snug_cell_style.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DocumentPicker::DocumentPicker(const Spec &spec, const QSqlDatabase &db, const QString &party, QWidget *parent)
    : QDialog(parent), m_spec(spec), m_db(db)
{
    setObjectName(spec.name);
    setWindowTitle(spec.caption);
    resize(spec.size);

    m_grid = new ListGrid(spec.columns, this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setStyle(new SnugCellStyle(m_grid));
    m_grid->setAccessibleName(spec.caption);
    // A double click picks the row, just as 选择 does.
    GridDoubleClick::connect(m_grid, [this] { choose(); });

    // The caller's party text is put in the box, so the first query is already narrowed by it.
    m_party = new QLineEdit(party, this);
    m_party->setObjectName(spec.partyEditName);
    QLabel *partyLabel = FieldLabel::make(spec.partyLabel, m_party, this);
    m_useDates = new QCheckBox(QStringLiteral("日期"), this);
    m_useDates->setObjectName(QStringLiteral("CheckBox1"));
    // A date picked from a calendar keeps the range in order: the other end follows.
    DateRangeEdits dates(this);
    m_from = dates.from;
    m_to = dates.to;
    auto *toLabel = new QLabel(QStringLiteral("至"), this);
    toLabel->setBuddy(m_to);

    auto *cha = DialogButtons::button(this, QStringLiteral("cha"), QStringLiteral("查询"));
    auto *xuan = DialogButtons::button(this, QStringLiteral("xuan"), QStringLiteral("选择"));
    auto *guan = DialogButtons::button(this, QStringLiteral("guan"), QStringLiteral("关闭"));
    connect(cha, &QPushButton::clicked, this, &DocumentPicker::query);
    // qOverload<> picks the member choose() and not the static four-argument choose().
    connect(xuan, &QPushButton::clicked, this, qOverload<>(&DocumentPicker::choose));
    connect(guan, &QPushButton::clicked, this, &QDialog::reject);
    // Return and Enter on these widgets are handled in eventFilter, and each widget gets its own
    // action there.
    for (QWidget *w : std::initializer_list<QWidget *>{m_grid, m_party, m_useDates, m_from, m_to})
        w->installEventFilter(this);

    auto *bottom = new QHBoxLayout;
    const auto addParty = [&] {
        bottom->addWidget(partyLabel);
        bottom->addWidget(m_party, 2);
    };
    // The party label and box go before the dates, or after them when partyAfterDates is set, as
    // for movements.
    if (!spec.partyAfterDates)
        addParty();
    bottom->addWidget(m_useDates);
    bottom->addWidget(m_from, 1);
    bottom->addWidget(toLabel);
    bottom->addWidget(m_to, 1);
    if (spec.partyAfterDates)
        addParty();
    bottom->addWidget(cha);
    bottom->addWidget(xuan);
    bottom->addWidget(guan);
    bottom->setContentsMargins(8, 8, 8, 8);
    bottom->setSpacing(4);
    // The grid takes the window's whole width, as its columns were laid out for.
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(m_grid, 1);
    root->addLayout(bottom);
    // Tab goes along the panel as it reads, then to the grid.
    const QList<QWidget *> order = spec.partyAfterDates
        ? QList<QWidget *>{m_useDates, m_from, m_to, m_party, m_grid}
        : QList<QWidget *>{m_party, m_useDates, m_from, m_to, m_grid};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    dates.reset();
    // A new QCheckBox starts unchecked, so this first query is narrowed only by the party text.
    query();
}

// The picker lives only for this call. Anything but an accepted dialog, for example 关闭 or Escape,
// gives nullopt.
std::optional<QSqlRecord> DocumentPicker::choose(const Spec &spec, const QSqlDatabase &db, const QString &party,
                                                 QWidget *parent)
{
    DocumentPicker picker(spec, db, party, parent);
    if (ModalLoop::exec(picker) != QDialog::Accepted)
        return std::nullopt;
    return picker.chosen();
}

QString DocumentPicker::chosenNumber() const
{
    // Spec requires every row to carry dh, so a chosen record always has it.
    return m_chosen ? m_chosen->value(QStringLiteral("dh")).toString() : QString();
}

void DocumentPicker::query()
{
    std::optional<QDate> from, to;
    // Either both ends are passed or neither, as Spec::statement expects.
    if (m_useDates->isChecked()) {
        from = m_from->date();
        to = m_to->date();
    }
    // A new query lists in entry order again.
    m_grid->rows()->dropSort();
    Failure failure;
    // When the load fails, the failure is shown and focus stays where it was.
    if (!m_grid->load(m_db, m_spec.statement(m_party->text(), from, to), &failure)) {
        Dialogs::instance().failure(this, failure);
        return;
    }
    m_grid->setFocus();
}

void DocumentPicker::choose()
{
    const std::optional<QSqlRecord> row = m_grid->currentRecord();
    // There is no current row, for example when the query found nothing, so the user is warned and
    // the dialog stays open.
    if (!row) {
        Dialogs::instance().warning(this, m_spec.emptyMessage);
        return;
    }
    // The row is kept before accept(), so chosen() still returns it after the modal loop ends.
    m_chosen = row;
    accept();
}

bool DocumentPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_party)
                query();
            else if (watched == m_grid)
                choose();
            else
                DialogKeys::focusNext(static_cast<QWidget *>(watched));   // the check box and the dates
            // Returning true consumes the key, so it does not also reach the dialog, which could
            // press a button with it.
            return true;
        }
    }
    // All other events, and keys other than Return and Enter, go on to QDialog unchanged.
    return QDialog::eventFilter(watched, event);
}
