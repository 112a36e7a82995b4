/*
 * Lays out a row of sunken labels under a table view: a 总计 caption, one label for each summed
 * field, and an optional note. place sets each field's label over the span its column takes up
 * right now. It runs on header resizes, column count or geometry changes, horizontal scrolling,
 * and on the grid's resize, move, show or layout request, which arrive through the event filter.
 * setText changes a label and may widen its column through widenToFit, and the header's
 * sectionResized signal then runs place again.
 */
#include "list_totals_bar.h"

#include "rows_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

namespace {
QLabel *panel(QWidget *parent, const QString &name)
{
    // Every panel has the same frame and 4-pixel side margins, which widenToFit adds back when it
    // measures.
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}
} // namespace

ListTotalsBar::ListTotalsBar(QTableView *grid, const QStringList &fields, const ListNote &note, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_noteAfterTotals(note.afterTotals), m_fields(fields)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setFixedHeight(22);
    m_caption = panel(this, QStringLiteral("Panel0"));
    m_caption->setText(QStringLiteral("总计"));
    m_caption->setAlignment(Qt::AlignCenter);
    for (const QString &field : fields) {
        QLabel *l = panel(this, QStringLiteral("Total_") + field);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labels.insert(field, l);
    }
    if (!note.isEmpty()) {
        m_note = panel(this, QStringLiteral("Note"));
        m_note->setText(note.text);
        // After the totals the note reads from its left edge. Between 总计 and the totals it sits
        // against the first total.
        m_note->setAlignment((note.afterTotals ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &ListTotalsBar::place);
    connect(header, &QHeaderView::sectionCountChanged, this, &ListTotalsBar::place);
    connect(header, &QHeaderView::geometriesChanged, this, &ListTotalsBar::place);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ListTotalsBar::place);
    // The header does not signal moves and resizes of the grid itself, so those come through
    // eventFilter.
    grid->installEventFilter(this);
}

void ListTotalsBar::setText(const QString &field, const QString &text)
{
    // A field that has no label, one not given to the constructor, is ignored.
    if (QLabel *l = m_labels.value(field)) {
        l->setText(text);
        widenToFit(field);
    }
}

int ListTotalsBar::columnOf(const QString &field) const
{
    // Columns are looked up through RowsModel. Any other model gives -1, which keeps the label
    // hidden.
    const auto *rows = qobject_cast<const RowsModel *>(m_grid->model());
    return rows ? rows->columnOf(field) : -1;
}

void ListTotalsBar::widenToFit(const QString &field)
{
    const QLabel *l = m_labels.value(field);
    const int column = columnOf(field);
    QHeaderView *header = m_grid->horizontalHeader();
    if (!l || column < 0 || column >= header->count() || header->isSectionHidden(column))
        return;
    const QMargins margins = l->contentsMargins();
    // The text's width plus the label's side margins, both frame edges and 2 spare pixels.
    // Example: text 80 wide, margins 4+4 and frame 1 need 80+8+2+2 = 92.
    const int needed = l->fontMetrics().horizontalAdvance(l->text()) + margins.left() + margins.right()
        + 2 * l->frameWidth() + 2;
    // The bar follows the column, so the total gets its room there.
    if (header->sectionSize(column) < needed)
        header->resizeSection(column, needed);
}

QString ListTotalsBar::text(const QString &field) const
{
    const QLabel *l = m_labels.value(field);
    return l ? l->text() : QString();
}

void ListTotalsBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool ListTotalsBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Move
                              || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
        place();
    // The event is passed on and never swallowed, so the grid still handles it.
    return QWidget::eventFilter(watched, event);
}

void ListTotalsBar::place()
{
    const QHeaderView *header = m_grid->horizontalHeader();
    QWidget *common = parentWidget();
    // firstLeft starts at the bar's width and lastRight at 0, so with no visible total the caption
    // reaches the right edge.
    int firstLeft = width();
    int lastRight = 0;
    for (const QString &field : m_fields) {
        QLabel *l = m_labels.value(field);
        const int column = columnOf(field);
        const bool shown = column >= 0 && column < header->count() && !header->isSectionHidden(column);
        // Without a parent there is no common widget to map the grid through, so every total is
        // hidden.
        if (!shown || !common) {
            l->hide();
            continue;
        }
        // The column's cells, in this bar's coordinates.
        const QPoint at = m_grid->viewport()->mapTo(common, QPoint(header->sectionViewportPosition(column), 0));
        // sectionViewportPosition already allows for horizontal scrolling. Mapping through the
        // parent turns that viewport x into this bar's x.
        const int left = mapFrom(common, at).x();
        // A column cut off at either edge is clipped: left -30 with size 100 gives the span 0..70.
        // A column wholly outside the bar is hidden.
        const int right = qMin(left + header->sectionSize(column), width());
        const int start = qMax(left, 0);
        if (right <= start) {
            l->hide();
            continue;
        }
        l->setGeometry(start, 0, right - start, height());
        l->show();
        firstLeft = qMin(firstLeft, start);
        lastRight = qMax(lastRight, right);
    }
    const QPoint gridLeft = m_grid->mapTo(common ? common : m_grid, QPoint(0, 0));
    // The caption starts where the grid starts, which may be past a side widget beside it, and is
    // at least 48 pixels wide.
    const int captionLeft = common ? qMax(0, mapFrom(common, gridLeft).x()) : 0;
    int captionWidth = qMax(48, firstLeft - captionLeft);
    if (m_note && m_noteAfterTotals) {
        // The note stands right after the last total, as wide as its text.
        const int noteLeft = qMax(lastRight, captionLeft + captionWidth);
        // The note is shown only when it fits at its full size hint, and is hidden rather than
        // cut.
        const int noteWidth = qMin(m_note->sizeHint().width(), width() - noteLeft);
        m_note->setGeometry(noteLeft, 0, qMax(0, noteWidth), height());
        m_note->setVisible(noteWidth >= m_note->sizeHint().width());
    } else if (m_note) {
        // The note fills the room between 总计 and the first total, against the total.
        captionWidth = qMin(captionWidth, qMax(48, m_caption->sizeHint().width() + 40));
        // The caption has already shrunk to its own size hint plus 40, still at least 48, leaving
        // the rest of the room to the note.
        const int noteLeft = captionLeft + captionWidth;
        m_note->setGeometry(noteLeft, 0, qMax(0, firstLeft - noteLeft), height());
        m_note->setVisible(firstLeft - noteLeft >= m_note->sizeHint().width());
    }
    // The caption is placed last because its width depends on which note branch ran.
    m_caption->setGeometry(captionLeft, 0, captionWidth, height());
}
