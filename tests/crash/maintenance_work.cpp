#include "maintenance_work.h"

#include "shell/data_emptier.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The groups after the basic data, with a table of each that has a row to
// write whenever the group writes anything (a marked table).
const QList<std::pair<int, QStringList>> &groups()
{
    static const QList<std::pair<int, QStringList>> all{
        {1, {"cgglz", "cgglc", "cgfx"}}, {2, {"xsglz", "xsglc", "xsfx"}}, {3, {"sp", "zu", "chai", "rkglz", "rkglc", "rkfx"}},
        {4, {"fkfx", "skfx", "szfx"}}};
    return all;
}

} // namespace

void MaintenanceWork::empty()
{
    QList<int> chosen;
    QJsonArray boxes;
    bool writes = false;
    for (const auto &[index, tables] : groups()) {
        if (!m_c.oneIn(3))
            continue;
        chosen << index;
        boxes.append(DataEmptier::groups().at(index).box);
        for (const QString &table : tables)
            writes = writes || m_c.exists(QStringLiteral("select 1 from %1").arg(table));
    }
    // Only what writes is an operation: the mark tells a committed one.
    if (!writes)
        return;
    m_c.run(QJsonObject{{"do", "empty"}, {"groups", boxes}}, [&](QString *why) {
        Failure failure;
        QStringList changed;
        return DriverContext::outcome(DataEmptier(m_c.db()).empty(chosen, &changed, &failure), failure, why);
    });
}
