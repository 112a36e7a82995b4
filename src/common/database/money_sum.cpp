#include "money_sum.h"

#include "database.h"
#include "common/money.h"

#include <sqlite3.h>

namespace {

struct Accumulator {
    std::int64_t raw;   // ten-thousandths, as Money holds them
    bool any;           // a value that was not NULL was seen
    bool overflow;      // a value, or the sum so far, Money cannot hold
};

// The value as the program reads the column: a stored figure, or nothing.
std::optional<Money> figure(sqlite3_value *value, int type)
{
    if (type == SQLITE_INTEGER) {
        constexpr sqlite3_int64 Largest = Money::LargestStoredRaw / Money::Scale;
        const sqlite3_int64 units = sqlite3_value_int64(value);
        if (units < -Largest || units > Largest)
            return std::nullopt;
        return Money::fromInt(units);
    }
    if (type == SQLITE_FLOAT)   // rounded as the program reads a REAL column
        return Money::fromDoubleChecked(sqlite3_value_double(value));
    // Other text, '12abc' too, adds nothing, as the program reads it (sum()
    // would take the 12).
    return Money();
}

void step(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // Text that reads as a number counts as that number, as in sum().
    const int type = sqlite3_value_numeric_type(arguments[0]);
    if (type == SQLITE_NULL)
        return;
    auto *a = static_cast<Accumulator *>(sqlite3_aggregate_context(context, sizeof(Accumulator)));
    if (!a) {
        sqlite3_result_error_nomem(context);
        return;
    }
    a->any = true;
    if (a->overflow)
        return;
    const std::optional<Money> value = figure(arguments[0], type);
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
    // A sum that is no storable figure is not given as another number.
    if (a && (a->overflow || !Money::fromRaw(a->raw).isStorable())) {
        sqlite3_result_error(context, "money_sum: the sum is out of range", -1);
        return;
    }
    if (!a || !a->any) {
        if (nullWhenEmpty)
            sqlite3_result_null(context);
        else
            sqlite3_result_double(context, 0.0);
        return;
    }
    // The nearest double to the exact sum: read back, it rounds to it again.
    sqlite3_result_double(context, Money::fromRaw(a->raw).toDouble());
}

QString call(const char *name, const QString &expression)
{
    return QLatin1String(name) + QLatin1Char('(') + expression + QLatin1Char(')');
}

} // namespace

QString MoneySum::sum(const QString &expression)
{
    return call(SumName, expression);
}

QString MoneySum::total(const QString &expression)
{
    return call(TotalName, expression);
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
               == SQLITE_OK;
}
