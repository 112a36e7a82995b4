// The print preview of the sales detail list over the ten years (2015-01-01
// to 2024-12-31, 722,990 rows, some 19,500 pages): the time from 打印 to its
// first page drawn, and the resident memory the preview adds until every
// page is produced (what it still holds once closed beside it).
#include "bench_summary.h"
#include "bench_window.h"
#include "process_memory.h"
#include "shop_generator.h"

#include "common/lists/list_window.h"
#include "common/printing/print_preview_window.h"
#include "common/printing/report_document.h"
#include "common/printing/report_page_view.h"
#include "reports/detail_lists.h"
#include "reports/ledger_kind.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace {

constexpr double FirstPageMs = 2000;
constexpr double MemoryMb = 200;

const bool registered = [] {
    const std::string name = "print/preview_722990_rows";
    BenchSummary::wallClock(name, [](benchmark::State &state) {
        ListSpec spec = DetailLists::spec(LedgerKind::sales());
        spec.opening = ListOpening::empty();
        ListWindow list(spec, BenchWindow::administrator(BenchShop::shared()));
        ListFilter range;
        range.addDateRange(QStringLiteral("rq"), QDate(2015, 1, 1), QDate(2024, 12, 31));
        if (!list.runFilter(range))
            qFatal("the detail list did not run");
        // The clerk presses 打印 with the list's count and totals on screen.
        list.shownCount();
        double added = 0, kept = 0;
        int pages = 0;
        for (auto _ : state) {
            const double before = ProcessMemory::startFromHere();
            auto preview = std::make_unique<PrintPreviewWindow>(list.buildReport());
            preview->show();
            while (preview->pagesAvailable() == 0 && preview->document()->failure().isEmpty())
                QCoreApplication::processEvents();
            preview->pageView()->viewport()->repaint();
            state.PauseTiming();
            while (!preview->document()->isFinished() && preview->document()->failure().isEmpty())
                QCoreApplication::processEvents();
            if (const Failure &failure = preview->document()->failure(); !failure.isEmpty()) {
                state.SkipWithError(qPrintable(QStringLiteral("%1 (%2)").arg(failure.message, failure.detail)));
                break;
            }
            preview->lastPage();
            preview->pageView()->viewport()->repaint();
            pages = preview->pagesAvailable();
            added = std::max(added, ProcessMemory::statusMb("VmHWM") - before);
            preview.reset();
            QCoreApplication::processEvents();
            kept = std::max(kept, ProcessMemory::startFromHere() - before);
            state.ResumeTiming();
        }
        state.counters["pages"] = pages;
        state.counters["memory added MB"] = added;
        state.counters["memory kept MB"] = kept;
    }, 2);
    BenchSummary::ceiling("print preview of 722,990 detail rows: its first page", name, FirstPageMs, {"pages"});
    BenchSummary::counterCeiling("print preview of 722,990 detail rows: resident memory added", name,
                                 "memory added MB", MemoryMb, "MB");
    return true;
}();

} // namespace
