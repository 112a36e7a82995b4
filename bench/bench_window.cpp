#include "bench_window.h"

namespace BenchWindow {

AppContext administrator(const QSqlDatabase &db)
{
    AppContext context;
    context.db = db;
    context.session = Session::load(db, Session::Administrator);
    return context;
}

} // namespace BenchWindow
