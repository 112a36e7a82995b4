// Opening an entry form on the ten-year shop: the wholesale form (its lines
// share the sales line table with retail, 722,990 saved lines), from the
// window made, its leftover lines cleared and a new number taken, to the
// form drawn.
#include "bench_summary.h"
#include "bench_window.h"
#include "shop_generator.h"

#include "documents/document_entry_form.h"
#include "documents/document_kind.h"

#include <QPixmap>
#include <optional>

namespace {

constexpr double OpenMs = 50;

const bool registered = [] {
    BenchSummary::wallClock("entry_form/open", [](benchmark::State &state) {
        const AppContext context = BenchWindow::administrator(BenchShop::shared());
        std::optional<DocumentEntryForm> form;
        for (auto _ : state) {
            form.emplace(DocumentKind::wholesale(), context);
            benchmark::DoNotOptimize(form->grab().cacheKey());
            state.PauseTiming();
            form.reset();
            state.ResumeTiming();
        }
    })->Iterations(10);
    BenchSummary::ceiling("opening an entry form (wholesale)", "entry_form/open", OpenMs);
    return true;
}();

} // namespace
