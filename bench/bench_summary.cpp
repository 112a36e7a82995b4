/*
 * Collects the figures that the benchmarks declare, registers every benchmark with Google
 * Benchmark, and prints the closing table that judges them. Declarations (compare, ceiling,
 * counterCeiling, note) add to one process-wide list. compare also registers a benchmark whose
 * turns alternate the limit and ours on one pinned processor, leaving each side's fastest run in
 * two counters. While the library runs, Reporter gathers each benchmark's per-iteration wall time
 * and counters under its base name. print then matches each figure to those results by that name,
 * so it must be called after the run has finished.
 */
#include "bench_summary.h"
#include "bench_size.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <sched.h>
#include <unistd.h>

namespace BenchSummary {

namespace {

// One row of the closing table. What target means depends on kind. details is filled only for
// Ceiling, and counter and unit only for CounterCeiling.
struct Figure {
    enum class Kind { Compare, Ceiling, CounterCeiling, Note };
    Kind kind;
    std::string figure, ours;
    double target = 0;   // the factor, or the ceiling in ms (or in the counter's unit)
    std::vector<std::string> details;
    std::string counter, unit;   // of a counter's ceiling
};

// A function-local static is built on its first call, so the list exists whenever a declaration
// first reaches it, whatever order the files are initialised in.
std::vector<Figure> &figures()
{
    static std::vector<Figure> list;
    return list;
}

// "name/real_time" and "name/iterations:3/real_time" are all "name".
std::string baseName(const std::string &full)
{
    // The library adds suffixes to the registered name. For "a/iterations:3/real_time" the cut
    // falls at "/iterations:", leaving "a". For "a/real_time" find returns npos, substr keeps the
    // whole string, and the suffix test below strips it to "a".
    const std::size_t cut = full.find("/iterations:");
    std::string name = full.substr(0, cut);
    const std::string suffix = "/real_time";
    // The size test keeps a name that is exactly "/real_time" as it is, rather than cutting it to
    // nothing.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

// Precision shrinks as times grow: 5.234 gives "5.23 ms", 123.45 gives "123.5 ms", 2500 gives
// "2500 ms". A negative value is how Reporter::milliseconds marks a benchmark that did not run.
std::string timeText(double ms)
{
    char text[32];
    if (ms < 0)
        return "not run";
    snprintf(text, sizeof text, ms < 10 ? "%.2f ms" : ms < 1000 ? "%.1f ms" : "%.0f ms", ms);
    return text;
}

} // namespace

void wallClock(const std::string &name, std::function<void(benchmark::State &)> run, int iterations)
{
    benchmark::internal::Benchmark *b =
        benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State &state) { run(state); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    // BenchSize::iterations gives 1 on the small data and `iterations` otherwise. Zero sets
    // nothing, so the library picks the count itself.
    if (const int times = BenchSize::iterations(iterations); times > 0)
        b->Iterations(times);
}

// compare writes these two counters and print reads them back by the same names.
const std::string LimitCounter = "limit ms";
const std::string OursCounter = "ours ms";

namespace {

double millisecondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Keeps this thread, and the processes it starts, on the processor it is on
// while the two sides take turns, so both meet the same processor.
class OneProcessor {
public:
    OneProcessor()
    {
        // If the current mask cannot be read, the && on the next step short-circuits, so the
        // thread is never pinned without a mask to restore later.
        m_pinned = sched_getaffinity(0, sizeof m_before, &m_before) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        // The new mask holds only the processor the thread runs on now. Processes started later
        // from this thread inherit that mask.
        CPU_SET(sched_getcpu(), &one);
        m_pinned = m_pinned && sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor()
    {
        // The saved mask is restored only when pinning succeeded. Copying is deleted so the
        // restore runs once.
        if (m_pinned)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OneProcessor(const OneProcessor &) = delete;
    OneProcessor &operator=(const OneProcessor &) = delete;

private:
    cpu_set_t m_before;
    bool m_pinned = false;
};

} // namespace

void compare(const std::string &figure, const std::string &name, double factor, std::function<Sides()> make,
             int iterations)
{
    // The figure is keyed by name + "/ours", the benchmark's name once baseName strips the
    // library's suffixes.
    figures().push_back({Figure::Kind::Compare, figure, name + "/ours", factor, {}, {}, {}});
    wallClock(name + "/ours", [make](benchmark::State &state) {
        // Pinning comes before make(), so what make sets up is built on the same processor the
        // turns use.
        const OneProcessor pinned;
        const Sides sides = make();
        const auto limitOnce = [&sides] {
            if (sides.prepareLimit)
                sides.prepareLimit();
            // When measuredLimit is set it replaces local timing of limit, but prepareLimit still
            // runs first.
            return sides.measuredLimit ? sides.measuredLimit() : millisecondsOf(sides.limit);
        };
        const auto prepareOurs = [&sides] {
            if (sides.prepareOurs)
                sides.prepareOurs();
        };
        // One untimed run of each side before the loop, so neither side's first timed turn pays
        // for first-use costs.
        limitOnce();
        prepareOurs();
        sides.ours();
        // Both minima start at infinity, so the first turn always replaces them.
        double limitMs = std::numeric_limits<double>::infinity();
        double oursMs = limitMs;
        for (auto _ : state) {
            // The limit's run and ours' preparation happen while the library's clock is paused.
            // Only ours counts toward the library's wall time, and it is also timed here to keep
            // its fastest turn.
            state.PauseTiming();
            limitMs = std::min(limitMs, limitOnce());
            prepareOurs();
            state.ResumeTiming();
            oursMs = std::min(oursMs, millisecondsOf(sides.ours));
        }
        // These minima, not the library's mean per iteration, are what print compares for this
        // figure.
        state.counters[LimitCounter] = limitMs;
        state.counters[OursCounter] = oursMs;
        if (sides.report)
            sides.report(state);
    }, iterations);
}

void ceiling(const std::string &figure, const std::string &ours, double ms, std::vector<std::string> details)
{
    figures().push_back({Figure::Kind::Ceiling, figure, ours, ms, std::move(details), {}, {}});
}

void counterCeiling(const std::string &figure, const std::string &ours, const std::string &counter, double max,
                    const std::string &unit)
{
    figures().push_back({Figure::Kind::CounterCeiling, figure, ours, max, {}, counter, unit});
}

void note(const std::string &figure, const std::string &ours)
{
    figures().push_back({Figure::Kind::Note, figure, ours, 0, {}, {}, {}});
}

// Colours only on a terminal: a test's log shows the text alone.
Reporter::Reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

// A single failed run of any benchmark is enough for this to return true.
bool Reporter::failed() const
{
    return std::any_of(m_results.begin(), m_results.end(), [](const auto &r) { return r.second.failed; });
}

namespace {

// Benchmark 1.8 replaced the flag error_occurred by the field skipped, whose
// SkippedWithError is what SkipWithError sets; both releases are built here.
template <typename R>
bool stoppedAtCheck(const R &run)
{
    // The requires-expression asks at compile time whether Run has a member named skipped. The
    // branch not taken is discarded, so each library release compiles only the code it supports.
    if constexpr (requires { run.skipped; }) {
        using Skipped = std::remove_cvref_t<decltype(run.skipped)>;
        return run.skipped == Skipped::SkippedWithError;
    } else {
        return run.error_occurred;
    }
}

} // namespace

void Reporter::ReportRuns(const std::vector<Run> &runs)
{
    // The base reporter prints first, so the console output stays as it would be without this
    // class.
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // Only per-repetition runs are kept. Aggregate rows, such as the mean of repetitions, are
        // skipped so they cannot add to the times.
        if (run.run_type != Run::RT_Iteration)
            continue;
        // Repetitions share one base name, so they collect into the same Result.
        Result &r = m_results[baseName(run.benchmark_name())];
        // A failed run records no time. Its Result stays failed even if other repetitions succeed,
        // and milliseconds then returns -1.
        if (stoppedAtCheck(run) || run.iterations == 0) {
            r.failed = true;
            continue;
        }
        // real_accumulated_time is in seconds for all iterations together. For example, 2.4 s over
        // 3 iterations gives 800 ms.
        r.ms.push_back(run.real_accumulated_time * 1000.0 / double(run.iterations));
        for (const auto &[name, counter] : run.counters) {
            const auto seen = r.counters.find(name);
            // The first repetition stores its value as it is. Later ones keep the lower of the
            // stored value and their own.
            r.counters[name] = seen == r.counters.end() ? counter.value : std::min(seen->second, counter.value);
        }
    }
}

double Reporter::milliseconds(const std::string &name) const
{
    const auto it = m_results.find(name);
    if (it == m_results.end() || it->second.failed || it->second.ms.empty())
        return -1;
    // Repeated (--benchmark_repetitions): the fastest run, the one a busy
    // machine slowed the least.
    return *std::min_element(it->second.ms.begin(), it->second.ms.end());
}

std::map<std::string, double> Reporter::counters(const std::string &name) const
{
    const auto it = m_results.find(name);
    // An unknown name gives an empty map, so lookups in it simply find nothing.
    return it == m_results.end() ? std::map<std::string, double>() : it->second.counters;
}

bool print(const Reporter &reporter)
{
    // Stays true when no target is measured at all, for example when a filter selected only notes.
    bool allHeld = true;
    // Six is the width of the "figure" heading, the narrowest the first column can be.
    int width = 6;
    for (const Figure &f : figures())
        width = std::max(width, int(f.figure.size()));
    printf("\n%-*s %10s %10s %7s %10s\n", width, "figure", "ours", "limit", "ratio", "target");
    for (const Figure &f : figures()) {
        double ours = reporter.milliseconds(f.ours);
        if (ours < 0 && f.kind != Figure::Kind::Note)
            continue;   // not selected by --benchmark_filter
        if (f.kind == Figure::Kind::CounterCeiling) {
            const std::map<std::string, double> counters = reporter.counters(f.ours);
            const auto it = counters.find(f.counter);
            // A missing counter drops the row and leaves allHeld unchanged.
            if (it == counters.end())
                continue;
            // The value must stay strictly below the ceiling. For example, 180 MB against 200 MB
            // prints 0.90x and "ok".
            const bool held = it->second < f.target;
            allHeld = allHeld && held;
            char value[32], limit[32], ratio[32], target[32];
            snprintf(value, sizeof value, "%.1f %s", it->second, f.unit.c_str());
            snprintf(limit, sizeof limit, "%.1f %s", f.target, f.unit.c_str());
            snprintf(ratio, sizeof ratio, "%.2fx", it->second / f.target);
            snprintf(target, sizeof target, "< %.0f %s", f.target, f.unit.c_str());
            printf("%-*s %10s %10s %7s %10s  %-6s\n", width, f.figure.c_str(), value, limit, ratio, target,
                   held ? "ok" : "MISSED");
            continue;
        }
        double limit = -1;
        std::string target;
        char text[32];
        switch (f.kind) {
        case Figure::Kind::Compare: {
            const std::map<std::string, double> counters = reporter.counters(f.ours);
            const auto it = counters.find(LimitCounter);
            // Without the limit counter, limit stays -1, so the row shows no ratio and no verdict
            // and is not judged.
            limit = it == counters.end() ? -1 : it->second;
            const auto fastest = counters.find(OursCounter);
            if (fastest != counters.end())
                ours = fastest->second;
            snprintf(text, sizeof text, "<= %.1fx", f.target);
            target = text;
            break;
        }
        case Figure::Kind::Ceiling:
            limit = f.target;
            target = "< " + timeText(f.target);
            break;
        case Figure::Kind::Note:
            if (ours < 0)
                continue;
            break;
        case Figure::Kind::CounterCeiling:
            break;   // printed above
        }
        std::string ratio, verdict;
        // Only a positive limit gives a ratio and verdict, so a note, or a compare whose limit is
        // missing, never changes allHeld.
        if (limit > 0) {
            const double r = ours / limit;
            snprintf(text, sizeof text, "%.2fx", r);
            ratio = text;
            // compare holds on the ratio: ours 30 ms against a limit of 20 ms is 1.50x, which
            // holds for a factor of 2. A ceiling holds on the time itself: 420 ms against 500 ms
            // holds, at 0.84x.
            const bool held = f.kind == Figure::Kind::Compare ? r <= f.target : ours < f.target;
            verdict = held ? "ok" : "MISSED";
            allHeld = allHeld && held;
        }
        std::string details;
        const std::map<std::string, double> counters = reporter.counters(f.ours);
        // Detail counters are printed in the order they were declared, and a missing one is left
        // out. This gives, for example, "  rows held 12000, memory 85.3".
        for (const std::string &name : f.details) {
            const auto it = counters.find(name);
            if (it == counters.end())
                continue;
            snprintf(text, sizeof text, "%.6g", it->second);
            details += (details.empty() ? "  " : ", ") + name + " " + text;
        }
        printf("%-*s %10s %10s %7s %10s  %-6s%s\n", width, f.figure.c_str(), timeText(ours).c_str(),
               limit > 0 ? timeText(limit).c_str() : "", ratio.c_str(), target.c_str(), verdict.c_str(),
               details.c_str());
    }
    // The table is pushed out at once, because stdout may be buffered when it is not a terminal.
    fflush(stdout);
    return allHeld;
}

} // namespace BenchSummary
