#include "bench_window.h"

#include <QFile>
#include <unistd.h>

namespace BenchWindow {

AppContext administrator(const QSqlDatabase &db)
{
    AppContext context;
    context.db = db;
    context.session = Session::load(db, Session::Administrator);
    return context;
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

} // namespace BenchWindow
