#include "pending_picker.h"

#include "common/database.h"
#include "common/date_range_edits.h"
#include "common/dialog_keys.h"
#include "common/dialogs.h"
#include "common/list_grid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PendingPicker::PendingPicker(const DocumentKind &kind, const QSqlDatabase &db, const QString &party, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_db(db)
{
    setObjectName(kind.pendingPickerName);
    setWindowTitle(kind.pendingPickerCaption);
    resize(720, 420);

    ListColumn partyColumn = ListColumn::text("", "", 150);
    partyColumn.field = kind.partyColumn;
    partyColumn.title = kind.partyLabel;
    m_grid = new ListGrid({ListColumn::text("shbj", "审核", 52, Qt::AlignCenter),
                           ListColumn::text("rq", "日期", 90, Qt::AlignCenter),
                           ListColumn::text("dh", "单号", 125, Qt::AlignCenter), partyColumn,
                           ListColumn::number("hjsl", "合计数量", 80), ListColumn::number("hjje", "合计金额", 90),
                           ListColumn::text("jsr", "经办人", 80)},
                          this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(kind.pendingPickerCaption);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { choose(); });

    m_party = new QLineEdit(party, this);
    m_party->setObjectName(QStringLiteral("Edit2"));
    m_party->installEventFilter(this);
    auto *partyLabel = new QLabel(kind.pendingFilterLabel, this);
    partyLabel->setBuddy(m_party);
    m_party->setAccessibleName(kind.pendingFilterLabel);
    m_useDates = new QCheckBox(QStringLiteral("日期"), this);
    m_useDates->setObjectName(QStringLiteral("CheckBox1"));
    // The range never turns inside out: the other end follows.
    DateRangeEdits dates(this, true);
    m_from = dates.from;
    m_to = dates.to;
    auto *toLabel = new QLabel(QStringLiteral("至"), this);
    toLabel->setBuddy(m_to);

    auto *cha = button(QStringLiteral("cha"), QStringLiteral("查询"), this);
    auto *xuan = button(QStringLiteral("xuan"), QStringLiteral("选择"), this);
    auto *guan = button(QStringLiteral("guan"), QStringLiteral("关闭"), this);
    connect(cha, &QPushButton::clicked, this, &PendingPicker::query);
    connect(xuan, &QPushButton::clicked, this, qOverload<>(&PendingPicker::choose));
    connect(guan, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : std::initializer_list<QWidget *>{m_useDates, m_from, m_to})
        w->installEventFilter(this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(partyLabel);
    bottom->addWidget(m_party, 2);
    bottom->addWidget(m_useDates);
    bottom->addWidget(m_from, 1);
    bottom->addWidget(toLabel);
    bottom->addWidget(m_to, 1);
    bottom->addWidget(cha);
    bottom->addWidget(xuan);
    bottom->addWidget(guan);
    auto *root = new QVBoxLayout(this);
    root->addWidget(m_grid, 1);
    root->addLayout(bottom);
    setTabOrder(m_party, m_useDates);
    setTabOrder(m_useDates, m_from);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_grid);

    dates.reset();
    query();
}

std::optional<QString> PendingPicker::choose(const DocumentKind &kind, const QSqlDatabase &db, const QString &party,
                                             QWidget *parent)
{
    PendingPicker picker(kind, db, party, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.chosenNumber();
}

void PendingPicker::query()
{
    PendingDocuments::Filter filter;
    filter.party = m_party->text();
    if (m_useDates->isChecked()) {
        filter.from = m_from->date();
        filter.to = m_to->date();
    }
    // A new query lists in entry order again.
    m_grid->rows()->dropSort();
    Failure failure;
    if (!m_grid->load(m_db, PendingDocuments::statement(m_kind, filter), &failure)) {
        Dialogs::instance().failure(this, failure);
        return;
    }
    m_grid->setFocus();
}

void PendingPicker::choose()
{
    const std::optional<QSqlRecord> row = m_grid->currentRecord();
    if (!row) {
        Dialogs::instance().warning(this, QStringLiteral("没有单据可选择！"));
        return;
    }
    m_chosen = row->value(QStringLiteral("dh")).toString();
    accept();
}

bool PendingPicker::eventFilter(QObject *watched, QEvent *event)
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
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
