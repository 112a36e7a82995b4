#pragma once

#include <QSqlDatabase>
#include <QString>

// A shop that has used the program for ten years (2015 to 2024): 20,000
// products in categories, suppliers, customers, employees, some 60,000
// purchase, wholesale, retail and movement documents with about a million
// ledger rows, the payments and receipts that settle them, other income and
// expenses. Everything is written through the program's own code (the
// master-data stores, DocumentSession with its posting, the settlement
// books), seeded, so the same seed gives the same shop.
//
// The shop is made once and kept on disk beside the build; its file name
// carries the generator version, the seed and a digest of the schema, so a
// changed index or generator makes a new one and later runs reuse it.
//
// On the small data (JXC_BENCH_SIZE=small, see bench_size.h) the shop has a
// hundredth of the products and documents over the same ten years, so a
// hundredth of the ledger rows; it is made anew by each run, in a folder of
// its own, in a second or two.
namespace BenchShop {

struct Figures {
    int products = 20000;
    int categories = 40;
    int suppliers = 200;
    int customers = 2000;
    int employees = 30;
    int purchases = 8000;
    int wholesales = 20000;
    int retails = 29000;
    int movements = 3000;

    // The small shop: a hundredth of the counts that make rows; the names
    // each kind picks among stay a handful.
    static Figures small();
};

constexpr quint64 DefaultSeed = 20150101;

// The file of the shop for this seed, made first when it is missing (on the
// small data: made at the first call of the run). Progress goes to stderr;
// failure ends the run (a benchmark has no shop to measure without it).
QString path(quint64 seed = DefaultSeed);

// The shop opened as the program opens it, under this connection name.
QSqlDatabase open(const QString &path, const QString &connectionName);

// The cached shop, opened once, for the benchmarks that only read it.
QSqlDatabase shared();

// Writes a new shop into `path` (which must not exist). False on failure.
bool generate(const QString &path, quint64 seed, const Figures &figures = {});

} // namespace BenchShop
