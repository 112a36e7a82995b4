#include "commission.h"

#include "common/database/chinese_order.h"
#include "common/database/money_sum.h"
#include "common/colors.h"
#include "common/lists/list_window.h"
#include "documents/product_match.h"
#include "statistics.h"

namespace {

ListColumn figure(const char *field, const char *title)
{
    return ListColumn::number(field, title, 110).printed(40).on(Colors::figureBlue());
}

// Each ledger row meets the one product row postings find for it (the
// oldest of the same code, name and unit), so it counts once even when two
// product rows share the triple; a row whose product is gone, or a factor
// left empty, earns nothing. The products are summed exactly and rounded
// once, and the total is its two parts (SQLite computes each part once).
ListStatement commissionStatement()
{
    const QString perUnit = MoneySum::productTotal(QStringLiteral("x.sl"), QStringLiteral("p.slt"));
    const QString onAmount = MoneySum::productTotal(QStringLiteral("x.je"), QStringLiteral("p.jet"));
    ListStatement s;
    s.select = QStringLiteral("ifnull(x.jsr, '') AS yuangong, %1 AS sltc, %2 AS jetc, %3 AS ztc")
                   .arg(perUnit, onAmount, MoneySum::add({perUnit, onAmount}));
    s.from = QStringLiteral("xsfx AS x LEFT JOIN sp AS p ON p.id = "
                            "(SELECT id FROM sp WHERE %1 ORDER BY id LIMIT 1)")
                 .arg(ProductMatch::conditionOn(QStringLiteral("x")));
    // A sale kept without its employee, as NULL or as '', is one blank row,
    // as the statistics group it.
    s.groupBy = ProductMatch::sameText(QStringLiteral("x.jsr"));
    // Ordered by the result's own column.
    s.order = ChineseOrder::sortKey(QStringLiteral("yuangong"));
    s.key = QStringLiteral("yuangong");
    return s;
}

} // namespace

namespace Commission {

ListSpec spec()
{
    ListSpec s;
    s.objectName = QStringLiteral("Fxstj3");
    s.caption = QStringLiteral("员工提成表");
    s.size = QSize(640, 473);
    s.columns = {
        ListColumn::text("yuangong", "员工", 120).printed(50),
        figure("sltc", "销售提成额"),
        figure("jetc", "金额提成额"),
        figure("ztc", "总提成额"),
    };
    s.statement = commissionStatement();
    s.tables = {QStringLiteral("xsfx"), QStringLiteral("sp")};
    s.opening = ListOpening::empty();
    s.pageSize = 1000;
    s.rowColours = RowColour::red(QStringLiteral("ztc"), RowColour::When::Negative);
    s.totals = {{QStringLiteral("sltc"), {}}, {QStringLiteral("jetc"), {}}, {QStringLiteral("ztc"), {}}};
    s.totalsBeforeQuery = QStringLiteral("0.00");

    QueryField range = QueryField::dateRange("x.rq");
    range.label = QStringLiteral("日期范围");
    s.conditions.fields = {range, QueryField::like("Edit1", "员　　工", "x.jsr")};
    s.conditions.fields[1].width = 100;
    s.conditions.focusField = QStringLiteral("Edit1");
    s.conditionsOnWindow = true;
    s.enterMovesToButtons = true;
    s.closedMessage = QStringLiteral("数据表未打开，请先统计！");

    s.print.title = QStringLiteral("销售统计表（提成）");
    s.actions = {ListAction::query("BB1", "统计"), ListAction::print("BB2"), ListAction::exporting("BB3"),
                 ListAction::close("BB4")};
    return s;
}

ListWindow *create(const AppContext &context)
{
    auto *w = new ListWindow(spec(), context);
    Statistics::announceRuns(w);
    return w;
}

} // namespace Commission
