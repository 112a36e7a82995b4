#include "schema_shape.h"

#include "database.h"

#include <QSqlQuery>
#include <sqlite3.h>

// Folds only A–Z: "SP_Name" becomes "sp_name", while a letter such as "É" stays as it is.
QString asciiFolded(const QString &name)
{
    QString out = name;
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

namespace {

// The blanks of SQLite's tokenizer; U+00A0 or U+3000 are name characters to it.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

bool isPunctuation(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',');
}

// The collation SQLite compares the column by, and whether it counts its
// rowid with AUTOINCREMENT: what the table's own pragmas do not say.
void readDeclaration(sqlite3 *handle, const QString &table, const QString &column, SchemaShape::Column *out)
{
    const char *collation = nullptr;
    int autoIncrement = 0;
    // The QByteArray temporaries from toUtf8() live until the end of this full expression, so the
    // pointers stay valid for the whole call.
    if (sqlite3_table_column_metadata(handle, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                                      nullptr, &collation, nullptr, nullptr, &autoIncrement)
        != SQLITE_OK)
        throw DbError(QStringLiteral("column %1.%2: %3").arg(table, column, QString::fromUtf8(sqlite3_errmsg(handle))));
    // Reported collations such as "BINARY" are folded to "binary", as SQLite matches collation
    // names.
    out->collation = asciiFolded(QString::fromUtf8(collation));
    out->autoIncrement = autoIncrement != 0;
}

void readTable(const QSqlDatabase &db, const QString &name, const QString &sql, SchemaShape::Object *out)
{
    out->statement = foldedStatement(sql);
    QSqlQuery kind = Database::exec(
        db, QStringLiteral("SELECT type, wr, strict FROM pragma_table_list(?) WHERE schema = 'main'"), {name});
    if (kind.next()) {
        out->kind = kind.value(0).toString();
        out->withoutRowid = kind.value(1).toInt() != 0;
        out->strict = kind.value(2).toInt() != 0;
    }
    // A virtual table's columns come from its module, which this program does not have.
    if (out->kind == QLatin1String("virtual"))
        return;
    sqlite3 *handle = Database::nativeHandle(db);
    // A null handle means the connection is not open. The metadata call below needs a real handle.
    if (!handle)
        throw DbError(QStringLiteral("schema of %1: the database is not open").arg(name));
    QSqlQuery q = Database::exec(db,
                                 QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden"
                                                " FROM pragma_table_xinfo(?, 'main') ORDER BY cid"),
                                 {name});
    while (q.next()) {
        SchemaShape::Column column;
        const QString columnName = q.value(0).toString();
        column.name = asciiFolded(columnName);
        column.type = asciiFolded(q.value(1).toString());
        column.notNull = q.value(2).toInt() != 0;
        // A SQL NULL here means the column has no default, so defaultValue stays empty. A declared
        // DEFAULT NULL comes back as the text "NULL" and so differs from having no default.
        if (!q.value(3).isNull())
            column.defaultValue = q.value(3).toString();
        column.primaryKey = q.value(4).toInt();
        column.hidden = q.value(5).toInt();
        // Takes the name as SQLite reported it, not the folded one.
        readDeclaration(handle, name, columnName, &column);
        out->columns << column;
    }
}

void readIndex(const QSqlDatabase &db, const QString &name, const QString &table, SchemaShape::Object *out)
{
    QSqlQuery list = Database::exec(
        db, QStringLiteral("SELECT \"unique\", origin, partial FROM pragma_index_list(?, 'main') WHERE name = ?"),
        {table, name});
    // With no matching row, unique and partial stay false and origin stays empty.
    if (list.next()) {
        out->unique = list.value(0).toInt() != 0;
        out->origin = list.value(1).toString();
        out->partial = list.value(2).toInt() != 0;
    }
    QSqlQuery q = Database::exec(
        db, QStringLiteral("SELECT cid, name, \"desc\", coll, key FROM pragma_index_xinfo(?, 'main') ORDER BY seqno"),
        {name});
    while (q.next()) {
        SchemaShape::IndexKey key;
        key.column = q.value(0).toInt();
        // The name is NULL for the rowid (cid -1) and for an expression (cid -2); in those cases
        // key.name stays empty.
        if (!q.value(1).isNull())
            key.name = asciiFolded(q.value(1).toString());
        key.descending = q.value(2).toInt() != 0;
        key.collation = asciiFolded(q.value(3).toString());
        key.key = q.value(4).toInt() != 0;
        out->keys << key;
    }
}

} // namespace

// Example: "CREATE  INDEX a ON t ( x , y )" becomes "create index a on t(x,y)". A blank run
// becomes one space only between two non-punctuation characters.
QString foldedStatement(const QString &sql)
{
    QString out;
    bool blank = false;
    for (QChar c : asciiFolded(sql)) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        // The isEmpty check drops leading blanks. A space is written only before a following
        // character, so trailing blanks never appear.
        if (blank && !out.isEmpty() && !isPunctuation(c) && !isPunctuation(out.back()))
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

SchemaShape SchemaShape::read(const QSqlDatabase &db)
{
    SchemaShape shape;
    // Views, triggers and other non-table, non-index rows keep only their table name, so they
    // compare by name, owner and stored sql. An index SQLite made itself has NULL sql, which reads
    // as empty text.
    QSqlQuery q = Database::exec(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    while (q.next()) {
        const QString type = q.value(0).toString();
        const QString name = q.value(1).toString();
        const QString sql = q.value(3).toString();
        Object object;
        object.table = asciiFolded(q.value(2).toString());
        if (type == QLatin1String("table"))
            readTable(db, name, sql, &object);
        else if (type == QLatin1String("index"))
            readIndex(db, name, q.value(2).toString(), &object);
        const QString k = key(type, name);
        shape.m_objects.insert(k, object);
        shape.m_stored.insert(k, sql);
    }
    return shape;
}

QString SchemaShape::key(const QString &type, const QString &name)
{
    // Example: ("index", "SP_Name") gives "index sp_name". Only the name is folded, not the type.
    return type + QLatin1Char(' ') + asciiFolded(name);
}

const SchemaShape::Object *SchemaShape::find(const QString &key) const
{
    const auto it = m_objects.constFind(key);
    // The pointer points into m_objects and stays valid only while this shape lives unchanged.
    return it == m_objects.cend() ? nullptr : &*it;
}
