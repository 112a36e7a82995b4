#pragma once

// How much data the benchmarks work on. By default the sizes they are timed
// on: the ten-year shop, a million ledger rows, 20,000 products. With
// JXC_BENCH_SIZE=small, a hundredth of each, and every benchmark runs once:
// the test that each benchmark still does its work and passes its own checks
// (rows read, windows opened), in seconds. Its figures mean nothing then and
// are not judged.
namespace BenchSize {

bool small();

// A count of the full data (rows, products, documents), or a hundredth of it
// on the small data.
int of(int full);

// How often a benchmark runs: `full` times (0: as often as the library
// decides), or once on the small data.
int iterations(int full);

} // namespace BenchSize
