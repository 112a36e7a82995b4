/*
 * Builds the product in/out statistics list. statementFor turns a name-or-code text and an
 * optional date range into one filter, applied alike to cgfx, xsfx and rkfx. ledgerPart totals
 * each ledger per product, the three parts are joined with UNION ALL, and the union is totalled
 * per product again, with the balance worked out in SQL. spec ties that statement to the window's
 * conditions, columns, totals, colours and print settings, and create gives the spec to a new
 * ListWindow.
 */
#include "stock_in_out.h"

#include "common/database/chinese_order.h"
#include "common/colors.h"
#include "common/lists/list_window.h"
#include "documents/product_match.h"

namespace {

// The three product columns: each ledger part's GROUP BY and the list's row key.
const QString Product = QStringLiteral("txm, ppgg, dw");

// A number column 70 wide on screen and 25 on paper; onPaper swaps the printed title, as "变动数量"
// does for "异动数量".
ListColumn figure(const char *field, const char *title, const char *onPaper = nullptr)
{
    return ListColumn::number(field, title, 70).printed(25, onPaper);
}

// One ledger's rows totalled per product, its figures in its own two of the
// six columns (the others 0). Each ledger is grouped along its product index
// before the three are put together, so the union is as small as the
// products; the union is then grouped as a product is matched.
QString ledgerPart(const QString &table, int slot, const QString &where)
{
    // Six expressions in the order of names below; slot picks the pair that gets real totals, e.g.
    // slot 1 gives 0, 0, money_total(sl), money_total(je), 0, 0.
    QStringList figures;
    for (int i = 0; i < 3; ++i) {
        figures << (i == slot ? QStringLiteral("money_total(sl)") : QStringLiteral("0"))
                << (i == slot ? QStringLiteral("money_total(je)") : QStringLiteral("0"));
    }
    // This order must match the slot order, so each ledger's totals land under the column titled
    // for it.
    static const QStringList names{QStringLiteral("cgsl"), QStringLiteral("cgje"), QStringLiteral("xssl"),
                                   QStringLiteral("xsje"), QStringLiteral("rksl"), QStringLiteral("rkje")};
    for (int i = 0; i < figures.size(); ++i)
        figures[i] += QStringLiteral(" AS ") + names.at(i);
    // The same where text goes into every part, which is why the bound values are added once per
    // part.
    return QStringLiteral("SELECT ") + ProductMatch::groupedColumns() + QStringLiteral(", ")
        + figures.join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + table + where + QStringLiteral(" GROUP BY ") + Product;
}

} // namespace

namespace StockInOut {

ListStatement statementFor(const QString &nameOrCode, bool inRange, const QDate &from, const QDate &to)
{
    // The same conditions in each ledger: name or code, then the dates.
    ListFilter each;
    // A blank or all-space text adds no name condition.
    if (!nameOrCode.trimmed().isEmpty())
        each.addLikeAny({QStringLiteral("ppgg"), QStringLiteral("txm")}, nameOrCode);
    if (inRange)
        each.addDateRange(QStringLiteral("rq"), from, to);
    // Built once and reused in all three parts, so each ledger is narrowed in exactly the same
    // way.
    const QString where = each.whereClause();

    ListStatement s;
    // The balance is added in fixed point too, not as doubles: bought - sold + moved.
    s.select = ProductMatch::regroupedColumns() + QStringLiteral(
        ", money_total(cgsl) AS cgsl, money_total(cgje) AS cgje, money_total(xssl) AS xssl, "
        "money_total(xsje) AS xsje, money_total(rksl) AS rksl, money_total(rkje) AS rkje, "
        "money_add(money_total(cgsl), -money_total(xssl), money_total(rksl)) AS ysl, "
        "money_add(money_total(cgje), -money_total(xsje), money_total(rkje)) AS yje");
    // Part order is cgfx, xsfx, rkfx, matching slots 0, 1 and 2.
    s.from = QStringLiteral("(") + ledgerPart(QStringLiteral("cgfx"), 0, where) + QStringLiteral(" UNION ALL ")
        + ledgerPart(QStringLiteral("xsfx"), 1, where) + QStringLiteral(" UNION ALL ")
        + ledgerPart(QStringLiteral("rkfx"), 2, where) + QStringLiteral(") AS zj");
    // One copy of the bound values per part, in union order; adding or removing a part must change
    // this count.
    s.fromValues << each.values << each.values << each.values;
    // Rows from the three ledgers for one product merge here into a single row.
    s.groupBy = ProductMatch::regroupKey();
    s.order = ChineseOrder::sortKey(QStringLiteral("txm"));
    s.key = Product;
    return s;
}

ListSpec spec()
{
    ListSpec s;
    s.objectName = QStringLiteral("Fkctj1");
    s.caption = QStringLiteral("商品进销存统计表");
    s.size = QSize(960, 473);
    s.columns = {
        ListColumn::text("txm", "编码", 100),
        ListColumn::text("ppgg", "商品名称", 160).printed(60),
        ListColumn::text("dw", "单位", 40, Qt::AlignCenter).printed(14),
        figure("cgsl", "采购数量"),
        figure("cgje", "采购金额"),
        figure("xssl", "销售数量"),
        figure("xsje", "销售金额"),
        figure("rksl", "异动数量", "变动数量"),
        figure("rkje", "异动金额", "变动金额"),
        figure("ysl", "结存数量").on(Colors::figureBlue()),
        figure("yje", "结存金额").on(Colors::figureBlue()),
    };
    // The statement with no conditions; the list opens empty, so it is only a default until 统计
    // runs.
    s.statement = statementFor(QString(), false, {}, {});
    s.tables = {QStringLiteral("cgfx"), QStringLiteral("xsfx"), QStringLiteral("rkfx")};
    s.opening = ListOpening::empty();
    s.pageSize = 5000;
    // A row turns red when its balance amount yje is below zero.
    s.rowColours = RowColour::red(QStringLiteral("yje"), RowColour::When::Negative);
    s.totals = {{QStringLiteral("ysl"), {}}, {QStringLiteral("yje"), {}}};
    s.totalsNote = {QStringLiteral("结存＝采购－销售＋异动")};

    QueryField range = QueryField::dateRange();
    range.label = QStringLiteral("日期范围");
    QueryField text = QueryField::like("Edit1", "编码或品名", "");
    text.width = 120;
    s.conditions.fields = {text, range};
    s.conditions.focusField = QStringLiteral("Edit1");
    s.conditions.runField = QStringLiteral("Edit1");
    s.conditionsOnWindow = true;
    // The value indexes follow conditions.fields: 0 is the name-or-code text and 1 is the date
    // range. Reordering the fields means changing these indexes.
    s.statementFor = [](const QueryValues &values) {
        // dates.checked decides whether from and to are used at all.
        const QueryValue dates = values.value(1);
        return statementFor(values.value(0).text, dates.checked, dates.from, dates.to);
    };
    s.closedMessage = QStringLiteral("统计表未打开，请先统计！");

    s.print.title = QStringLiteral("商品进销存统计表");
    s.print.orientation = QPageLayout::Landscape;
    s.print.summaryCaption = QStringLiteral("总　　计");
    s.actions = {ListAction::query("BB1", "统计"), ListAction::print("BB2"), ListAction::exporting("BB3"),
                 ListAction::close("BB4")};
    return s;
}

ListWindow *create(const AppContext &context)
{
    return new ListWindow(spec(), context);
}

} // namespace StockInOut
