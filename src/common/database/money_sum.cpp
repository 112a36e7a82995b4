#include "money_sum.h"

#include "database.h"
#include "common/money.h"
#include "stored_figure.h"

#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace {

struct Accumulator {
    std::int64_t raw;   // ten-thousandths, as Money holds them
    bool any;           // a value that was not NULL was seen
    bool overflow;      // a value, or the sum so far, Money cannot hold
};

// Products of two figures are kept whole, in Scale x Scale parts of a unit.
// SQLite aligns the aggregate's memory to 8 bytes only, so the 128-bit sum
// is copied in and out.
struct ProductAccumulator {
    unsigned char sum[sizeof(__int128)];
    bool overflow;      // a factor, or the sum so far, Money cannot hold
};

// The sum so far as far as Money could hold it: a sum past this is spoilt.
constexpr __int128 LargestProductSum = __int128(std::numeric_limits<std::int64_t>::max()) * Money::Scale;

// The figure a value that is not NULL holds, as the program reads the
// column, or nothing when it is no storable one.
std::optional<Money> figure(sqlite3_value *value)
{
    // Text that reads as a number counts as that number, as in sum().
    const int type = sqlite3_value_numeric_type(value);
    if (type == SQLITE_INTEGER) {
        constexpr sqlite3_int64 Largest = StoredFigure::LargestRaw / Money::Scale;
        const sqlite3_int64 units = sqlite3_value_int64(value);
        if (units < -Largest || units > Largest)
            return std::nullopt;
        return Money::fromInt(units);
    }
    if (type == SQLITE_FLOAT)   // rounded as the program reads a REAL column
        return StoredFigure::tryReadDouble(sqlite3_value_double(value));
    // Other text, '12abc' too, adds nothing, as the program reads it (sum()
    // would take the 12).
    return Money();
}

bool isNull(sqlite3_value *value)
{
    return sqlite3_value_type(value) == SQLITE_NULL;
}

// A result is a storable figure, or the statement fails.
void give(sqlite3_context *context, std::optional<Money> result)
{
    // A sum that is no storable figure is not given as another number.
    if (!result || !StoredFigure::isStorable(*result)) {
        sqlite3_result_error(context, "money: the sum is out of range", -1);
        return;
    }
    // The nearest double to the exact sum: read back, it rounds to it again.
    sqlite3_result_double(context, result->toDouble());
}

void step(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (isNull(arguments[0]))
        return;
    auto *a = static_cast<Accumulator *>(sqlite3_aggregate_context(context, sizeof(Accumulator)));
    if (!a) {
        sqlite3_result_error_nomem(context);
        return;
    }
    a->any = true;
    if (a->overflow)
        return;
    const std::optional<Money> value = figure(arguments[0]);
    const std::optional<Money> sum = value ? Money::fromRaw(a->raw).plus(*value) : std::nullopt;
    if (sum)
        a->raw = sum->raw();
    else
        a->overflow = true;
}

void finish(sqlite3_context *context)
{
    const auto *a = static_cast<Accumulator *>(sqlite3_aggregate_context(context, 0));
    const bool nullWhenEmpty = sqlite3_user_data(context) != nullptr;
    if (a && a->overflow) {
        give(context, std::nullopt);
        return;
    }
    if (!a || !a->any) {
        if (nullWhenEmpty)
            sqlite3_result_null(context);
        else
            sqlite3_result_double(context, 0.0);
        return;
    }
    give(context, Money::fromRaw(a->raw));
}

void productStep(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // A product with NULL is NULL, which adds nothing.
    if (isNull(arguments[0]) || isNull(arguments[1]))
        return;
    auto *a = static_cast<ProductAccumulator *>(sqlite3_aggregate_context(context, sizeof(ProductAccumulator)));
    if (!a) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (a->overflow)
        return;
    const std::optional<Money> x = figure(arguments[0]);
    const std::optional<Money> y = figure(arguments[1]);
    if (!x || !y) {
        a->overflow = true;
        return;
    }
    // Storable factors make a product below 10^30 and the sum stays below
    // LargestProductSum before it: no step overflows 128 bits.
    __int128 sum;
    std::memcpy(&sum, a->sum, sizeof sum);
    sum += __int128(x->raw()) * y->raw();
    a->overflow = sum > LargestProductSum || sum < -LargestProductSum;
    std::memcpy(a->sum, &sum, sizeof sum);
}

void productFinish(sqlite3_context *context)
{
    const auto *a = static_cast<ProductAccumulator *>(sqlite3_aggregate_context(context, 0));
    if (!a) {
        sqlite3_result_double(context, 0.0);
        return;
    }
    if (a->overflow) {
        give(context, std::nullopt);
        return;
    }
    __int128 sum;
    std::memcpy(&sum, a->sum, sizeof sum);
    // Rounded once, half away from zero (the division truncates toward zero);
    // within LargestProductSum the quotient fits Money.
    constexpr __int128 Half = Money::Scale / 2;
    give(context, Money::fromRaw(std::int64_t((sum < 0 ? sum - Half : sum + Half) / Money::Scale)));
}

void addRow(sqlite3_context *context, int count, sqlite3_value **arguments)
{
    std::optional<Money> sum = Money();
    for (int i = 0; i < count && sum; ++i) {
        if (isNull(arguments[i])) {
            sqlite3_result_null(context);
            return;
        }
        const std::optional<Money> value = figure(arguments[i]);
        sum = value ? sum->plus(*value) : std::nullopt;
    }
    give(context, sum);
}

QString call(const char *name, const QStringList &arguments)
{
    return QLatin1String(name) + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

QString MoneySum::sum(const QString &expression)
{
    return call(SumName, {expression});
}

QString MoneySum::total(const QString &expression)
{
    return call(TotalName, {expression});
}

QString MoneySum::productTotal(const QString &a, const QString &b)
{
    return call(ProductTotalName, {a, b});
}

QString MoneySum::add(const QStringList &expressions)
{
    return call(AddName, expressions);
}

bool MoneySum::install(const QSqlDatabase &db)
{
    return install(Database::nativeHandle(db));
}

bool MoneySum::install(sqlite3 *handle)
{
    if (!handle)
        return false;
    const int flags = Database::pureFunctionFlags();
    // The user data tells the two apart: set for money_sum, whose empty sum is NULL.
    static int nullWhenEmpty = 1;
    return sqlite3_create_function_v2(handle, SumName, 1, flags, &nullWhenEmpty, nullptr, step, finish, nullptr)
               == SQLITE_OK
        && sqlite3_create_function_v2(handle, TotalName, 1, flags, nullptr, nullptr, step, finish, nullptr)
               == SQLITE_OK
        && sqlite3_create_function_v2(handle, ProductTotalName, 2, flags, nullptr, nullptr, productStep,
                                      productFinish, nullptr)
               == SQLITE_OK
        && sqlite3_create_function_v2(handle, AddName, -1, flags, nullptr, addRow, nullptr, nullptr, nullptr)
               == SQLITE_OK;
}
