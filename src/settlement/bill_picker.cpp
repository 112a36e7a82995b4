#include "bill_picker.h"

#include "common/colors.h"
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

ListColumn column(const QString &field, const QString &title, int width, bool figure)
{
    ListColumn c = figure ? ListColumn::number("", "", width) : ListColumn::text("", "", width);
    c.field = field;
    c.title = title;
    return c;
}

} // namespace

BillPicker::BillPicker(const SettlementKind &kind, const QSqlDatabase &db, const QString &party, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_db(db)
{
    setObjectName(kind.pickerName);
    setWindowTitle(kind.pickerCaption);
    resize(760, 420);

    ListColumn arrears = ListColumn::number("qk", "欠款", 90);
    arrears.background = Colors::figureBlue();
    m_grid = new ListGrid({ListColumn::text("rq", "日期", 90, Qt::AlignCenter),
                           ListColumn::text("dh", "单号", 125, Qt::AlignCenter),
                           column(kind.partyColumn, kind.partyTitle, 150, false),
                           column(kind.dueColumn, kind.dueTitle, 90, true),
                           column(kind.settledColumn, kind.settledTitle, 90, true), arrears,
                           ListColumn::text("jsr", "经办人", 80)},
                          this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(kind.pickerCaption);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { choose(); });

    m_party = new QLineEdit(party, this);
    m_party->setObjectName(QStringLiteral("Edit1"));
    m_party->setAccessibleName(kind.partyTitle);
    auto *partyLabel = new QLabel(kind.partyTitle, this);
    partyLabel->setBuddy(m_party);
    m_useDates = new QCheckBox(QStringLiteral("日期"), this);
    m_useDates->setObjectName(QStringLiteral("CheckBox1"));
    // A date picked from a calendar keeps the range in order.
    DateRangeEdits dates(this, false);
    m_from = dates.from;
    m_to = dates.to;
    auto *toLabel = new QLabel(QStringLiteral("至"), this);
    toLabel->setBuddy(m_to);

    auto *cha = button(QStringLiteral("cha"), QStringLiteral("查询"), this);
    auto *xuan = button(QStringLiteral("xuan"), QStringLiteral("选择"), this);
    auto *guan = button(QStringLiteral("guan"), QStringLiteral("关闭"), this);
    connect(cha, &QPushButton::clicked, this, &BillPicker::query);
    connect(xuan, &QPushButton::clicked, this, qOverload<>(&BillPicker::choose));
    connect(guan, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : std::initializer_list<QWidget *>{m_party, m_useDates, m_from, m_to})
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

std::optional<OpenBill> BillPicker::choose(const SettlementKind &kind, const QSqlDatabase &db, const QString &party,
                                           QWidget *parent)
{
    BillPicker picker(kind, db, party, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.chosen();
}

ListStatement BillPicker::statement(const SettlementKind &kind, const QString &party,
                                    const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    ListFilter filter;
    if (!party.isEmpty())
        filter.addLike(kind.partyColumn, party);
    if (from && to)
        filter.addDateRange(QStringLiteral("rq"), *from, *to);
    filter.add(QStringLiteral("shbj = ?"), {QStringLiteral("已审核")});
    filter.add(QStringLiteral("qk <> 0"));
    return ListStatement::table(kind.billTable).where(filter);
}

void BillPicker::query()
{
    std::optional<QDate> from, to;
    if (m_useDates->isChecked()) {
        from = m_from->date();
        to = m_to->date();
    }
    // A new query lists in entry order again.
    m_grid->rows()->dropSort();
    Failure failure;
    if (!m_grid->load(m_db, statement(m_kind, m_party->text(), from, to), &failure)) {
        Dialogs::instance().failure(this, failure);
        return;
    }
    m_grid->setFocus();
}

void BillPicker::choose()
{
    const std::optional<QSqlRecord> row = m_grid->currentRecord();
    if (!row) {
        Dialogs::instance().warning(this, QStringLiteral("没有帐单可选择！"));
        return;
    }
    m_chosen = OpenBill{row->value(QStringLiteral("dh")).toString(), row->value(m_kind.partyColumn).toString(),
                        Money::fromVariant(row->value(QStringLiteral("qk")))};
    accept();
}

bool BillPicker::eventFilter(QObject *watched, QEvent *event)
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
