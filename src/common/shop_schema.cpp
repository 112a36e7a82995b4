/*
 * Checks an SQLite database against the program's own schema text and brings its indexes into line
 * with it. The schema text is cut into CREATE TABLE and CREATE INDEX statements by name. Both
 * sides are compacted before they are compared, so spacing, case and comments never count as a
 * difference. missingTables and mismatch only read sqlite_master, while upgradeIndexes rewrites
 * the indexes that differ. figureColumns derives each table's real-typed columns once from the
 * same schema text.
 */
#include "shop_schema.h"

#include "database.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

const QStringList &ShopSchema::tables()
{
    // Every table the shop needs, all in lower case; mismatch and figureColumns walk them in this
    // order.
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
    // sqlite_master keeps a name as it was written, so names are lower-cased to meet the
    // lower-case list.
    while (q.next())
        present.insert(q.value(0).toString().toLower());
    QStringList missing;
    for (const QString &table : tables())
        if (!present.contains(table))
            missing << table;
    return missing;
}

namespace {

// The schema's "CREATE <kind> name ..." statements ("TABLE" or "INDEX"),
// without their semicolon, by name.
QHash<QString, QString> schemaStatements(const QString &kind)
{
    // MultilineOption anchors each statement at a line start; the match stops just before the
    // semicolon, so captured(0) is the whole statement and captured(1) its name.
    const QRegularExpression statement(QStringLiteral("^CREATE %1 (\\w+)[^;]+(?=;)").arg(kind),
                                       QRegularExpression::MultilineOption
                                           | QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> out;
    auto it = statement.globalMatch(Database::schemaText());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A name that appears twice keeps the later statement.
        out.insert(m.captured(1), m.captured(0));
    }
    return out;
}

QHash<QString, QString> schemaIndexes()
{
    return schemaStatements(QStringLiteral("INDEX"));
}

// A statement as SQLite keeps it, reduced to what it means: no comments, no
// case, no blanks but single ones between words.
QString compact(const QString &sql)
{
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    static const QRegularExpression aroundPunctuation(QStringLiteral("\\s*([(),])\\s*"));
    QString out = sql;
    out.remove(comment);
    out = out.simplified().toLower();
    // For example, "CREATE TABLE sp ( id INTEGER , mc TEXT ) -- x" becomes "create table sp(id
    // integer,mc text)".
    out.replace(aroundPunctuation, QStringLiteral("\\1"));
    return out;
}

// The schema's statements of a kind, compacted, by lower-case name.
QHash<QString, QString> compactSchema(const QString &kind)
{
    QHash<QString, QString> out;
    const QHash<QString, QString> statements = schemaStatements(kind);
    for (auto it = statements.cbegin(); it != statements.cend(); ++it)
        out.insert(it.key().toLower(), compact(it.value()));
    return out;
}

} // namespace

const QList<ShopSchema::FigureColumns> &ShopSchema::figureColumns()
{
    static const QList<FigureColumns> figures = [] {
        // In compacted text a column definition follows "(" or ","; for "(id integer,je real,sl
        // real)" this yields je and sl.
        static const QRegularExpression real(QStringLiteral("[(,](\\w+) real\\b"));
        const QHash<QString, QString> statements = compactSchema(QStringLiteral("TABLE"));
        QList<FigureColumns> out;
        for (const QString &table : tables()) {
            FigureColumns f{table, {}};
            auto it = real.globalMatch(statements.value(table));
            while (it.hasNext())
                f.columns << it.next().captured(1);
            // Tables with no real column are left out of the list.
            if (!f.columns.isEmpty())
                out << f;
        }
        return out;
    }();
    return figures;
}

QString ShopSchema::mismatch(const QSqlDatabase &db)
{
    const QHash<QString, QString> tables = compactSchema(QStringLiteral("TABLE"));
    const QHash<QString, QString> indexes = compactSchema(QStringLiteral("INDEX"));
    // An index that lists columns of its table and nothing else: no
    // expression, no condition, no uniqueness.
    static const QRegularExpression plainIndex(QStringLiteral("^create index (\\w+) on (\\w+)\\(\\w+(,\\w+)*\\)$"));
    QSet<QString> present;
    // Every schema object is checked in turn, and the first difference found is returned as a
    // message.
    QSqlQuery q = Database::exec(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    while (q.next()) {
        const QString type = q.value(0).toString();
        const QString name = q.value(1).toString().toLower();
        const QString table = q.value(2).toString().toLower();
        const QString sql = compact(q.value(3).toString());
        if (type == QLatin1String("table")) {
            // AUTOINCREMENT keeps its counters there.
            if (name == QLatin1String("sqlite_sequence"))
                continue;
            if (!tables.contains(name))
                return QStringLiteral("table %1 is not the shop's").arg(name);
            if (sql != tables.value(name))
                return QStringLiteral("table %1 is made otherwise: %2").arg(name, q.value(3).toString());
            present.insert(name);
        } else if (type == QLatin1String("index")) {
            if (!indexes.contains(name))
                return QStringLiteral("index %1 is not the shop's").arg(name);
            const QRegularExpressionMatch m = plainIndex.match(sql);
            // wantedTable is empty when the schema's own index is not a plain one, so such an
            // index can only pass by matching the schema exactly.
            const QString wantedTable = plainIndex.match(indexes.value(name)).captured(2);
            // An index passes when its text matches the schema's, or when it is a plain index of
            // the same name on the same table, even if it lists other columns.
            if (sql != indexes.value(name) && (!m.hasMatch() || m.captured(1) != name || table != wantedTable))
                return QStringLiteral("index %1 is made otherwise: %2").arg(name, q.value(3).toString());
        } else {
            return QStringLiteral("%1 %2 is not the shop's").arg(type, name);
        }
    }
    // Tables are counted only after the whole scan, so a foreign object is reported before any
    // missing table.
    for (const QString &table : ShopSchema::tables())
        if (!present.contains(table))
            return QStringLiteral("missing table %1").arg(table);
    return {};
}

bool ShopSchema::upgradeIndexes(const QSqlDatabase &db)
{
    QStringList stale;
    // These are the statements as written in the schema, not compacted, so they can be run as they
    // stand.
    const QHash<QString, QString> wanted = schemaIndexes();
    try {
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            const QVariant live = Database::scalar(
                db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"), {it.key()});
            // An invalid value, taken here as no stored index of that name, or a different
            // compacted text marks the index stale.
            if (!live.isValid() || compact(live.toString()) != compact(it.value()))
                stale << it.key();
        }
    } catch (const DbError &e) {
        // When a read fails, the error is logged and false is returned before anything is dropped.
        AppLog::write(e.message());
        return false;
    }
    if (stale.isEmpty())
        return true;
    Failure failure;
    // All the drops and re-creations run within one Database::transaction, and its result is
    // returned.
    const bool ok = Database::transaction(db, [&] {
        for (const QString &name : std::as_const(stale)) {
            // Names come from the program's own schema, never from the user.
            Database::exec(db, QStringLiteral("DROP INDEX IF EXISTS ") + name);
            Database::exec(db, wanted.value(name));
        }
    }, &failure);
    return ok;
}
