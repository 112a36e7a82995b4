#include "shop_schema.h"

#include "database.h"

#include <QSet>

const QStringList &ShopSchema::tables()
{
    static const QStringList names = {
        QStringLiteral("sp"), QStringLiteral("lb"), QStringLiteral("dw"), QStringLiteral("ghs"),
        QStringLiteral("kh"), QStringLiteral("yg"), QStringLiteral("szxm"), QStringLiteral("rklx"),
        QStringLiteral("cgglz"), QStringLiteral("cgglc"), QStringLiteral("xsglz"), QStringLiteral("xsglc"),
        QStringLiteral("rkglz"), QStringLiteral("rkglc"), QStringLiteral("cgfx"), QStringLiteral("xsfx"),
        QStringLiteral("rkfx"), QStringLiteral("fkfx"), QStringLiteral("skfx"), QStringLiteral("szfx"),
        QStringLiteral("zu"), QStringLiteral("chai"), QStringLiteral("yhsz"), QStringLiteral("quanxian"),
        QStringLiteral("danwei"), QStringLiteral("cghz"), QStringLiteral("xshz"), QStringLiteral("rkhz"),
        QStringLiteral("kctj"), QStringLiteral("xstj3"),
    };
    return names;
}

QStringList ShopSchema::missingTables(const QSqlDatabase &db)
{
    QSet<QString> present;
    QSqlQuery q = Database::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (q.next())
        present.insert(q.value(0).toString().toLower());
    QStringList missing;
    for (const QString &table : tables())
        if (!present.contains(table))
            missing << table;
    return missing;
}
