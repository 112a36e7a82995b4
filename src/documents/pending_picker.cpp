#include "pending_picker.h"

#include "common/database.h"
#include "common/dialog_keys.h"
#include "common/dialogs.h"
#include "common/title_sort.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QDateEdit *dateEdit(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setAccessibleName(accessibleName);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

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

    m_model = new QStandardItemModel(0, 7, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("审核"), QStringLiteral("日期"), QStringLiteral("单号"),
                                        kind.partyLabel, QStringLiteral("合计数量"), QStringLiteral("合计金额"),
                                        QStringLiteral("经办人")});
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(kind.pendingPickerCaption);
    m_sort = new TitleSort(m_grid, m_model);
    m_sort->setSortRole(Qt::UserRole);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    const int widths[] = {52, 90, 125, 150, 80, 90, 80};
    for (int c = 0; c < 7; ++c)
        m_grid->setColumnWidth(c, widths[c]);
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
    m_from = dateEdit(QStringLiteral("DateTimePicker1"), QStringLiteral("开始日期"), this);
    m_to = dateEdit(QStringLiteral("DateTimePicker2"), QStringLiteral("结束日期"), this);
    auto *toLabel = new QLabel(QStringLiteral("至"), this);
    toLabel->setBuddy(m_to);
    // The range never turns inside out: the other end follows.
    connect(m_from, &QDateEdit::dateChanged, this, [this](const QDate &d) { if (d > m_to->date()) m_to->setDate(d); });
    connect(m_to, &QDateEdit::dateChanged, this, [this](const QDate &d) { if (d < m_from->date()) m_from->setDate(d); });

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

    const QDate today = QDate::currentDate();
    m_to->setDate(today);
    m_from->setDate(today.addMonths(-1));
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
    QList<PendingDocuments::Row> rows;
    try {
        rows = PendingDocuments::list(m_db, m_kind, filter);
    } catch (const DbError &e) {
        Dialogs::instance().failure(this, Failure::fromDbError(e));
        return;
    }
    m_grid->setUpdatesEnabled(false);
    m_model->removeRows(0, m_model->rowCount());
    for (const PendingDocuments::Row &r : rows) {
        QList<QStandardItem *> row{new QStandardItem(r.shbj), new QStandardItem(r.rq), new QStandardItem(r.dh),
                                   new QStandardItem(r.party), new QStandardItem(r.hjsl.toShortString()),
                                   new QStandardItem(r.hjje.toShortString()), new QStandardItem(r.jsr)};
        for (int c : {0, 1, 2})
            row[c]->setTextAlignment(Qt::AlignCenter);
        for (int c : {4, 5})
            row[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QStandardItem *item : row)
            item->setData(item->text(), Qt::UserRole);
        // The figures sort by value, not by their text.
        row[4]->setData(qlonglong(r.hjsl.raw()), Qt::UserRole);
        row[5]->setData(qlonglong(r.hjje.raw()), Qt::UserRole);
        m_model->appendRow(row);
    }
    m_sort->dropSort();
    m_grid->setUpdatesEnabled(true);
    if (m_sort->rowCount() > 0)
        m_grid->setCurrentIndex(m_sort->index(0, 0));
    m_grid->setFocus();
}

void PendingPicker::choose()
{
    const QModelIndex current = m_grid->currentIndex();
    if (m_sort->rowCount() == 0) {
        Dialogs::instance().warning(this, QStringLiteral("没有单据可选择！"));
        return;
    }
    const int row = current.isValid() ? current.row() : 0;
    m_chosen = m_sort->index(row, 2).data().toString();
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
