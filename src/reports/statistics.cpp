#include "statistics.h"

#include "common/database/chinese_order.h"
#include "common/colors.h"
#include "common/widgets/dialogs.h"
#include "common/lists/list_totals_bar.h"
#include "common/lists/list_window.h"
#include "detail_lists.h"
#include "documents/product_match.h"

namespace {

const QString Radios = QStringLiteral("RB");
const QString DateRange = QStringLiteral("CheckBox1");

ListColumn figure(const char *field, const char *title, int width)
{
    return ListColumn::number(field, title, width).on(Colors::figureBlue());
}

// The column a grouping groups by: one of the ledger's own.
QString groupColumn(const LedgerKind &kind, Statistics::Grouping g)
{
    switch (g) {
    case Statistics::Grouping::Partner: return kind.partnerColumn;
    case Statistics::Grouping::Employee: return QStringLiteral("jsr");
    case Statistics::Grouping::None: break;
    }
    return {};
}

// The text of a group column equals the value; an empty value also finds rows without one.
void addSameText(ListFilter &filter, const QString &column, const QVariant &value)
{
    const QString text = value.isNull() ? QString(QLatin1String("")) : value.toString();
    filter.add(QStringLiteral("%1 = ? OR (%1 IS NULL AND ? = '')").arg(column), {text, text});
}

// The group column as a grouping shows it: hidden when there is none.
void showGrouping(ListWindow &w, const LedgerKind &kind, const QueryValues &values)
{
    const Statistics::Grouping g = Statistics::groupingOf(w.spec().conditions, values);
    w.setColumnHidden(QStringLiteral("fenzu"), g == Statistics::Grouping::None);
    w.setColumnTitle(QStringLiteral("fenzu"),
                     g == Statistics::Grouping::Partner ? kind.partnerTitle : QStringLiteral("经办人"));
}

// A new grouping chosen: the shown statistics is gone; its totals read 0,
// but for the sales statistics, whose totals are left empty.
void choose(ListWindow &w, const LedgerKind &kind, const QueryValues &values)
{
    w.closeRows();
    showGrouping(w, kind, values);
    if (kind.hasCost || !w.totalsBar())
        return;
    for (const ListTotal &t : w.spec().totals)
        w.totalsBar()->setText(t.field, QStringLiteral("0"));
}

void runDrillDown(const LedgerKind &kind, ListWindow &statistics)
{
    const std::optional<QSqlRecord> row = statistics.requireCurrent(QStringLiteral("没有数据可查阅！"));
    if (!row)
        return;
    const ListFilter filter =
        Statistics::drillFilter(kind, statistics.spec().conditions, statistics.lastQuery(), *row);
    if (ListWindow *details = DetailLists::show(kind, statistics.context()))
        details->runFilter(filter);
}

} // namespace

namespace Statistics {

Grouping groupingOf(const QueryFormSetup &conditions, const QueryValues &values)
{
    return Grouping(conditions.chosen(values, Radios));
}

ListStatement statementFor(const LedgerKind &kind, const QueryFormSetup &conditions, const QueryValues &values)
{
    const QString group = groupColumn(kind, groupingOf(conditions, values));
    QStringList figures{QStringLiteral("zsl"), QStringLiteral("zje")};
    QStringList sums{QStringLiteral("money_sum(sl) AS zsl"), QStringLiteral("money_sum(je) AS zje")};
    if (kind.hasCost) {
        figures << QStringLiteral("zcb") << QStringLiteral("zmaoli");
        sums << QStringLiteral("money_sum(cbje) AS zcb") << QStringLiteral("money_sum(maoli) AS zmaoli");
    }
    QStringList summed;
    for (const QString &f : figures)
        summed << QStringLiteral("money_sum(%1) AS %1").arg(f);

    // The ledger's rows grouped along its product index; then the groups
    // with an absent or empty code, unit or group (partner, employee) are
    // grouped again, as postings and the drill-down match them. The others
    // are one row each already, and are not sorted again.
    QString product = QStringLiteral("txm, ppgg, dw");
    QString grouped = ProductMatch::groupedColumns();
    QString shown = ProductMatch::regroupedColumns();
    QString key = ProductMatch::regroupKey();
    QString given = ProductMatch::givenCondition();
    ListStatement s;
    s.order = ChineseOrder::sortKey(QStringLiteral("txm"));
    s.key = QStringLiteral("txm, ppgg, dw");
    if (!group.isEmpty()) {
        // Ordered by the result's own column, the group as "fenzu".
        const QString fenzu = QStringLiteral("fenzu");
        product = group + QStringLiteral(", ") + product;
        grouped = group + QStringLiteral(" AS jxc_fenzu, ") + grouped;
        const QString same = ProductMatch::sameText(QStringLiteral("jxc_fenzu"));
        shown = same + QStringLiteral(" AS fenzu, ") + shown;
        key = same + QStringLiteral(", ") + key;
        given = QStringLiteral("jxc_fenzu > '' AND ") + given;
        s.order = ChineseOrder::sortKey(fenzu);
        s.key = fenzu + QStringLiteral(", ") + s.key;
    }
    const ListFilter filter = conditions.filterFor(values);
    s.from = QStringLiteral("(WITH jxc_g AS MATERIALIZED (SELECT %1, %2 FROM %3%4 GROUP BY %5) "
                            "SELECT %6, %7 FROM jxc_g WHERE %8 "
                            "UNION ALL SELECT %6, %9 FROM jxc_g WHERE (%8) IS NOT 1 GROUP BY %10) AS jxc_s")
                 .arg(grouped, sums.join(QStringLiteral(", ")), kind.table, filter.whereClause(), product, shown,
                      figures.join(QStringLiteral(", ")), given, summed.join(QStringLiteral(", ")), key);
    s.fromValues = filter.values;
    s.groupedInFrom = true;
    return s;
}

ListFilter drillFilter(const LedgerKind &kind, const QueryFormSetup &conditions, const QueryValues &values,
                       const QSqlRecord &row)
{
    ListFilter f;
    // The product as postings find it: an empty code or unit also finds rows without one.
    f.add(ProductMatch::condition(),
          ProductMatch::bindings({row.value(QStringLiteral("txm")).toString(),
                                  row.value(QStringLiteral("ppgg")).toString(),
                                  row.value(QStringLiteral("dw")).toString()}));
    const QString group = groupColumn(kind, groupingOf(conditions, values));
    if (!group.isEmpty())
        addSameText(f, group, row.value(QStringLiteral("fenzu")));
    // Only the date range goes with it; the text and type filters do not.
    const int range = conditions.indexOf(DateRange);
    if (range >= 0 && values.value(range).checked)
        f.addDateRange(QStringLiteral("rq"), values.at(range).from, values.at(range).to);
    return f;
}

ListSpec spec(const LedgerKind &kind)
{
    ListSpec s;
    s.objectName = kind.statisticsName();
    s.caption = kind.statisticsCaption();
    s.legend = {Colors::red(), kind.returnsLegend};
    s.columns = {
        ListColumn::text("txm", "编码", 90).printed(30),
        ListColumn::text("ppgg", "商品名称", 200).printed(80),
        ListColumn::text("dw", "单位", 50, Qt::AlignCenter).printed(20),
        figure("zsl", "数量", 80).printed(28),
        figure("zje", "金额", 90).printed(32),
    };
    s.totals = {{QStringLiteral("zsl"), {}}, {QStringLiteral("zje"), {}}};
    if (kind.hasCost) {
        s.columns << figure("zcb", "成本额", 90).onlyFor(ListRight::administrator())
                  << figure("zmaoli", "毛利润", 90).onlyFor(ListRight::administrator());
        s.totals << ListTotal{QStringLiteral("zcb"), {}} << ListTotal{QStringLiteral("zmaoli"), {}};
    }
    s.columns << ListColumn::text("fenzu", "分组", 120);
    s.statement = statementFor(kind, s.conditions, {});
    s.tables = {kind.table};
    s.opening = ListOpening::empty();
    // The first read costs the whole grouping anyway, and a small statistics
    // comes whole with it; a larger one keeps its result for the later pages.
    s.pageSize = 1000;
    s.rowColours = RowColour::red(QStringLiteral("zsl"), RowColour::When::Negative);
    s.totalsBeforeQuery = QString();

    QueryFormSetup &c = s.conditions;
    c.objectName = kind.statisticsConditionsName();
    c.caption = QStringLiteral("按条件统计");
    c.mainCaption = QStringLiteral("统计");
    c.fields = DetailLists::conditionFields(kind);
    c.fields << QueryField::radios("RB", {{QStringLiteral("不分组统计"), {}, {}},
                                          {kind.partnerGrouping, {}, {}},
                                          {QStringLiteral("员工分组统计"), {}, {}}});
    c.focusField = QStringLiteral("Edit1");
    c.runField = QStringLiteral("Edit5");
    c.clientSize = QSize(482, 280);
    s.askingEmptiesList = true;
    s.statementFor = [kind, c](const QueryValues &values) { return statementFor(kind, c, values); };
    s.onChoice = [kind](ListWindow &w, const QueryValues &values) { choose(w, kind, values); };
    s.closedMessage = QStringLiteral("数据表未打开，请先统计！");

    s.print.title = kind.statisticsCaption();
    s.actions = {ListAction::custom("SB66", "明细", [kind](ListWindow &w) { runDrillDown(kind, w); },
                                    QStyle::SP_FileDialogDetailedView)
                     .onDoubleClickToo(),
                 ListAction::query("SB77", "统计"), ListAction::print(), ListAction::exporting(),
                 ListAction::close()};
    return s;
}

ListWindow *create(const LedgerKind &kind, const AppContext &context)
{
    auto *w = new ListWindow(spec(kind), context);
    w->setColumnHidden(QStringLiteral("fenzu"), true);
    QObject::connect(w, &ListWindow::queried, w,
                     [w, kind](const QueryValues &values) { showGrouping(*w, kind, values); });
    announceRuns(w);
    return w;
}

void announceRuns(ListWindow *window)
{
    QObject::connect(window, &ListWindow::queried, window,
                     [window] { Dialogs::instance().info(window, QStringLiteral("统计完毕！")); });
}

} // namespace Statistics
