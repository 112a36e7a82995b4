#pragma once

// How to add a list
// =================
// Every list window of the program is a ListWindow driven by a ListSpec: you
// describe the list, you do not write a window. Fill a spec in a function of
// your folder (reports/, settlement/...), open it through the window host,
// and test it through its objectNames:
//
//   ListSpec purchaseDetails()
//   {
//       ListSpec s;
//       s.objectName = "Fcgfx1";
//       s.caption = "采购明细表";
//       s.legend = {Colors::red(), "数量＜0：采购退货"};
//       s.columns = {
//           ListColumn::text("rq", "日期", 80).printed(22),
//           ListColumn::text("ppgg", "商品名称", 160).printed(50),
//           ListColumn::number("sl", "数量", 60).printed(15).on(Colors::figureBlue()),
//           ListColumn::number("je", "金额", 80).printed(20).on(Colors::figureBlue()),
//       };
//       s.statement = ListStatement::table("cgfx");          // SELECT * FROM cgfx ... ORDER BY id
//       s.tables = {"cgfx"};                                 // re-query when posting writes cgfx
//       s.opening = ListOpening::today();                    // rq = today
//       s.rowColours = RowColour::red("sl", RowColour::When::Negative);
//       s.totals = {{"sl"}, {"je"}};                         // panels under 数量 and 金额: money_sum(sl), money_sum(je)
//       s.conditions.objectName = "Fcxcgfx1";
//       s.conditions.fields = {QueryField::dateRange(), QueryField::likeAlways("Edit1", "厂　商", "ghs")};
//       s.print.title = "采购明细表";                          // after the shop's print header
//       s.actions = {ListAction::query(), ListAction::print(), ListAction::exporting(), ListAction::close()};
//       return s;
//   }
//   ...
//   context.host->show("TFcgfx1", [&] { return new ListWindow(purchaseDetails(), context); });
//
// What the window then does by itself: the toolbar (standard actions, or your
// own with ListAction::custom, also in the grid's popup menu and on double
// click, or a button dropping a menu of them with withMenu), pages of rows as the grid scrolls, a click on a title that orders by
// that column in the database (asc, then desc), red text and green rows by
// your rule, the totals under their columns from one sum statement over the
// same filter ("1250", "12.5", "0"), the condition dialog built from your
// fields, the printout and the Excel export of the columns shown, hiding the
// columns (and totals) the operator has no right to, and re-querying when
// the window host says a table in `tables` changed.
//
// Custom actions get the window: window.requireCurrent("没有单据可删除！")
// gives the current row or shows the message; after writing, call
// window.notifyWritten({"cgglz", "cgfx"}): this list reads its first page
// again, every other open list of those tables re-queries (the one in front
// once the command is done, one behind when it comes to the front). A row
// the command added or changed alone: window.showAdded / showChanged.
// A list that needs more than a filter (grouped statistics) sets
// `statementFor`; a list with a tree beside its grid sets `side`; a window
// that reacts to its conditions (a group column's title) listens to
// ListWindow::queried. A list whose conditions sit on the window itself (no
// dialog) sets `conditionsOnWindow`.

#include "list_action.h"
#include "list_column.h"
#include "list_note.h"
#include "list_statement.h"
#include "common/database/money_sum.h"
#include "query_form_setup.h"
#include "row_colours.h"

#include <QColor>
#include <QDate>
#include <QPageLayout>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <vector>

class ListWindow;
class QWidget;

// The small square and its text left of the toolbar that explain the colours.
struct ListLegend {
    QColor colour;
    QString text;
};

// A status-bar total under the column `field`: its exact sum, or the aggregate
// given (a program constant over the list's result columns).
struct ListTotal {
    QString field;
    QString aggregate;

    QString expression() const { return aggregate.isEmpty() ? MoneySum::sum(field) : aggregate; }
};

// What a list shows when it opens: rows of its statement under a filter, or
// nothing until the user runs 查询 / 统计.
struct ListOpening {
    bool open = true;
    ListFilter filter;

    static ListOpening where(const ListFilter &f) { return {true, f}; }
    static ListOpening today(const QString &dateColumn = QStringLiteral("rq"))
    {
        return {true, ListFilter::onDay(dateColumn, QDate::currentDate())};
    }
    static ListOpening pending() { return {true, ListFilter::pending()}; }
    static ListOpening empty() { return {false, {}}; }
};

// The printout: the title after the shop's print header, which columns in
// which order (empty: every column with a print width, in grid order), the
// paper's orientation. The total row takes the totals under their columns.
struct ListPrint {
    QString title;
    QStringList fields;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString summaryCaption = QStringLiteral("总计");
};

struct ListSpec {
    QString objectName;
    QString caption;
    QSize size = QSize(792, 473);
    ListLegend legend;

    QList<ListColumn> columns;
    ListStatement statement;
    ListOpening opening;
    int pageSize = 200;
    // The tables whose changes this list shows: it re-queries when the window
    // host names one of them.
    QStringList tables;

    RowColourRule rowColours;
    QList<ListTotal> totals;
    ListNote totalsNote;                // a fixed text in the status bar
    QString totalsBeforeQuery = QStringLiteral("0");
    // "记录数：n" in the toolbar (the master-data lists).
    bool showCount = false;

    QueryFormSetup conditions;
    // The conditions sit on the window, left of the toolbar, instead of in a
    // dialog; the query action (统计) runs them, as does Enter in their run field.
    bool conditionsOnWindow = false;
    // Opening the condition dialog empties the list until it is run again (a statistics).
    bool askingEmptiesList = false;
    // A radio choice in the condition dialog, before it runs (a statistics' grouping).
    std::function<void(ListWindow &, const QueryValues &)> onChoice;
    // Enter in the last condition on the window moves to the first toolbar
    // button, which takes the focus and is pressed by Enter, instead of running.
    bool enterMovesToButtons = false;
    // The statement the conditions ask for; empty: `statement` with their filter.
    std::function<ListStatement(const QueryValues &)> statementFor;

    QList<ListAction> actions;
    ListPrint print;
    // What the commands say while the list is not open.
    QString closedMessage = QStringLiteral("数据表未打开，请先查询！");
    // A widget beside the grid (a category tree), made for the window.
    std::function<QWidget *(ListWindow &)> side;

    // The fields of the columns this operator may not see, and their places
    // among the list's columns (where the export leaves them empty); seenBy()
    // fills both.
    QStringList withheld;
    QList<int> withheldPlaces;
    // The list as this operator gets it: the columns it may not see, and the
    // totals under them, taken out. The window then neither reads nor holds,
    // shows, prints or exports them.
    ListSpec seenBy(const Session &session) const;
};
