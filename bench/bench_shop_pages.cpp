// Reading on down a detail list under a date range of the whole ten years
// (2015-01-01 to 2024-12-31, 722,990 sales rows): the page at row 400,000,
// its clock around that page's read alone.
#include "bench_size.h"
#include "bench_summary.h"
#include "bench_window.h"
#include "shop_generator.h"

#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "reports/detail_lists.h"
#include "reports/ledger_kind.h"

#include <memory>
#include <string>

namespace {

const int Row = BenchSize::of(400000);
constexpr double PageMs = 100;

const bool registered = [] {
    const std::string name = "pages/date_range_row_" + std::to_string(Row);
    BenchSummary::wallClock(name, [](benchmark::State &state) {
        ListSpec spec = DetailLists::spec(LedgerKind::sales());
        spec.opening = ListOpening::empty();
        const auto w = std::make_unique<ListWindow>(spec, BenchWindow::administrator(BenchShop::shared()));
        ListFilter range;
        range.addDateRange(QStringLiteral("rq"), QDate(2015, 1, 1), QDate(2024, 12, 31));
        if (!w->runFilter(range))
            qFatal("the detail list did not run");
        RowsModel *rows = w->grid()->rows();
        const int page = rows->pageSize();
        // Down to row 400,000 in large steps; then the clerk's pages.
        rows->setPageSize((Row - page) / 4);
        while (rows->rowCount() < Row && rows->canFetchMore())
            rows->fetchMore();
        rows->setPageSize(page);
        if (rows->rowCount() != Row)
            qFatal("the list has %d rows, not %d", rows->rowCount(), Row);
        BenchWindow::timePages(state, rows);
    }, 5);
    BenchSummary::ceiling("date-range page at row 400,000 (sales details, 2015-2024)", name, PageMs, {"rows held"});
    return true;
}();

} // namespace
