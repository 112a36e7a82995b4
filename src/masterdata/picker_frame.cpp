/*
 * Lays out a picker's grid, optionally beside a side widget in a splitter, together with a
 * labelled search box and the 选择, 新增 and 关闭 buttons, and turns them into signals that the owning
 * window handles. Text set by the program reaches searchTextChanged at once. Typed text goes
 * through a zero-interval single-shot timer, and m_edited marks the textChanged that follows a
 * textEdited so that it is skipped. choose() first flushes any typed search still waiting, then
 * reads the grid's current id. add() runs the handler and relists every row. Keys are handled by a
 * PickerKeys filter, and a double-click presses 选择.
 */
#include "picker_frame.h"

#include "common/widgets/dialog_buttons.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/field_label.h"
#include "common/widgets/grid_double_click.h"
#include "picker_grid.h"
#include "picker_keys.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <utility>

namespace {
QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    QPushButton *b = DialogButtons::button(parent, name, caption);
    b->setMinimumWidth(80);
    return b;
}
} // namespace

PickerFrame::PickerFrame(PickerGrid *grid, const QString &searchLabel, const QString &emptyMessage,
                         QWidget *side, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_emptyMessage(emptyMessage)
{
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Edit1"));
    QLabel *label = FieldLabel::make(searchLabel, m_search, this, Qt::AlignLeft | Qt::AlignVCenter);
    m_choose = button(QStringLiteral("xuan"), QStringLiteral("选择"), this);
    m_addButton = button(QStringLiteral("xin"), QStringLiteral("新增"), this);
    m_close = button(QStringLiteral("guan"), QStringLiteral("关闭"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    if (side) {
        auto *split = new QSplitter(Qt::Horizontal, this);
        split->setChildrenCollapsible(false);
        split->addWidget(side);
        split->addWidget(m_grid);
        // Index 1 is the grid, so the grid takes any width gained when the window grows.
        split->setStretchFactor(1, 1);
        split->setSizes({170, 600});
        layout->addWidget(split, 1);
    } else {
        layout->addWidget(m_grid, 1);
    }
    auto *bottom = new QHBoxLayout;
    auto *searchBox = new QVBoxLayout;
    searchBox->addWidget(label);
    searchBox->addWidget(m_search);
    bottom->addLayout(searchBox, 1);
    bottom->addSpacing(24);
    bottom->addWidget(m_choose, 0, Qt::AlignBottom);
    bottom->addWidget(m_addButton, 0, Qt::AlignBottom);
    bottom->addWidget(m_close, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    // A key typed says so (textEdited) before the text changes; the search
    // then waits for the timer, which fires only once the keys already in
    // the queue are in the box. Text the program sets is searched at once.
    m_typed.setSingleShot(true);
    // A zero interval fires only after the events already queued are handled, so a burst of keys
    // gives a single search.
    m_typed.setInterval(0);
    connect(&m_typed, &QTimer::timeout, this, [this] { emit searchTextChanged(m_search->text()); });
    connect(m_search, &QLineEdit::textEdited, this, [this] {
        m_edited = true;
        m_typed.start();
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // exchange both reads and resets the flag; a typed change is left to the timer.
        if (std::exchange(m_edited, false))
            return;
        // Program-set text replaces whatever typed search was still waiting, so no stale search
        // follows it.
        m_typed.stop();
        emit searchTextChanged(text);
    });
    connect(m_choose, &QPushButton::clicked, this, &PickerFrame::choose);
    connect(m_addButton, &QPushButton::clicked, this, &PickerFrame::add);
    connect(m_close, &QPushButton::clicked, this, &PickerFrame::closeRequested);
    // Clicking the button takes the same path as pressing 选择, including searchNow().
    GridDoubleClick::connect(m_grid, [this] { m_choose->click(); });
    // Parented to this frame, so the key filter is deleted together with the frame.
    new PickerKeys(this, m_choose, m_close);
    setTabOrder(m_search, m_grid);
}

void PickerFrame::showAll()
{
    const bool wasEmpty = m_search->text().isEmpty();
    m_search->clear();
    // clear() on text that is already empty emits no textChanged, so the empty search is emitted
    // here. With non-empty text, clear() triggers the search itself through the textChanged
    // handler.
    if (wasEmpty)
        emit searchTextChanged(QString());
}

void PickerFrame::clearSearch()
{
    // Stopped first, so a waiting typed search cannot relist over rows that come from elsewhere.
    m_typed.stop();
    // Blocking textChanged keeps the handler from emitting an empty search.
    const QSignalBlocker quiet(m_search);
    m_search->clear();
}

void PickerFrame::searchNow()
{
    // No search is waiting, so the grid already matches the box.
    if (!m_typed.isActive())
        return;
    m_typed.stop();
    emit searchTextChanged(m_search->text());
}

void PickerFrame::choose()
{
    // Enter right after the last key chooses among that key's rows.
    searchNow();
    const std::optional<qint64> id = m_grid->currentId();
    // No current row, for example when the search matched nothing: the kind's message is shown
    // instead.
    if (!id) {
        Dialogs::instance().warning(this, m_emptyMessage);
        return;
    }
    emit chosen(*id);
}

void PickerFrame::add()
{
    // No handler, or a handler reporting that nothing was added, leaves the list as it is.
    if (!m_add || !m_add(window()))
        return;
    // The new row may not match the search; list every row and mark it.
    showAll();
    // With a direct connection, as PartnerPicker's is, showAll() has already relisted the grid by
    // the time this runs.
    m_grid->selectNewest();
    m_grid->setFocus();
}
