// Opening each list on the whole of the ten-year shop: the time to its first
// screen of rows painted (the window made, its first page read, the grid
// drawn), what it holds then (the rows read beside the rows the list has),
// and the totals under the grid that follow the first screen.
#include "bench_summary.h"
#include "bench_window.h"
#include "shop_generator.h"

#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/lists/master_list.h"
#include "masterdata/partner_lists.h"
#include "masterdata/product_list.h"
#include "reports/detail_lists.h"
#include "reports/document_lists.h"
#include "reports/ledger_kind.h"
#include "reports/stock_list.h"
#include "settlement/settlement_lists.h"

#include <QPixmap>
#include <optional>

namespace {

constexpr double FirstScreenMs = 100;

// The list as it opens, but on every row: no filter of the day (detail
// lists) or of the pending documents (document lists).
ListSpec wholeData(ListSpec spec)
{
    spec.opening = ListOpening::where({});
    return spec;
}

void firstScreen(benchmark::State &state, const std::function<ListSpec()> &make)
{
    const AppContext context = BenchWindow::administrator(BenchShop::shared());
    const ListSpec spec = wholeData(make());
    {
        // What one window holds once its first screen is shown: the rows
        // read (a page) beside the rows the list has.
        ListWindow w(spec, context);
        w.resize(1000, 600);
        benchmark::DoNotOptimize(w.grab().cacheKey());
        state.counters["rows held"] = w.grid()->rowCount();
        state.counters["pages read"] = w.grid()->rows()->pagesRead();
        state.counters["rows in list"] = w.shownCount();
    }
    std::optional<ListWindow> w;
    for (auto _ : state) {
        w.emplace(spec, context);
        w->resize(1000, 600);
        benchmark::DoNotOptimize(w->grab().cacheKey());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// The totals statement the list runs once the first screen is shown.
void totals(benchmark::State &state, const std::function<ListSpec()> &make)
{
    const AppContext context = BenchWindow::administrator(BenchShop::shared());
    const ListSpec spec = wholeData(make());
    std::optional<ListWindow> w;
    for (auto _ : state) {
        state.PauseTiming();
        w.emplace(spec, context);
        state.ResumeTiming();
        benchmark::DoNotOptimize(w->shownCount());
    }
}

struct List {
    const char *name;
    std::function<ListSpec()> spec;
};

const bool registered = [] {
    const List lists[] = {
        {"products", [] { return ProductList::spec(); }},
        {"suppliers", [] { return MasterList::spec(PartnerLists::suppliers()); }},
        {"customers", [] { return MasterList::spec(PartnerLists::customers()); }},
        {"employees", [] { return MasterList::spec(PartnerLists::employees()); }},
        {"payments", [] { return SettlementLists::settlements(SettlementKind::payment()); }},
        {"receipts", [] { return SettlementLists::settlements(SettlementKind::receipt()); }},
        {"payables", [] { return SettlementLists::bills(SettlementKind::payment()); }},
        {"receivables", [] { return SettlementLists::bills(SettlementKind::receipt()); }},
        {"income_expenses", [] { return SettlementLists::incomeExpenses(); }},
        {"purchase_documents", [] { return DocumentLists::purchases(); }},
        {"sales_documents", [] { return DocumentLists::sales(); }},
        {"movement_documents", [] { return DocumentLists::movements(); }},
        {"purchase_details", [] { return DetailLists::spec(LedgerKind::purchase()); }},
        {"sales_details", [] { return DetailLists::spec(LedgerKind::sales()); }},
        {"movement_details", [] { return DetailLists::spec(LedgerKind::movement()); }},
        {"stock", [] { return StockList::spec(); }},
    };
    for (const List &l : lists) {
        const std::string name = std::string("list/") + l.name;
        const std::function<ListSpec()> spec = l.spec;
        BenchSummary::wallClock(name + "/first_screen", [spec](benchmark::State &s) { firstScreen(s, spec); });
        BenchSummary::ceiling(name + ": first screen", name + "/first_screen", FirstScreenMs,
                              {"rows held", "rows in list"});
        // The master-data lists count their rows with the first screen.
        if (l.spec().showCount)
            continue;
        BenchSummary::wallClock(name + "/totals", [spec](benchmark::State &s) { totals(s, spec); }, 5);
        BenchSummary::note(name + ": totals after it", name + "/totals");
    }
    return true;
}();

} // namespace
