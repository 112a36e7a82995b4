// Opening each entry form on the ten-year shop (purchase, wholesale, retail,
// movement; wholesale and retail share the sales line table, 722,990 saved
// lines), from the window made, its leftover lines cleared and a new number
// taken, to the form drawn.
#include "bench_summary.h"
#include "bench_window.h"
#include "shop_generator.h"

#include "documents/document_entry_form.h"
#include "documents/document_kind.h"

#include <QPixmap>
#include <optional>

namespace {

constexpr double OpenMs = 50;

struct Form {
    const char *name;
    const DocumentKind &kind;
};

const bool registered = [] {
    const Form forms[] = {
        {"purchase", DocumentKind::purchase()},
        {"wholesale", DocumentKind::wholesale()},
        {"retail", DocumentKind::retail()},
        {"movement", DocumentKind::movement()},
    };
    for (const Form &f : forms) {
        const std::string name = std::string("entry_form/open/") + f.name;
        const DocumentKind *kind = &f.kind;
        BenchSummary::wallClock(name, [kind](benchmark::State &state) {
            const AppContext context = BenchWindow::administrator(BenchShop::shared());
            std::optional<DocumentEntryForm> form;
            for (auto _ : state) {
                form.emplace(*kind, context);
                benchmark::DoNotOptimize(form->grab().cacheKey());
                state.PauseTiming();
                form.reset();
                state.ResumeTiming();
            }
        }, 10);
        BenchSummary::ceiling(std::string("opening an entry form (") + f.name + ")", name, OpenMs);
    }
    return true;
}();

} // namespace
