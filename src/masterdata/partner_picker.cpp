#include "partner_picker.h"

#include "common/colors.h"
#include "common/database.h"
#include "picker_grid.h"

#include <QBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QSqlQuery>

struct PartnerPicker::Setup {
    QString objectName, caption, table, nameField, searchLabel, emptyMessage;
    QList<PickerColumn> columns;
};

namespace {

const QList<PickerColumn> &partnerColumns()
{
    static const QList<PickerColumn> columns = {
        {"mc", "名称", 130}, {"lxr", "联系人", 80}, {"lxdh", "电话", 200},
        {"lxcz", "传真", 145}, {"lxdz", "地址", 200}, {"yb", "邮政编码", 70, true},
        {"yhmc", "开户银行", 150}, {"yhzh", "银行帐号", 200}, {"bz", "备注", 200}};
    return columns;
}

QHash<int, PickerFrame::AddHandler> &defaultAddHandlers()
{
    static QHash<int, PickerFrame::AddHandler> handlers;
    return handlers;
}

// Cream, as a Windows colour value.
constexpr unsigned int Cream = 0xF0FBFF;
constexpr unsigned int Grey = 0xC0C0C0;

} // namespace

const PartnerPicker::Setup &PartnerPicker::setup(Kind kind)
{
    static const Setup supplier{"Fghs2", "选择厂商资料", "ghs", "mc", "录入厂商名称查询",
                                "没有厂商可选择！", partnerColumns()};
    static const Setup customer{"Fkh2", "选择客户资料", "kh", "mc", "录入客户名称查询",
                                "没有客户可选择！", partnerColumns()};
    static const Setup employee{
        "Fyg2", "选择员工资料", "yg", "xm", "录入员工姓名查询", "没有员工可选择！",
        {{"xm", "姓名", 80}, {"xb", "性别", 50, true}, {"zw", "职务", 100}, {"bm", "部门", 100},
         {"dh", "电话", 200}, {"dz", "住址", 150}, {"bz", "备注", 200}}};
    switch (kind) {
    case Kind::Supplier: return supplier;
    case Kind::Customer: return customer;
    case Kind::Employee: return employee;
    }
    return supplier;
}

PartnerPicker::PartnerPicker(Kind kind, const QSqlDatabase &db, QWidget *owner)
    : QDialog(owner), m_setup(setup(kind)), m_db(db)
{
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.caption);
    auto *grid = new PickerGrid(m_setup.table, m_setup.columns, this);
    grid->setAccessibleName(m_setup.caption);
    grid->setColors(Colors::pendingGreen(), Qt::white, windowsColor(Grey));
    m_frame = new PickerFrame(grid, m_setup.searchLabel, m_setup.emptyMessage, nullptr, this);
    m_frame->setAddHandler(defaultAddHandlers().value(int(kind)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    QPalette cream = palette();
    cream.setColor(QPalette::Window, windowsColor(Cream));
    setPalette(cream);
    setAutoFillBackground(true);
    setFixedSize(732, 473);

    connect(m_frame, &PickerFrame::searchTextChanged, this, &PartnerPicker::search);
    connect(m_frame, &PickerFrame::chosen, this, &PartnerPicker::take);
    connect(m_frame, &PickerFrame::closeRequested, this, &QDialog::reject);
    m_frame->showAll();
    m_frame->searchEdit()->setFocus();
}

std::optional<QSqlRecord> PartnerPicker::choose(Kind kind, const QSqlDatabase &db, QWidget *owner)
{
    PartnerPicker picker(kind, db, owner);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.chosenRecord();
}

void PartnerPicker::setDefaultAddHandler(Kind kind, PickerFrame::AddHandler handler)
{
    defaultAddHandlers().insert(int(kind), std::move(handler));
}

void PartnerPicker::search(const QString &text)
{
    // The text is matched anywhere in the name, as typed.
    if (text.isEmpty())
        m_frame->grid()->load(m_db, {}, {}, QStringLiteral("id"));
    else
        m_frame->grid()->load(m_db, QStringLiteral("where %1 like '%'||?||'%'").arg(m_setup.nameField),
                              {text}, QStringLiteral("id"));
}

void PartnerPicker::take(qint64 id)
{
    try {
        QSqlQuery q = Database::exec(m_db, QStringLiteral("select * from %1 where id = ?").arg(m_setup.table), {id});
        if (q.next()) {
            m_chosen = q.record();
            accept();
            return;
        }
    } catch (const DbError &e) {
        AppLog::write(QStringLiteral("row not read: ") + e.message());
    }
    // Deleted from another window meanwhile: show what is there now.
    m_frame->grid()->reload();
}
