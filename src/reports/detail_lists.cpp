/*
 * Builds a ledger's detail list from its LedgerKind. The kind supplies the table, captions,
 * partner column and whether cost columns appear, and spec turns these into columns, totals,
 * conditions, print title and actions. conditionFields is kept apart so that the statistics can
 * reuse the same condition fields. show hands the window host the detail window's class name
 * together with a factory, so a new ListWindow is built from spec only when the host calls that
 * factory.
 */
#include "detail_lists.h"

#include "common/colors.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"

namespace {

// A numeric column on the figure blue, used for quantity, amount and the cost columns.
ListColumn figure(const char *field, const char *title, int width)
{
    return ListColumn::number(field, title, width).on(Colors::figureBlue());
}

} // namespace

namespace DetailLists {

QList<QueryField> conditionFields(const LedgerKind &kind)
{
    // Made with an empty label and column, then given the ledger's own partner label and column:
    // ghs for purchase, kh for sales, lx for movement.
    QueryField partner = QueryField::like("Edit1", "", "");
    partner.label = kind.partnerLabel;
    partner.column = kind.partnerColumn;
    // The type choice filters on the sign of sl. A row with sl = 0 matches neither the in item nor
    // the out item, so it shows only under 全部.
    return {
        QueryField::dateRange(),
        QueryField::choice("ComboBox1", "类　型",
                           {{QStringLiteral("全部"), {}, {}},
                            {kind.inItem, QStringLiteral("sl > 0"), {}},
                            {kind.outItem, QStringLiteral("sl < 0"), {}}}),
        partner,
        QueryField::like("Edit2", "员　　工", "jsr"),
        QueryField::like("Edit3", "商品编码", "txm"),
        QueryField::like("Edit4", "商品名称", "ppgg"),
        QueryField::like("Edit5", "单　　号", "dh"),
    };
}

ListSpec spec(const LedgerKind &kind)
{
    ListSpec s;
    s.objectName = kind.detailName();
    s.caption = kind.detailCaption();
    // The 140 extra pixels make room for the two 72-wide cost columns.
    s.size = QSize(kind.hasCost ? 1000 : 860, 473);
    s.legend = {Colors::red(), kind.returnsLegend};
    s.columns = {
        ListColumn::text("rq", "日期", 78).printed(22),
        ListColumn::text("txm", "编码", 80).printed(28),
        ListColumn::text("ppgg", "商品名称", 150).printed(60),
        ListColumn::text("dw", "单位", 40, Qt::AlignCenter).printed(14),
        figure("sl", "数量", 60).printed(18),
        ListColumn::number("jg", "单价", 60).printed(20),
        figure("je", "金额", 72).printed(24),
    };
    s.totals = {{QStringLiteral("sl"), {}}, {QStringLiteral("je"), {}}};
    if (kind.hasCost) {
        s.columns << figure("cbje", "成本额", 72).onlyFor(ListRight::administrator())
                  << figure("maoli", "毛利润", 72).onlyFor(ListRight::administrator());
        s.totals << ListTotal{QStringLiteral("cbje"), {}} << ListTotal{QStringLiteral("maoli"), {}};
    }
    s.columns << ListColumn::text(kind.partnerColumn, kind.partnerTitle, 100) << ListColumn::text("jsr", "经办人", 60)
              << ListColumn::text("dh", "单号", 120);
    s.statement = ListStatement::table(kind.table);
    s.tables = {kind.table};
    s.opening = ListOpening::today();
    s.rowColours = RowColour::red(QStringLiteral("sl"), RowColour::When::Negative);

    s.conditions.objectName = kind.detailConditionsName();
    s.conditions.fields = conditionFields(kind);
    s.conditions.focusField = QStringLiteral("Edit1");
    s.conditions.clientSize = QSize(482, 250);
    s.print.title = kind.detailCaption();
    s.actions = {ListAction::query(), ListAction::print(), ListAction::exporting(), ListAction::close()};
    return s;
}

ListWindow *show(const LedgerKind &kind, const AppContext &context)
{
    if (!context.host)
        return nullptr;
    return qobject_cast<ListWindow *>(
        context.host->show(kind.detailWindow(), [&kind, &context] { return new ListWindow(spec(kind), context); }));
}

} // namespace DetailLists
