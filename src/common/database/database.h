#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include "common/db_error.h"
#include "common/failure.h"
#include <functional>
#include <stdexcept>

struct sqlite3;

// The one connection to the shop's SQLite file, and the helpers every
// business operation runs its statements through.
class Database {
public:
    static constexpr const char *FileName = "JXCData1.db";

    // The file beside the executable (never the working directory).
    static QString defaultPath();

    // Opens the shop file under the given connection name, with the program's
    // SQL functions (ChineseOrder). Fails when the file is missing, is not a
    // database, lacks one of the shop's tables or the shop record.
    static bool open(const QString &path, const QString &connectionName, QString *error);
    static void close(const QString &connectionName);

    // The SQLite handle under an open connection (the Qt driver uses the
    // system library), for the backup API and registered SQL functions.
    static sqlite3 *nativeHandle(const QSqlDatabase &db);
    // The flags of a registered function that reads nothing but its
    // arguments, so SQLite may use it anywhere.
    static int pureFunctionFlags();

    // True when the shop's data cannot be written: the file is read-only, or
    // its folder refuses the journal SQLite writes beside it. Found out by one
    // write that is taken back at once.
    static bool isReadOnly(const QSqlDatabase &db);

    // Creates a new shop file from the schema; refuses to touch an existing file.
    static bool createFromSchema(const QString &path, QString *error);
    static QString schemaText();
    // Runs the schema's statements (tables, indexes, shipped rows) on an
    // empty database; throws DbError.
    static void applySchema(const QSqlDatabase &db);

    // Prepares and runs one statement with bound values; throws DbError.
    static QSqlQuery exec(const QSqlDatabase &db, const QString &sql,
                          const QVariantList &values = {});
    // The first column of the first row, or an invalid QVariant when no row.
    static QVariant scalar(const QSqlDatabase &db, const QString &sql,
                           const QVariantList &values = {});
    static bool exists(const QSqlDatabase &db, const QString &sql,
                       const QVariantList &values = {});

    // Runs one business operation in one transaction: commits when the function
    // returns, rolls back and reports the failure when a statement failed.
    // DbError is how a failed statement unwinds to this boundary; it never
    // crosses it. Refusals the program decides are return values, not throws.
    static bool transaction(QSqlDatabase db, const std::function<void()> &work,
                            Failure *failure = nullptr);
    // The same, handing back only the user's message (the detail is logged).
    static bool transaction(QSqlDatabase db, const std::function<void()> &work, QString *message);
    // For work that may refuse: returning false rolls back all it did, and the
    // call returns false with `failure` left empty.
    static bool commitIf(QSqlDatabase db, const std::function<bool()> &work, Failure *failure = nullptr);
};
