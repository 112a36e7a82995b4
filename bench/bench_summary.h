#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The figures a run of bench_shop ends with: each of ours beside the limit
// measured in the same run, their ratio and the target, so one command says
// whether every target holds on this machine today.
namespace BenchSummary {

// Registers a benchmark timed by the wall clock (UseRealTime), in
// milliseconds, run `iterations` times (0: as often as the library decides;
// once on the small data, see bench_size.h). Every benchmark is registered
// here.
void wallClock(const std::string &name, std::function<void(benchmark::State &)> run, int iterations = 0);

// Ours and its limit, each with what must be ready before its clock runs.
// They take turns, one run each, on one processor, and each side's figure is
// its fastest run: this shared virtual machine runs the same work at times
// 1.5x slower for a second or two, so runs far apart, or the mean of a few,
// compare the machine's moods more than the code.
struct Sides {
    std::function<void()> prepareOurs, ours;
    std::function<void()> prepareLimit, limit;
    // Instead of timing `limit` here: runs it once where it is measured
    // (another process) and gives the milliseconds it took there.
    std::function<double()> measuredLimit = {};
    // Called after the last turn, to put figures of ours into the counters.
    std::function<void(benchmark::State &)> report = {};
};

// Registers `name`/ours, timing ours, with the fastest run of each side in
// the counters "ours ms" and "limit ms"; ours must take at most `factor`
// times the limit. Each side has one untimed run first. `make` runs once per
// benchmark run, before any clock, on the processor the turns will use. The
// turns are `iterations`, as wallClock counts them.
void compare(const std::string &figure, const std::string &name, double factor, std::function<Sides()> make,
             int iterations = 0);
// Ours must take less than `ms` milliseconds; the counters named in
// `details` are printed beside it (rows held, memory).
void ceiling(const std::string &figure, const std::string &ours, double ms, std::vector<std::string> details = {});
// A counter of ours (memory, say) must stay below `max`, shown in `unit`.
void counterCeiling(const std::string &figure, const std::string &ours, const std::string &counter, double max,
                    const std::string &unit);
// A figure shown for its own sake, with no target.
void note(const std::string &figure, const std::string &ours);

// Prints what the console reporter prints, and keeps each benchmark's wall
// time per iteration and its counters (each the least of its runs when it is
// repeated).
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter();
    void ReportRuns(const std::vector<Run> &runs) override;

    // A benchmark stopped at one of its own checks (SkipWithError) or did not run.
    bool failed() const;

    // Milliseconds per iteration; a negative value when it did not run.
    double milliseconds(const std::string &name) const;
    std::map<std::string, double> counters(const std::string &name) const;
    bool empty() const { return m_results.empty(); }

private:
    struct Result {
        std::vector<double> ms;
        std::map<std::string, double> counters;
        bool failed = false;
    };
    std::map<std::string, Result> m_results;
};

// Prints the table of figures; false when a target that was measured failed.
bool print(const Reporter &reporter);

} // namespace BenchSummary
