/*
 * A fixed-size modal picker over one of three tables, chosen by Kind, whose caption, table, name
 * column, search label, empty-list message and grid columns come from a static Setup for each
 * kind. The constructor puts a PickerGrid inside a PickerFrame, gives the frame the add handler
 * registered for that kind, and connects the frame's signals. Search text becomes a LIKE filter on
 * the name column, a chosen id is read back as the table's whole row, and a close request rejects
 * the dialog. choose() runs the dialog through ModalLoop and returns the stored record only when
 * the dialog was accepted. A handler passed to setDefaultAddHandler reaches only pickers
 * constructed after that call.
 */
#include "partner_picker.h"

#include "common/colors.h"
#include "common/database/database.h"
#include "common/widgets/modal_loop.h"
#include "picker_grid.h"

#include <QBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QSqlQuery>

// Everything that differs between the three kinds; nameField is the column that the typed search
// text is matched against.
struct PartnerPicker::Setup {
    QString objectName, caption, table, nameField, searchLabel, emptyMessage;
    QList<ListColumn> columns;
};

namespace {

ListColumn column(const char *field, const char *title, int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ListColumn::text(field, title, width, alignment);
}

// The name column on the light green, the other cells white.
QList<ListColumn> named(QList<ListColumn> columns)
{
    // Assumes at least one column; in every list built in this file the first column is the name
    // column.
    columns.first().background = Colors::pendingGreen();
    return columns;
}

const QList<ListColumn> &partnerColumns()
{
    // Built once on first use and shared by the supplier and customer setups, which list the same
    // columns.
    static const QList<ListColumn> columns = named({
        column("mc", "名称", 130), column("lxr", "联系人", 80), column("lxdh", "电话", 200),
        column("lxcz", "传真", 145), column("lxdz", "地址", 200), column("yb", "邮政编码", 70, Qt::AlignCenter),
        column("yhmc", "开户银行", 150), column("yhzh", "银行帐号", 200), column("bz", "备注", 200)});
    return columns;
}

QHash<int, PickerFrame::AddHandler> &defaultAddHandlers()
{
    // Keyed by int(kind); filled only through setDefaultAddHandler.
    static QHash<int, PickerFrame::AddHandler> handlers;
    return handlers;
}

} // namespace

const PartnerPicker::Setup &PartnerPicker::setup(Kind kind)
{
    // Function-local statics live until the program ends, so the reference kept in m_setup never
    // dangles.
    static const Setup supplier{"Fghs2", "选择厂商资料", "ghs", "mc", "录入厂商名称查询",
                                "没有厂商可选择！", partnerColumns()};
    static const Setup customer{"Fkh2", "选择客户资料", "kh", "mc", "录入客户名称查询",
                                "没有客户可选择！", partnerColumns()};
    static const Setup employee{
        "Fyg2", "选择员工资料", "yg", "xm", "录入员工姓名查询", "没有员工可选择！",
        named({column("xm", "姓名", 80), column("xb", "性别", 50, Qt::AlignCenter), column("zw", "职务", 100),
               column("bm", "部门", 100), column("dh", "电话", 200), column("dz", "住址", 150),
               column("bz", "备注", 200)})};
    switch (kind) {
    case Kind::Supplier: return supplier;
    case Kind::Customer: return customer;
    case Kind::Employee: return employee;
    }
    // Reached only for a value outside the three enumerators.
    return supplier;
}

PartnerPicker::PartnerPicker(Kind kind, const QSqlDatabase &db, QWidget *owner)
    : QDialog(owner), m_setup(setup(kind)), m_db(db)
{
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.caption);
    // Rows are listed in order of their id column.
    auto *grid = new PickerGrid(m_setup.table, m_setup.columns, QStringLiteral("id"), this);
    grid->setAccessibleName(m_setup.caption);
    m_frame = new PickerFrame(grid, m_setup.searchLabel, m_setup.emptyMessage, nullptr, this);
    // A kind that was never registered gets an empty handler, so 新增 does nothing in that picker.
    m_frame->setAddHandler(defaultAddHandlers().value(int(kind)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, Colors::cream());
    setPalette(cream);
    setAutoFillBackground(true);
    setFixedSize(732, 473);

    // These connections are made before showAll(), so the first empty search already reaches
    // search() and fills the grid with every row.
    connect(m_frame, &PickerFrame::searchTextChanged, this, &PartnerPicker::search);
    connect(m_frame, &PickerFrame::chosen, this, &PartnerPicker::take);
    connect(m_frame, &PickerFrame::closeRequested, this, &QDialog::reject);
    m_frame->showAll();
    m_frame->searchEdit()->setFocus();
}

std::optional<QSqlRecord> PartnerPicker::choose(Kind kind, const QSqlDatabase &db, QWidget *owner)
{
    PartnerPicker picker(kind, db, owner);
    // Closing with 关闭 or Esc gives a result other than Accepted; only take() accepts.
    if (ModalLoop::exec(picker) != QDialog::Accepted)
        return std::nullopt;
    return picker.chosenRecord();
}

void PartnerPicker::setDefaultAddHandler(Kind kind, PickerFrame::AddHandler handler)
{
    // Replaces any earlier handler for the same kind; pickers already built keep the handler they
    // were given.
    defaultAddHandlers().insert(int(kind), std::move(handler));
}

void PartnerPicker::search(const QString &text)
{
    // The text is matched anywhere in the name, as typed; empty, every row.
    ListFilter filter;
    if (!text.isEmpty())
        filter.addLike(m_setup.nameField, text);
    m_frame->grid()->list(m_db, filter);
}

void PartnerPicker::take(qint64 id)
{
    try {
        // The id is bound as a parameter; the table name comes from the fixed Setup.
        QSqlQuery q = Database::exec(m_db, QStringLiteral("select * from %1 where id = ?").arg(m_setup.table), {id});
        if (q.next()) {
            m_chosen = q.record();
            // m_chosen is set before accept(), so choose() can read it once the loop returns.
            accept();
            return;
        }
    } catch (const DbError &e) {
        AppLog::write(QStringLiteral("row not read: ") + e.message());
    }
    // Deleted from another window meanwhile: show what is there now.
    m_frame->grid()->reload();
}
