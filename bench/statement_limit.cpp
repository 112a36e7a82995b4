// statement_limit: the limit of a statistics, measured in a process of its
// own. It runs one statement through the sqlite3 C API to its last row, every
// column read as text, as the sqlite3 shell prints a result, on a connection
// that carries the program's SQL functions and nothing else: no Qt
// application, no thread but this one.
//
//   statement_limit <shop.db> <sql> [i:<integer> | t:<text>]...
//
// Prepares the statement once, then runs it each time a line arrives on
// standard input and answers with that run's milliseconds on a line of its
// own; ends at the end of its input. Run on request, the limit takes its
// turn beside each run of ours, on a machine as busy as ours met.
#include "common/database/chinese_order.h"
#include "common/database/money_sum.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>

namespace {

int fail(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "statement_limit: %s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    sqlite3_close(db);
    return 1;
}

// Binds the values given after the statement, each typed by its prefix.
bool bind(sqlite3_stmt *statement, int count, char **values)
{
    for (int i = 0; i < count; ++i) {
        const char *v = values[i];
        int rc = SQLITE_MISUSE;
        if (std::strncmp(v, "i:", 2) == 0)
            rc = sqlite3_bind_int64(statement, i + 1, std::strtoll(v + 2, nullptr, 10));
        else if (std::strncmp(v, "t:", 2) == 0)
            rc = sqlite3_bind_text(statement, i + 1, v + 2, -1, SQLITE_STATIC);
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

volatile const unsigned char *sink;

double runToTheEnd(sqlite3_stmt *statement)
{
    const auto start = std::chrono::steady_clock::now();
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            sink = sqlite3_column_text(statement, c);
    sqlite3_reset(statement);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: statement_limit <shop.db> <sql> [i:<integer> | t:<text>]...\n");
        return 2;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail(db, "open");
    if (!ChineseOrder::install(db) || !MoneySum::install(db))
        return fail(db, "functions");
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, argv[2], -1, &statement, nullptr) != SQLITE_OK)
        return fail(db, "prepare");
    if (!bind(statement, argc - 3, argv + 3))
        return fail(db, "bind");
    char request[64];
    while (std::fgets(request, sizeof request, stdin)) {
        std::printf("%.3f\n", runToTheEnd(statement));
        std::fflush(stdout);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return 0;
}
