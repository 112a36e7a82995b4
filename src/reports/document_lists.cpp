/*
 * Builds the purchase, sales and movement document lists from one recipe. Each public function
 * fills a Shape (kind, names, columns, totals, party label, arrears flag, printed fields), and
 * make turns it into a ListSpec. That spec carries the condition dialog, the row colours, the
 * totals, and the 反审, 查单 and 删除 actions, which call DocumentListActions on the kind. moneyShape
 * supplies the columns that the purchase and sales lists share, taking its captions from a
 * MoneyWords set; movements builds its Shape by hand, without arrears.
 */
#include "document_lists.h"

#include "common/colors.h"
#include "common/lists/list_window.h"
#include "document_list_actions.h"
#include "documents/document_kind.h"

namespace {

const Qt::Alignment Centred = Qt::AlignCenter;

// Left-aligned and vertically centred unless told otherwise.
ListColumn text(const char *field, const char *title, int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ListColumn::text(field, title, width, alignment);
}

// The totalled figures stand on the very light blue.
ListColumn figure(const char *field, const char *title, int width)
{
    return ListColumn::number(field, title, width).on(Colors::figureBlue());
}

// The screen title differs per list (采购日期, 销售日期, 异动日期), but the printout always heads the column
// 日期.
ListColumn date(const char *title)
{
    return text("rq", title, 80, Centred).printed(24, "日期");
}

ListColumn number()
{
    return text("dh", "单号", 120, Centred).printed(38);
}

// What tells the three lists apart.
struct Shape {
    // Points at one of DocumentKind's kinds; make and conditions dereference it, so it must be set
    // before either is called.
    const DocumentKind *kind = nullptr;
    const char *objectName;
    const char *caption;
    const char *conditionsName;
    const char *printTitle;
    QList<ListColumn> columns;
    QStringList totals;
    const char *partyLabel;          // of the condition dialog's Edit1
    bool arrears = false;            // red text for arrears, 只显示欠款单据
    QStringList printFields;
};

QList<QueryField> conditions(const Shape &shape)
{
    // Both texts serve as the item label and as the bound value, so shbj must hold exactly these
    // strings.
    const QString pending = QStringLiteral("未审核");
    const QString approved = QStringLiteral("已审核");
    // An empty text adds no condition: a document without a party or employee is still listed.
    QueryField party = QueryField::like("Edit1", shape.partyLabel, "");
    // Built with no column, then pointed at the kind's own party column.
    party.column = shape.kind->partyColumn;
    QList<QueryField> fields{
        QueryField::dateRange(),
        QueryField::choice("ComboBox1", "审　核",
                           {{QStringLiteral("全部"), QString(), {}},
                            {pending, QStringLiteral("shbj = ?"), {pending}},
                            {approved, QStringLiteral("shbj = ?"), {approved}}}),
        party,
        QueryField::like("Edit2", "员　　工", "jsr"),
        QueryField::like("Edit3", "单　　号", "dh"),
    };
    // Only the money lists get the arrears check box, which keeps rows whose qk is not zero.
    if (shape.arrears)
        fields << QueryField::check("CheckBox2", "只显示欠款单据", "qk <> 0");
    return fields;
}

ListSpec make(const Shape &shape)
{
    const DocumentKind &kind = *shape.kind;
    ListSpec s;
    s.objectName = QString::fromLatin1(shape.objectName);
    s.caption = QString::fromUtf8(shape.caption);
    s.size = QSize(980, 520);
    s.legend = {Colors::pendingGreen(), QStringLiteral("未审核单据")};
    s.columns = shape.columns;
    // The list opens in number order; a query shows its documents as they were saved.
    s.statement = ListStatement::table(kind.headerTable, QStringLiteral("dh"));
    s.opening = ListOpening::pending();
    s.tables = {kind.headerTable};
    // On the money lists, a row with nonzero qk is red and a pending row is green, the two rules
    // combined; the movement list only colours pending rows green.
    s.rowColours = shape.arrears ? RowColour::both(RowColour::red(QStringLiteral("qk"), RowColour::When::NotZero),
                                                   RowColour::pendingGreen())
                                 : RowColour::pendingGreen();
    for (const QString &field : shape.totals)
        s.totals << ListTotal{field, QString()};

    s.conditions.objectName = QString::fromLatin1(shape.conditionsName);
    s.conditions.fields = conditions(shape);
    s.conditions.focusField = QStringLiteral("Edit1");
    // Enter in 单号 runs the query, also where 只显示欠款单据 follows it.
    s.conditions.runField = QStringLiteral("Edit3");
    // A copy of the conditions and the table name go into the lambda by value, so it does not
    // depend on s after make returns.
    const QueryFormSetup form = s.conditions;
    const QString table = kind.headerTable;
    s.statementFor = [form, table](const QueryValues &values) {
        return ListStatement::table(table).where(form.filterFor(values));
    };

    s.print.title = QString::fromUtf8(shape.printTitle);
    s.print.fields = shape.printFields;

    const DocumentKind *k = shape.kind;
    // The three custom buttons hold the kind pointer. 反审 and 删除 also sit in the popup menu, and 查单
    // runs on a double click too.
    s.actions = {
        ListAction::custom("SB44", "反审", [k](ListWindow &w) { DocumentListActions::unapprove(w, *k); },
                           QStyle::SP_BrowserReload)
            .inPopup("N2", "反审核"),
        ListAction::custom("SB55", "查单", [k](ListWindow &w) { DocumentListActions::view(w, *k); },
                           QStyle::SP_FileDialogContentsView)
            .onDoubleClickToo(),
        ListAction::custom("SB66", "删除", [k](ListWindow &w) { DocumentListActions::remove(w, *k); },
                           QStyle::SP_TrashIcon)
            .inPopup("N1"),
        ListAction::query(),
        ListAction::print(),
        ListAction::exporting(),
        ListAction::close(),
    };
    return s;
}

// What the purchase and sales lists share: the columns of their money, the
// totals under them, red arrears, 只显示欠款单据 and the printed columns.
struct MoneyWords {
    // The fields are positional: the brace lists in purchases and sales must follow this field
    // order.
    const char *objectName, *caption, *conditionsName, *printTitle;
    const char *dateTitle, *partyTitle, *partyLabel, *payableTitle, *paidTitle;
    bool remarkBeforeMaker;      // the sales list shows 备注 before 制单
};

Shape moneyShape(const DocumentKind &kind, const MoneyWords &w)
{
    Shape shape;
    shape.kind = &kind;
    shape.objectName = w.objectName;
    shape.caption = w.caption;
    shape.conditionsName = w.conditionsName;
    shape.printTitle = w.printTitle;
    shape.partyLabel = w.partyLabel;
    // Latin-1 copies of the kind's column names, held in locals for the const char * parameters of
    // text and figure.
    const QByteArray party = kind.partyColumn.toLatin1();
    const QByteArray payable = kind.payableColumn.toLatin1();
    const QByteArray paid = kind.paidColumn.toLatin1();
    shape.columns = {date(w.dateTitle), number(), text(party.constData(), w.partyTitle, 150).printed(44),
                     figure("hjsl", "合计数量", 70).printed(24), figure("hjje", "合计金额", 80).printed(30),
                     ListColumn::number("yhe", "抹零额", 60), figure(payable.constData(), w.payableTitle, 80),
                     figure(paid.constData(), w.paidTitle, 80), figure("qk", "欠款", 80).printed(30),
                     text("jsr", "经办人", 70)};
    const ListColumn maker = text("zhidan", "制单", 80);
    const ListColumn remark = text("bz", "备注", 150);
    // remarkBeforeMaker only swaps the order: sales shows 备注 then 制单, purchase shows 制单 then 备注.
    shape.columns << (w.remarkBeforeMaker ? remark : maker) << (w.remarkBeforeMaker ? maker : remark)
                  << text("kdrq", "开单日期", 80, Centred) << text("shbj", "审核", 55, Centred);
    // Five totals: quantity, amount, the kind's payable and paid columns, and arrears.
    shape.totals = {QStringLiteral("hjsl"), QStringLiteral("hjje"), kind.payableColumn, kind.paidColumn,
                    QStringLiteral("qk")};
    shape.arrears = true;
    shape.printFields = {QStringLiteral("rq"), QStringLiteral("dh"), kind.partyColumn, QStringLiteral("hjsl"),
                         QStringLiteral("hjje"), QStringLiteral("qk")};
    return shape;
}

} // namespace

namespace DocumentLists {

ListSpec purchases()
{
    return make(moneyShape(DocumentKind::purchase(), {"Fcggl1", "采购单据", "Fcxcg1", "采购单据汇总表", "采购日期",
                                                      "厂商", "厂　　商", "应付额", "实付额", false}));
}

ListSpec sales()
{
    // Wholesale and retail documents share their tables, their stock rule and their viewer.
    return make(moneyShape(DocumentKind::wholesale(), {"Fxsgl1", "销售单据", "Fcxxs1", "销售单据汇总表", "销售日期",
                                                       "客户", "客　　户", "应收额", "实收额", true}));
}

// No arrears here: no payable or paid columns, no red rows, no 只显示欠款单据, and totals of quantity and
// amount only.
ListSpec movements()
{
    Shape shape;
    shape.kind = &DocumentKind::movement();
    shape.objectName = "Frkgl1";
    shape.caption = "库存异动单据";
    shape.conditionsName = "Fcxrk1";
    shape.printTitle = "异动单据汇总表";
    shape.columns = {date("异动日期"), number(), text("lx", "异动原因", 130).printed(36),
                     figure("hjsl", "合计数量", 70).printed(24), figure("hjje", "合计金额", 80).printed(30),
                     text("jsr", "经办人", 70).printed(30), text("zhidan", "制单", 80), text("bz", "备注", 200),
                     text("kdrq", "开单日期", 80, Centred), text("shbj", "审核", 55, Centred)};
    shape.totals = {QStringLiteral("hjsl"), QStringLiteral("hjje")};
    shape.partyLabel = "类　　型";
    shape.printFields = {QStringLiteral("rq"), QStringLiteral("dh"), QStringLiteral("lx"), QStringLiteral("hjsl"),
                         QStringLiteral("hjje"), QStringLiteral("jsr")};
    return make(shape);
}

// Builds a window straight from a spec, with no window host lookup, unlike the detail lists.
ListWindow *create(const ListSpec &spec, const AppContext &context, QWidget *parent)
{
    return new ListWindow(spec, context, parent);
}

} // namespace DocumentLists
