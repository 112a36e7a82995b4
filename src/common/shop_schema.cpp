#include "shop_schema.h"

#include "database.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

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

namespace {

// "CREATE INDEX name ON table (columns)" of the schema, by index name.
QHash<QString, QString> schemaIndexes()
{
    static const QRegularExpression statement(
        QStringLiteral("^CREATE INDEX (\\w+) ON [^;]+;"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> out;
    auto it = statement.globalMatch(Database::schemaText());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString sql = m.captured(0);
        sql.chop(1);
        out.insert(m.captured(1), sql);
    }
    return out;
}

QString normalised(QString sql)
{
    return sql.simplified().toLower();
}

} // namespace

bool ShopSchema::upgradeIndexes(const QSqlDatabase &db)
{
    QStringList stale;
    const QHash<QString, QString> wanted = schemaIndexes();
    try {
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const QVariant live = Database::scalar(
                db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"), {it.key()});
            if (!live.isValid() || normalised(live.toString()) != normalised(it.value()))
                stale << it.key();
        }
    } catch (const DbError &e) {
        AppLog::write(e.message());
        return false;
    }
    if (stale.isEmpty())
        return true;
    Failure failure;
    const bool ok = Database::transaction(db, [&] {
        for (const QString &name : std::as_const(stale)) {
            // Names come from the program's own schema, never from the user.
            Database::exec(db, QStringLiteral("DROP INDEX IF EXISTS ") + name);
            Database::exec(db, wanted.value(name));
        }
    }, &failure);
    return ok;
}
