#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// One statement prepared once and run as often as needed with new values:
// posting runs the same few statements for every line of a document. Every
// statement of the program runs through here (Database::exec too), so a
// failure always unwinds as a DbError with the driver's words and the
// statement, built in one place.
class PreparedStatement {
public:
    // Throws DbError when SQLite refuses the statement.
    PreparedStatement(const QSqlDatabase &db, const QString &sql);

    // Binds the values by position and runs the statement; throws DbError.
    // The rows are read from query(); a select is finished by the next run.
    QSqlQuery &run(const QVariantList &values = {});
    QSqlQuery &query() { return m_query; }
    const QString &sql() const { return m_sql; }

    // What a failed statement leaves for the log: the driver's text, then the statement.
    static QString failureText(const QSqlQuery &query, const QString &sql);
    // Throws the DbError of a failed statement.
    [[noreturn]] static void fail(const QSqlQuery &query, const QString &sql);

private:
    QSqlQuery m_query;
    QString m_sql;
};
