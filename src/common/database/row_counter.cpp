#include "row_counter.h"

#include "database.h"
#include "shop_schema.h"

#include <QSqlQuery>

std::optional<RowCounter::Fault> RowCounter::firstUnfit(const QSqlDatabase &db)
{
    for (const QString &table : ShopSchema::counterTables()) {
        // Names come from the program's own schema.
        const qint64 highest = Database::scalar(db, QStringLiteral("SELECT max(rowid) FROM %1").arg(table)).toLongLong();
        // SQLite finds a table's counter by the table's name exactly as the
        // file writes it, which may differ from ours in ASCII case.
        QSqlQuery q = Database::exec(db, QStringLiteral("SELECT typeof(seq), seq FROM sqlite_sequence WHERE name = "
                                                        "(SELECT name FROM sqlite_master WHERE type = 'table' "
                                                        "AND name = ? COLLATE NOCASE)"),
                                     {table});
        qint64 next = highest;
        while (q.next()) {
            if (q.value(0).toString() != QLatin1String("integer"))
                return Fault{table, Fault::Kind::NotANumber};
            const qint64 seq = q.value(1).toLongLong();
            if (seq < highest)
                return Fault{table, Fault::Kind::BelowRows};
            next = qMax(next, seq);
        }
        if (next >= LargestRowId)
            return Fault{table, Fault::Kind::NoRoom};
    }
    return std::nullopt;
}
