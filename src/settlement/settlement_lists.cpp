/*
 * Builds the list specs for settlement from the shared ListSpec building blocks. One spec covers a
 * side's payments or receipts, another that side's open bills, and a third covers other income and
 * expenses. Each spec gives columns with their screen width and print width in millimetres, how
 * the list opens, row colours, totals, and the query conditions. It also attaches that list's
 * actions. The bills list wraps its statement so every query carries the approval condition on top
 * of the user's conditions.
 */
#include "settlement_lists.h"

#include "bill_list_actions.h"
#include "common/colors.h"
#include "common/database/money_sum.h"
#include "income_expense_list_actions.h"
#include "settlement_list_actions.h"

namespace {

enum class Cell { Text, Figure, TintedFigure };

// Text cells become text columns and both figure kinds become number columns; TintedFigure
// additionally takes the blue figure colour.
ListColumn column(const QString &field, const QString &title, int width, double printMm, Cell cell = Cell::Text)
{
    ListColumn c = cell == Cell::Text ? ListColumn::text(field, title, width) : ListColumn::number(field, title, width);
    if (cell == Cell::TintedFigure)
        c = c.on(Colors::figureBlue());
    return c.printed(printMm);
}

// An empty condition and no values make an unfiltered choice, as used for "全部".
QueryField::Choice choice(const QString &text, const char *condition = "", const QVariantList &values = {})
{
    return {text, QString::fromLatin1(condition), values};
}

// Builds a like field with empty default names, then gives it its own label and column.
QueryField textField(const char *objectName, const QString &label, const QString &column)
{
    QueryField f = QueryField::like(objectName, "", "");
    f.label = label;
    f.column = column;
    return f;
}

const QString Approved = QStringLiteral("已审核");

ListFilter approvedBills(ListFilter filter)
{
    // Binds the approved mark as a parameter rather than splicing it into the SQL text.
    filter.add(QStringLiteral("shbj = ?"), {Approved});
    return filter;
}

} // namespace

ListSpec SettlementLists::settlements(const SettlementKind &kind)
{
    ListSpec s;
    s.objectName = kind.listName;
    s.caption = kind.listCaption;
    s.legend = {Colors::red(), kind.signHint};
    s.columns = {column("rq", "日期", 90, 24), column("dh", "单号", 125, 34),
                 column(kind.partyColumn, kind.partyTitle, 170, 52),
                 column("je", kind.amountTitle, 90, 30, Cell::TintedFigure), column("jsr", "经办人", 80, 28),
                 column("bz", "备注", 150, 0), column("shbj", "审核", 60, 0)};
    s.statement = ListStatement::table(kind.rowTable);
    s.tables = {kind.rowTable};
    s.opening = ListOpening::today();
    // A negative amount marks the row red, combined with the green pending colour.
    s.rowColours = RowColour::both(RowColour::red(QStringLiteral("je"), RowColour::When::Negative),
                                   RowColour::pendingGreen());
    s.totals = {{QStringLiteral("je"), QString()}};
    s.conditions.objectName = kind.conditionsName;
    s.conditions.fields = {
        QueryField::dateRange(),
        QueryField::choice("ComboBox1", "审　核",
                           {choice(QStringLiteral("全部")), choice(QStringLiteral("未审核"), "shbj = ?", {QStringLiteral("未审核")}),
                            choice(Approved, "shbj = ?", {Approved})}),
        QueryField::choice("ComboBox2", "类　型",
                           {choice(QStringLiteral("全部")), choice(kind.positiveKind, "je > 0"),
                            choice(kind.negativeKind, "je < 0")}),
        textField("Edit1", kind.queryPartyLabel, kind.partyColumn),
        QueryField::like("Edit2", "员　　工", "jsr"),
        QueryField::like("Edit3", "单　　号", "dh"),
    };
    s.conditions.focusField = QStringLiteral("Edit1");
    s.print.title = kind.listPrintTitle;
    s.actions = SettlementListActions::make(kind);
    return s;
}

ListSpec SettlementLists::bills(const SettlementKind &kind)
{
    ListSpec s;
    s.objectName = kind.billListName;
    s.caption = kind.billListCaption;
    s.legend = {Colors::red(), kind.billSignHint};
    s.columns = {column("rq", "日期", 90, 24), column("dh", "单号", 125, 34),
                 column(kind.partyColumn, kind.partyTitle, 170, 48),
                 column(kind.dueColumn, kind.dueTitle, 85, 28, Cell::Figure),
                 column(kind.settledColumn, kind.settledTitle, 85, 28, Cell::Figure),
                 column("qk", "欠款", 85, 28, Cell::TintedFigure), column("jsr", "经办人", 80, 0),
                 column("bz", "备注", 150, 0)};
    s.statement = ListStatement::table(kind.billTable);
    s.tables = {kind.billTable};
    ListFilter open;
    // Only bills with nonzero arrears open the list, and approvedBills further limits them to
    // approved ones.
    open.add(QStringLiteral("qk <> 0"));
    s.opening = ListOpening::where(approvedBills(open));
    s.rowColours = RowColour::red(QStringLiteral("qk"), RowColour::When::Negative);
    s.totals = {{QStringLiteral("qk"), QString()}};
    s.totalsNote = {QStringLiteral("默认显示全部数据"), true};
    s.conditions.objectName = kind.billConditionsName;
    QueryField billKinds = QueryField::choice("ComboBox1", "类　型",
                                              {choice(QStringLiteral("全部"), "qk <> 0"), choice(kind.owedKind, "qk > 0"),
                                               choice(kind.owedBackKind, "qk < 0")});
    billKinds.typingMovesOn = kind.kindTypingMovesOn;
    s.conditions.fields = {
        QueryField::dateRange(),
        billKinds,
        textField("Edit1", kind.queryPartyLabel, kind.partyColumn),
        QueryField::like("Edit2", "员　　工", "jsr"),
        QueryField::like("Edit3", "单　　号", "dh"),
    };
    s.conditions.focusField = QStringLiteral("Edit1");
    // Only approved documents are bills, whatever the conditions.
    const QueryFormSetup conditions = s.conditions;
    const ListStatement statement = s.statement;
    s.statementFor = [conditions, statement](const QueryValues &values) {
        // The approved condition is added to whatever the user's conditions produce, so no query
        // can show unapproved documents.
        return statement.where(approvedBills(conditions.filterFor(values)));
    };
    s.print.title = kind.billPrintTitle;
    s.actions = BillListActions::make(kind);
    return s;
}

ListSpec SettlementLists::incomeExpenses()
{
    ListSpec s;
    s.objectName = QStringLiteral("Fszfx1");
    s.caption = QStringLiteral("其他收支明细表");
    s.legend = {Colors::red(), QStringLiteral("支出费用")};
    s.columns = {column("rq", "日期", 90, 26), column("lb", "类别", 60, 20), column("xm", "项目", 150, 46),
                 column("se", "收入额", 90, 30, Cell::TintedFigure), column("ze", "支出额", 90, 30, Cell::TintedFigure),
                 column("jsr", "经办人", 80, 28), column("bz", "备注", 170, 0)};
    s.statement = ListStatement::table(QStringLiteral("szfx"));
    s.tables = {QStringLiteral("szfx")};
    s.opening = ListOpening::today();
    // Here a positive expense marks the row red, unlike the sign rule in the other lists.
    s.rowColours = RowColour::red(QStringLiteral("ze"), RowColour::When::Positive);
    // Income, expense, and income less expense (at the right, under 备注).
    s.totals = {{QStringLiteral("se"), QString()}, {QStringLiteral("ze"), QString()},
                {QStringLiteral("bz"), MoneySum::sum(QStringLiteral("se - ze"))}};
    s.conditions.objectName = QStringLiteral("Fcxszfx1");
    s.conditions.fields = {
        QueryField::dateRange(),
        QueryField::like("Edit1", "收支项目", "xm"),
        QueryField::choice("ComboBox1", "类　别",
                           {choice(QStringLiteral("全部")), choice(QStringLiteral("收入"), "lb = ?", {QStringLiteral("收入")}),
                            choice(QStringLiteral("支出"), "lb = ?", {QStringLiteral("支出")})}),
        QueryField::like("Edit2", "员　　工", "jsr"),
    };
    s.conditions.focusField = QStringLiteral("Edit1");
    s.print.title = QStringLiteral("其他收支明细表");
    s.closedMessage = QStringLiteral("收支表未打开，请先查询！");
    s.actions = IncomeExpenseListActions::make();
    return s;
}
