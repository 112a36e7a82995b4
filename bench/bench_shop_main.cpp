// bench_shop: every window and operation of the program timed on a shop that
// has used it for ten years (see shop_generator.h), each figure printed
// beside the limit measured in the same run. Wall-clock time throughout:
// what the user waits for, disk syncs included.
#include "bench_main.h"
#include "bench_size.h"
#include "bench_startup.h"
#include "bench_summary.h"

#include "shell/application.h"

#include <QApplication>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], BenchStartup::ProbeFlag) == 0)
        return BenchStartup::probe(argc, argv);
    BenchMain::offscreenByDefault();
    QApplication app(argc, argv);
    // The program's font and translations: windows are drawn as the shop sees them.
    Application::setUp(app);
    BenchSummary::Reporter reporter;
    const bool ran = BenchMain::run(argc, argv, reporter);
    // Only listed, or run on the small data, whose figures mean nothing.
    if (reporter.empty() || BenchSize::small())
        return ran ? 0 : 1;
    const bool held = BenchSummary::print(reporter);
    return ran && held ? 0 : 1;
}
