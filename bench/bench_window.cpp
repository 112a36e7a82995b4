/*
 * Helpers the window benchmarks share: an administrator context on a given database, condition
 * values left as a dialog starts, and a loop that times paging through a RowsModel.
 */
#include "bench_window.h"

#include "common/lists/rows_model.h"

namespace BenchWindow {

AppContext administrator(const QSqlDatabase &db)
{
    AppContext context;
    context.db = db;
    context.session = Session::load(db, Session::Administrator);
    return context;
}

QueryValues untouched(const QueryFormSetup &conditions, int choice)
{
    QueryValues values;
    // One value per field, in field order. A radio field takes the text at index `choice`, and a
    // non-empty choice field takes its first entry.
    for (const QueryField &f : conditions.fields) {
        QueryValue v;
        if (f.kind == QueryField::Kind::Radio)
            v.text = f.choices.value(choice).text;
        else if (f.kind == QueryField::Kind::Choice && !f.choices.isEmpty())
            v.text = f.choices.first().text;
        values << v;
    }
    return values;
}

void timePages(benchmark::State &state, RowsModel *rows)
{
    for (auto _ : state) {
        // An ended list marks the run failed through SkipWithError, which Reporter then reports as
        // failed.
        if (!rows->canFetchMore())
            state.SkipWithError("the list ended");
        rows->fetchMore();
    }
    state.counters["rows held"] = rows->rowCount();
}

} // namespace BenchWindow
