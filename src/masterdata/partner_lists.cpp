/*
 * Builds the list configurations for suppliers, customers and employees: on-screen and printed
 * columns, the messages for empty lists and deletes, the add/modify record form with its required
 * and unique fields, the query form, and the print title. Suppliers and customers share one
 * builder fed by PartnerWords, while employees are written out in full. create copies a
 * configuration and attaches the import action, which opens ImportDialog for that table.
 * PartnerDialogs open a configuration's add form modally, outside any list window.
 */
#include "partner_lists.h"

#include "common/widgets/modal_loop.h"
#include "import_dialog.h"

#include "common/lists/list_window.h"
#include "common/lists/master_list.h"
#include "common/widgets/record_dialog.h"

namespace {

using Kind = RecordField::Kind;
const Qt::Alignment Centred = Qt::AlignCenter;
// The default alignment for list columns.
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

ListColumn column(const char *field, const char *title, int width, Qt::Alignment alignment = Left)
{
    return ListColumn::text(field, title, width, alignment);
}

// Kind defaults to plain text; the caller names any other kind and a length limit.
RecordField input(const char *name, const char *label, const char *column, int width,
                  Kind kind = Kind::Text, int maxLength = 0)
{
    RecordField f;
    f.objectName = QString::fromUtf8(name);
    f.label = QString::fromUtf8(label);
    f.column = QString::fromUtf8(column);
    f.width = width;
    f.kind = kind;
    f.maxLength = maxLength;
    return f;
}

// Only the printed alignment changes; the on-screen alignment stays as the column was given.
ListColumn centredOnPaper(ListColumn c)
{
    c.printAlignment = Qt::AlignCenter;
    return c;
}

// Returns a copy carrying the message, so the helper can wrap an input() call inline.
RecordField required(RecordField f, const QString &message)
{
    f.requiredMessage = message;
    return f;
}


// Suppliers and customers are twins; these are what tells them apart.
struct PartnerWords {
    // The strings feed object names, captions and messages; bankWidth sets the bank-account
    // field's width on the form.
    QString objectName, caption, table, word, formName, deleteItem;
    int bankWidth;
};

// The list shows the fax number before the address, while the form asks for the address before the
// fax number; the two orders are independent.
MasterListConfig partnerList(const PartnerWords &w)
{
    MasterListConfig c;
    c.objectName = w.objectName;
    c.caption = w.caption;
    c.table = w.table;
    c.columns = {
        column("mc", "名称", 130).printed(50),
        column("lxr", "联系人", 80).printed(21),
        column("lxdh", "联系电话", 200).printed(50, "电话"),
        column("lxcz", "传真号码", 145),
        column("lxdz", "联系地址", 200).printed(70, "地址"),
        column("yb", "邮政编码", 70, Centred),
        column("yhmc", "开户银行", 150),
        column("yhzh", "银行帐号", 200),
        column("bz", "备注", 200),
    };
    c.deleteItemName = w.deleteItem;
    // With the word 客户 this gives 没有客户可修改！.
    c.noModifyMessage = QStringLiteral("没有%1可修改！").arg(w.word);
    c.noDeleteMessage = QStringLiteral("没有%1可删除！").arg(w.word);
    c.confirmDeleteMessage = QStringLiteral("确定要删除此%1么？").arg(w.word);

    RecordFormSetup &r = c.record;
    r.objectName = w.formName;
    r.table = w.table;
    r.addCaption = QStringLiteral("新增%1资料").arg(w.word);
    r.modifyCaption = QStringLiteral("修改%1资料").arg(w.word);
    // The name column is both required and unique; import rows are keyed on this column and
    // skipped when the name is already taken.
    r.uniqueColumn = QStringLiteral("mc");
    r.duplicateMessage = QStringLiteral("%1名称不可重复！").arg(w.word);
    r.fields = {
        required(input("Edit1", "名称", "mc", 161), QStringLiteral("名称不可为空！")),
        input("Edit2", "联系人", "lxr", 161),
        input("Edit3", "联系电话", "lxdh", 265),
        input("Edit4", "联系地址", "lxdz", 265),
        input("Edit5", "传真号码", "lxcz", 161),
        input("Edit6", "邮政编码", "yb", 161, Kind::Digits, 6),
        input("Edit7", "开户银行", "yhmc", 161),
        input("Edit8", "银行帐号", "yhzh", w.bankWidth),
        input("Edit9", "备注说明", "bz", 265),
    };

    c.query.objectName = QStringLiteral("Fcxghs1");
    c.query.clientSize = QSize(482, 223);
    c.query.fields = {
        QueryField::likeAlways("Edit1", "名称", "mc"),
        QueryField::like("Edit2", "联系人", "lxr"),
        QueryField::like("Edit3", "联系电话", "lxdh"),
        QueryField::like("Edit4", "联系地址", "lxdz"),
    };

    c.printTitle = w.word + QStringLiteral("资料表");
    return c;
}

// The dialog lives on the stack for the modal loop. The result is whether it wrote any record, not
// how it was closed.
bool addModally(const MasterListConfig &config, QWidget *parent, QSqlDatabase db)
{
    RecordDialog dialog(config.record, db, parent);
    dialog.startAdd();
    ModalLoop::exec(dialog);
    return dialog.wroteAny();
}

} // namespace

namespace PartnerLists {

MasterListConfig suppliers()
{
    // The final 161, against 265 for customers, is the width of the bank-account field.
    return partnerList({"Fghs1", "厂商资料", "ghs", "厂商", "Ftjghs1", "N2", 161});
}

MasterListConfig customers()
{
    return partnerList({"Fkh1", "客户资料", "kh", "客户", "Ftjkh1", "N1", 265});
}

MasterListConfig employees()
{
    MasterListConfig c;
    c.objectName = QStringLiteral("Fyg1");
    c.caption = QStringLiteral("员工资料");
    c.table = QStringLiteral("yg");
    c.columns = {
        centredOnPaper(column("xm", "姓名", 80).printed(50)),
        centredOnPaper(column("xb", "性别", 50, Centred).printed(21)),
        column("zw", "职务", 100),
        column("bm", "部门", 100),
        column("dh", "联系电话", 200).printed(50, "电话"),
        column("dz", "住址", 150).printed(70),
        ListColumn::number("jbgz", "基本工资", 73),
        column("sfz", "身份证编号", 150),
        column("bz", "备注", 200),
    };
    c.deleteItemName = QStringLiteral("N1");
    c.noModifyMessage = QStringLiteral("没有员工可修改！");
    c.noDeleteMessage = QStringLiteral("没有员工可删除！");
    c.confirmDeleteMessage = QStringLiteral("确定要删除此员工么？");

    RecordFormSetup &r = c.record;
    r.objectName = QStringLiteral("Ftjyg1");
    r.table = QStringLiteral("yg");
    r.addCaption = QStringLiteral("新增员工资料");
    r.modifyCaption = QStringLiteral("修改员工资料");
    r.uniqueColumn = QStringLiteral("xm");
    r.duplicateMessage = QStringLiteral("员工姓名不可重复！");
    // Sex is a required two-item choice that starts on 男.
    RecordField sex = required(input("ComboBox1", "性别", "xb", 161, Kind::Choice),
                               QStringLiteral("性别不可为空！"));
    sex.items = QStringList{QStringLiteral("男"), QStringLiteral("女")};
    sex.initial = QStringLiteral("男");
    // Several employees in a row keep the sex last chosen.
    sex.keptAfterAdd = true;
    // Decimal2 is the kind the importer treats as a number field, so salary cells are read as
    // numbers.
    RecordField salary = input("Edit6", "基本工资", "jbgz", 161, Kind::Decimal2);
    salary.initial = QStringLiteral("0");
    r.fields = {
        required(input("Edit1", "姓名", "xm", 161), QStringLiteral("姓名不可为空！")),
        sex,
        input("Edit2", "职务", "zw", 161),
        input("Edit3", "部门", "bm", 161),
        input("Edit4", "联系电话", "dh", 265),
        input("Edit5", "联系住址", "dz", 265),
        salary,
        input("Edit7", "身份证号", "sfz", 265, Kind::Digits),
        input("Edit8", "备注说明", "bz", 265),
    };

    c.query.objectName = QStringLiteral("Fcxyg1");
    c.query.clientSize = QSize(482, 222);
    // 全部 carries no condition; the other two choices bind their own value to `xb = ?`.
    const QueryField sexChoice = QueryField::choice(
        "ComboBox1", "性别",
        {{QStringLiteral("全部"), {}, {}},
         {QStringLiteral("男"), QStringLiteral("xb = ?"), {QStringLiteral("男")}},
         {QStringLiteral("女"), QStringLiteral("xb = ?"), {QStringLiteral("女")}}});
    c.query.fields = {
        QueryField::likeAlways("Edit1", "姓名", "xm"),
        sexChoice,
        QueryField::like("Edit2", "部门", "bm"),
        QueryField::like("Edit3", "联系电话", "dh"),
    };

    c.printTitle = QStringLiteral("员工资料表");
    return c;
}

ListWindow *create(const MasterListConfig &config, const AppContext &context, QWidget *parent)
{
    MasterListConfig c = config;
    // The table is captured by value, so the action does not depend on the local copy after create
    // returns; the caller's configuration is left unchanged.
    c.importRecords = [table = c.table](ListWindow &list) { ImportDialog::openFor(list, table); };
    return new ListWindow(MasterList::spec(c), context, parent);
}

} // namespace PartnerLists

namespace PartnerDialogs {

// Each call builds a fresh configuration before opening the add dialog.
bool addSupplier(QWidget *parent, QSqlDatabase db) { return addModally(PartnerLists::suppliers(), parent, db); }
bool addCustomer(QWidget *parent, QSqlDatabase db) { return addModally(PartnerLists::customers(), parent, db); }
bool addEmployee(QWidget *parent, QSqlDatabase db) { return addModally(PartnerLists::employees(), parent, db); }

} // namespace PartnerDialogs
