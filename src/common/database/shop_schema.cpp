/*
 * Checks a database against the schema the program carries. The table list is fixed. figureColumns
 * and counterTables are derived once, on first use, from an in-memory reference build. mismatch
 * compares every catalogue object of the file with both today's and the earlier reference shape,
 * so indexes from earlier versions pass. upgradeIndexes then rebuilds each index whose stored
 * statement differs from the schema text, inside one transaction call.
 */
#include "shop_schema.h"

#include "database.h"
#include "schema_reference.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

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
        present.insert(asciiFolded(q.value(0).toString()));
    QStringList missing;
    for (const QString &table : tables())
        if (!present.contains(table))
            missing << table;
    return missing;
}

namespace {

// The schema's "CREATE INDEX name ..." statements, without their semicolon, by name.
QHash<QString, QString> schemaIndexes()
{
    // MultilineOption lets ^ match at every line start in the schema text. The lookahead ends the
    // match just before the semicolon, and capture 1 is the index name.
    static const QRegularExpression statement(QStringLiteral("^CREATE INDEX (\\w+)[^;]+(?=;)"),
                                              QRegularExpression::MultilineOption
                                                  | QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> out;
    auto it = statement.globalMatch(Database::schemaText());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out.insert(m.captured(1), m.captured(0));
    }
    return out;
}

bool sameShape(const SchemaShape::Object *a, const SchemaShape::Object *b)
{
    // Two nulls count as the same shape, meaning neither side has the object. One null and one
    // present differ.
    return a && b ? *a == *b : a == b;
}

} // namespace

const QList<ShopSchema::FigureColumns> &ShopSchema::figureColumns()
{
    // The static is initialised once. If SchemaReference::make() throws here, the exception
    // reaches the caller and the initialisation is tried again on the next call.
    static const QList<FigureColumns> figures = [] {
        const SchemaShape shop = SchemaReference::make().today();
        QList<FigureColumns> out;
        for (const QString &table : tables()) {
            FigureColumns f{table, {}};
            if (const SchemaShape::Object *found = shop.find(SchemaShape::key(QStringLiteral("table"), table)))
                for (const SchemaShape::Column &column : found->columns)
                    if (column.type == QLatin1String("real"))
                        f.columns << column.name;
            if (!f.columns.isEmpty())
                out << f;
        }
        return out;
    }();
    return figures;
}

const QStringList &ShopSchema::counterTables()
{
    static const QStringList counted = [] {
        const SchemaShape shop = SchemaReference::make().today();
        QStringList out;
        for (const QString &table : tables())
            if (const SchemaShape::Object *found = shop.find(SchemaShape::key(QStringLiteral("table"), table)))
                if (std::any_of(found->columns.cbegin(), found->columns.cend(),
                                [](const SchemaShape::Column &c) { return c.autoIncrement; }))
                    out << table;
        return out;
    }();
    return counted;
}

QString ShopSchema::mismatch(const QSqlDatabase &db)
{
    const SchemaShape found = SchemaShape::read(db);
    const SchemaReference reference = SchemaReference::make();
    // The union of keys makes sure objects that exist only in the file and objects that exist only
    // in a reference are both visited.
    QStringList keys = found.keys() + reference.today().keys() + reference.earlier().keys();
    keys.removeDuplicates();
    // Views and triggers first, then tables, then indexes: the log names the cause.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    // Each object as this version makes it, or as an earlier one did; absent
    // only where both lack it.
    for (const QString &key : std::as_const(keys)) {
        const SchemaShape::Object *object = found.find(key);
        const SchemaShape::Object *today = reference.today().find(key);
        const SchemaShape::Object *earlier = reference.earlier().find(key);
        // Example: a mark index missing from the file gives object = null and earlier = null, so
        // it passes. An index missing from the file that both references have falls through and is
        // reported as missing.
        if (sameShape(object, today) || sameShape(object, earlier))
            continue;
        if (!object)
            return QStringLiteral("missing %1").arg(key);
        // The object is present in the file but absent from both references.
        if (!today && !earlier)
            return QStringLiteral("%1 is not the shop's").arg(key);
        // For an index SQLite made itself, the stored statement is empty.
        return QStringLiteral("%1 is made otherwise: %2").arg(key, found.storedStatement(key));
    }
    return {};
}

bool ShopSchema::upgradeIndexes(const QSqlDatabase &db)
{
    QStringList stale;
    const QHash<QString, QString> wanted = schemaIndexes();
    try {
        // By the statement, folded in ASCII blanks and case only: an index
        // here lists nothing but columns, a difference of writing costs at
        // most a needless rebuild, and the shop's opening is spared reading
        // its whole shape (some 20 ms).
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const QVariant live = Database::scalar(
                db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"), {it.key()});
            // An invalid result is taken as no such index, so the index is listed as stale and
            // then made.
            if (!live.isValid() || foldedStatement(live.toString()) != foldedStatement(it.value()))
                stale << it.key();
        }
    } catch (const DbError &e) {
        AppLog::write(e.message());
        // A failed read is logged and changes nothing; false tells the caller the indexes stay as
        // they are.
        return false;
    }
    if (stale.isEmpty())
        return true;
    Failure failure;
    const bool ok = Database::transaction(db, [&] {
        for (const QString &name : std::as_const(stale)) {
            // Names come from the program's own schema, never from the user.
            Database::exec(db, QStringLiteral("DROP INDEX IF EXISTS ") + name);
            // This is the schema's own full CREATE INDEX text, without its semicolon.
            Database::exec(db, wanted.value(name));
        }
    }, &failure);
    return ok;
}
