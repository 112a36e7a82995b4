#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// A database's structure as SQLite itself reports it: each object of its
// catalogue, each table's columns as SQLite will treat them and each index's
// keys. Names are folded in ASCII case only, as SQLite matches them; any other
// character, a blank or a letter beyond ASCII, is part of the name it is in.
class SchemaShape {
public:
    struct Column {
        QString name;
        QString type;  // as declared
        bool notNull = false;
        std::optional<QString> defaultValue;
        int primaryKey = 0;  // its place in the key, 0 outside it
        int hidden = 0;
        QString collation;  // the one SQLite compares the column by
        bool autoIncrement = false;
        bool operator==(const Column &) const = default;
    };
    struct IndexKey {
        int column = 0;  // -1 the rowid, -2 an expression
        std::optional<QString> name;
        bool descending = false;
        QString collation;
        bool key = false;  // false for the rowid that ends every index
        bool operator==(const IndexKey &) const = default;
    };
    struct Object {
        QString table;  // the table it belongs to (a table: itself)
        // A table: its kind (table, virtual), WITHOUT ROWID, STRICT, columns,
        // and its statement with ASCII blanks and case folded, for what SQLite
        // reports nowhere else (a CHECK, a conflict clause).
        QString kind;
        bool withoutRowid = false;
        bool strict = false;
        QList<Column> columns;
        QString statement;
        // An index: UNIQUE, what made it (c: CREATE INDEX, u: UNIQUE, pk),
        // whether it is partial, and its keys in order.
        bool unique = false;
        QString origin;
        bool partial = false;
        QList<IndexKey> keys;
        bool operator==(const Object &) const = default;
    };

    // Reads the main schema's catalogue; throws DbError.
    static SchemaShape read(const QSqlDatabase &db);

    // Objects are keyed by their type and folded name: "table sp", "index sp_name".
    static QString key(const QString &type, const QString &name);
    QStringList keys() const { return m_objects.keys(); }
    const Object *find(const QString &key) const;
    // The statement as the file keeps it, for the log.
    QString storedStatement(const QString &key) const { return m_stored.value(key); }

private:
    QMap<QString, Object> m_objects;
    QHash<QString, QString> m_stored;
};

// A name as SQLite compares names: ASCII letters in lower case, every other
// character as it is (QString::toLower would turn the Kelvin sign into "k").
QString asciiFolded(const QString &name);

// A statement with its ASCII blanks folded to one between words and none
// beside a parenthesis or comma, and ASCII letters in lower case; any other
// character stays as it is, as it is part of a name to SQLite.
QString foldedStatement(const QString &sql);
