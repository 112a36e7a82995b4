/*
 * Defines the stock detail list over table sp and the handlers of its toolbar. spec puts together
 * the columns, with the cost columns gated by priced, and the totals, colours, query form, side
 * panel and actions. Each handler works on the ListWindow it is given. Zeroing checks the right,
 * an open list, rows shown and the user's confirmation, in that order. Then it loads every row,
 * collects their ids, writes zeros through StockZeroing and redraws the rows in place. Both print
 * handlers share mayPrint; the priced one first requires the stock-price right.
 */
#include "stock_list.h"

#include "common/database/chinese_order.h"
#include "common/colors.h"
#include "common/widgets/dialogs.h"
#include "common/lists/list_window.h"
#include "common/permission_keys.h"
#include "common/printing/print_service.h"
#include "common/widgets/work_progress.h"
#include "documents/stock_operations.h"
#include "documents/stock_zeroing.h"
#include "masterdata/product_list.h"
#include "masterdata/product_query.h"

namespace {

const Qt::Alignment Centred = Qt::AlignCenter;
// The list's only table: it is queried, and it is named as written after zeroing.
const QString Products = QStringLiteral("sp");

// Stock prices: the unit cost, the value and the value total.
ListColumn priced(ListColumn column)
{
    // The column is shown only when the session holds the StockPrices right.
    return column.onlyFor(ListRight::granted(PermissionKeys::StockPrices));
}

// Both printouts refuse a closed or empty list alike.
bool mayPrint(ListWindow &list)
{
    // A closed list stops here, so the empty-list warning comes only for an open one.
    if (!list.requireOpen())
        return false;
    if (list.shownCount() > 0)
        return true;
    Dialogs::instance().warning(&list, StockList::NothingToPrintMessage);
    return false;
}

// 换算, 拆零 and 组装 refuse hidden prices first (their openers say so), then a closed list.
bool mayOpenStockDialog(ListWindow &list)
{
    // When prices may not be shown, this returns true without looking at the list, so the opener
    // runs and shows its own refusal; with prices shown, a closed list stops it here.
    return !list.session().mayShowStockPrices() || list.requireOpen();
}

} // namespace

namespace StockList {

ListSpec spec()
{
    ListSpec s;
    s.objectName = QStringLiteral("Fkcfx1");
    s.caption = QStringLiteral("库存明细表");
    s.size = QSize(960, 520);
    // The legend explains the red rows set by rowColours below.
    s.legend = {Colors::red(), QStringLiteral("数量＜=0：不正常库存")};
    s.columns = {
        ListColumn::text("txm", "编码", 110).printed(30),
        ListColumn::text("ppgg", "商品名称", 200).printed(60),
        ListColumn::text("dw", "单位", 50, Centred).printed(15),
        ListColumn::number("kcsl", "库存数量", 70).printed(25).on(Colors::figureBlue()),
        priced(ListColumn::number("kcjg", "库存单价", 70).printed(25)),
        priced(ListColumn::number("kcje", "库存金额", 80).printed(30).on(Colors::figureBlue())),
        ListColumn::number("xjpf", "批发单价", 70).printed(25),
        ListColumn::number("xjls", "零售单价", 70).printed(25),
        ListColumn::text("ms", "商品描述", 150),
        ListColumn::text("bz", "备注", 120),
        ListColumn::text("lb", "类别", 80),
    };
    s.statement = ListStatement::table(Products, ChineseOrder::sortKey(QStringLiteral("ppgg")));
    s.tables = {Products};
    s.rowColours = RowColour::red(QStringLiteral("kcsl"), RowColour::When::AtMostZero);
    s.totals = {{QStringLiteral("kcsl"), {}}, {QStringLiteral("kcje"), {}}};
    s.conditions = ProductQuery::form();
    // The default print uses the layout without the cost columns.
    s.print = plainPrint();
    s.side = ProductList::categorySide;
    // SB88 has no handler of its own; its two menu entries choose the print layout.
    s.actions = {
        ListAction::custom("SB55", "归零", zero, QStyle::SP_DialogResetButton),
        ListAction::custom("SB66", "换算", convert, QStyle::SP_BrowserReload).inPopup("N3", "单位换算"),
        ListAction::query(),
        ListAction::custom("SB88", "打印", nullptr, QStyle::SP_DialogSaveButton)
            .withMenu({ListAction::custom("N1", "1、带库存价格打印", printWithPrices),
                       ListAction::custom("N2", "2、不带库存价格打印", printWithoutPrices)}),
        ListAction::exporting(),
        ListAction::close(),
        ListAction::custom("SB33", "拆零", split, QStyle::SP_ArrowDown),
        ListAction::custom("SB44", "组装", assemble, QStyle::SP_ArrowUp),
    };
    return s;
}

ListWindow *create(const AppContext &context, QWidget *parent)
{
    return new ListWindow(spec(), context, parent);
}

void zero(ListWindow &list)
{
    // The right is asked first, whatever the list holds.
    if (!list.session().mayZeroStock()) {
        Dialogs::instance().warning(&list, NoZeroingRightMessage);
        return;
    }
    if (!list.requireOpen())
        return;
    // No rows shown means no query has been run, or it matched nothing.
    if (list.shownCount() == 0) {
        Dialogs::instance().warning(&list, NothingToZeroMessage);
        return;
    }
    if (!Dialogs::instance().askOkCancel(&list, ConfirmZeroingMessage))
        return;
    // The rows stay where they are, at 0: a list of short stock does not
    // empty itself by asking again. So every row is in view before any is zeroed.
    QList<qint64> ids;
    // Filled by whichever step fails, and shown to the user if done ends false.
    Failure failure;
    bool done = false;
    {
        // Twenty thousand rows take seconds: the clerk sees it works.
        const BusyCursor busy;
        // The && chain stops at the first failing step. readAllRows comes first so that
        // forEachShownRow sees every row, not only the pages fetched so far. All ids are collected
        // before StockZeroing writes anything.
        done = list.readAllRows()
            && list.forEachShownRow(
                [&ids](const QSqlRecord &row) { ids << row.value(QStringLiteral("id")).toLongLong(); }, &failure)
            && StockZeroing(list.database()).run(ids, &failure);
    }
    // On failure the rows are not redrawn.
    if (!done) {
        Dialogs::instance().failure(&list, failure);
        return;
    }
    // The shown rows get kcsl and kcje 0 in place rather than by a new query, so they stay in
    // view; sp is named as the table written.
    list.showWrittenInPlace({{QStringLiteral("kcsl"), 0}, {QStringLiteral("kcje"), 0}}, QStringLiteral("0"),
                            {Products});
}

void convert(ListWindow &list)
{
    // Only convert is given the current row's id; split and assemble open without one.
    if (mayOpenStockDialog(list))
        StockOperations::convert(list.context(), &list, list.currentId());
}

void split(ListWindow &list)
{
    if (mayOpenStockDialog(list))
        StockOperations::split(list.context(), &list);
}

void assemble(ListWindow &list)
{
    if (mayOpenStockDialog(list))
        StockOperations::assemble(list.context(), &list);
}

// Prints the cost columns kcjg and kcje; plainPrint prints the prices xjpf and xjls in their
// place. Both are portrait.
ListPrint pricedPrint()
{
    return {QStringLiteral("商品库存表"),
            {QStringLiteral("txm"), QStringLiteral("ppgg"), QStringLiteral("dw"), QStringLiteral("kcsl"),
             QStringLiteral("kcjg"), QStringLiteral("kcje")},
            QPageLayout::Portrait};
}

ListPrint plainPrint()
{
    return {QStringLiteral("商品库存表"),
            {QStringLiteral("txm"), QStringLiteral("ppgg"), QStringLiteral("dw"), QStringLiteral("kcsl"),
             QStringLiteral("xjpf"), QStringLiteral("xjls")},
            QPageLayout::Portrait};
}

void printWithPrices(ListWindow &list)
{
    // Checked before mayPrint, so this refusal appears even when the list is closed or empty.
    if (!list.session().mayShowStockPrices()) {
        Dialogs::instance().warning(&list, PricedPrintRefusedMessage);
        return;
    }
    if (mayPrint(list))
        PrintService::preview(&list, list.buildReport(pricedPrint()));
}

void printWithoutPrices(ListWindow &list)
{
    if (mayPrint(list))
        PrintService::preview(&list, list.buildReport(plainPrint()));
}

} // namespace StockList
