/*
 * Describes the five groups of tables the shop can empty and runs a chosen set of them. group()
 * builds a group from its first statements followed by one DELETE per table, and lists the tables
 * that open windows re-query. groups() builds the list once. empty() runs the chosen groups in
 * list order inside one Database::transaction and reports each changed table once, and only when
 * the transaction succeeds.
 */
#include "data_emptier.h"

#include "common/database/database.h"
#include "common/session.h"

namespace {

using Statement = DataEmptier::Statement;
using Group = DataEmptier::Group;

// A group that deletes every row of its tables, after the statements given first.
Group group(const QString &box, const QString &caption, const QStringList &emptied,
            const QList<Statement> &first = {}, const QStringList &alsoChanged = {})
{
    // The brace order puts `first` into statements and `alsoChanged` into tables, ahead of the
    // deletes. For CB4, UPDATE sp runs first and the tables are sp, kctj, zu, and so on.
    Group g{box, caption, first, alsoChanged};
    for (const QString &table : emptied) {
        g.statements << Statement{QStringLiteral("DELETE FROM ") + table, {}};
        g.tables << table;
    }
    return g;
}

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

} // namespace

const QList<DataEmptier::Group> &DataEmptier::groups()
{
    // A static local, so it is built on the first call and the same list is returned after that.
    static const QList<Group> all = [] {
        const QString admin = Session::Administrator;
        Group basic = group(QStringLiteral("CB1"), QStringLiteral("清除所有基本数据（厂商、客户、商品等）"),
                            names({"ghs", "kh", "yg", "sp", "lb", "dw"}));
        // The administrator and its rights stay, so somebody can still log in;
        // a row without a name is no administrator and goes too.
        basic.statements << Statement{QStringLiteral("DELETE FROM yhsz WHERE yhmc IS NOT ?"), {admin}}
                         << Statement{QStringLiteral("DELETE FROM quanxian WHERE yh IS NOT ?"), {admin}};
        // Added by hand because group() lists only the tables it empties whole.
        basic.tables << QStringLiteral("yhsz") << QStringLiteral("quanxian");
        return QList<Group>{
            basic,
            group(QStringLiteral("CB2"), QStringLiteral("清除所有采购数据（采购、退货、统计等）"),
                  names({"cgglz", "cgglc", "cgfx", "cghz"})),
            group(QStringLiteral("CB3"), QStringLiteral("清除所有销售数据（销售、退货、统计等）"),
                  names({"xsglz", "xsglc", "xsfx", "xshz", "xstj3"})),
            // The products stay with their unit costs and prices: only their stock goes.
            group(QStringLiteral("CB4"), QStringLiteral("清除所有库存数据（异动、库存、统计等）"),
                  names({"kctj", "zu", "chai", "rkglz", "rkglc", "rkfx", "rkhz", "rklx"}),
                  {Statement{QStringLiteral("UPDATE sp SET kcsl = 0, kcje = 0"), {}}}, {QStringLiteral("sp")}),
            group(QStringLiteral("CB5"), QStringLiteral("清除所有财务数据（应付、付款、收支等）"),
                  names({"fkfx", "skfx", "szxm", "szfx"})),
        };
    }();
    return all;
}

bool DataEmptier::empty(const QList<int> &chosen, QStringList *tables, Failure *failure)
{
    QStringList changed;
    const bool ok = Database::transaction(m_db, [&] {
        // The loop goes over groups() in list order, not over `chosen`, so a repeated index runs
        // its group once and an index outside the list is ignored.
        for (int index = 0; index < groups().size(); ++index) {
            if (!chosen.contains(index))
                continue;
            const Group &g = groups().at(index);
            for (const Statement &s : g.statements)
                Database::exec(m_db, s.sql, s.values);
            // A table named by several groups, such as sp in CB1 and CB4, is listed once.
            for (const QString &table : g.tables)
                if (!changed.contains(table))
                    changed << table;
        }
    }, failure);
    // After a failed transaction the caller gets an empty list, not the tables reached before the
    // failure.
    if (tables)
        *tables = ok ? changed : QStringList();
    return ok;
}
