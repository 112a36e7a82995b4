// bench_shop: every window and operation of the program timed on a shop that
// has used it for ten years (see shop_generator.h), each figure printed
// beside the limit measured in the same run. Wall-clock time throughout:
// what the user waits for, disk syncs included.
#include "bench_summary.h"
#include "bench_startup.h"

#include "shell/application.h"

#include <QApplication>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], BenchStartup::ProbeFlag) == 0)
        return BenchStartup::probe(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's font and translations: windows are drawn as the shop sees them.
    Application::setUp(app);
    benchmark::Initialize(&argc, argv);
    BenchSummary::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.empty())   // only listed
        return 0;
    return BenchSummary::print(reporter) ? 0 : 1;
}
