/*
 * Copies a list's printed rows into a temporary table a piece at a time and reads them back by
 * position for the pages. The first produce call runs begin, which makes the table, prepares the
 * insert and starts the native statement. Each produce call then copies up to max rows inside one
 * savepoint through copyRows. release finalizes the insert and drops the statement on failure, at
 * the end, or from the destructor, while m_table lives as long as the source. rows queries only
 * the table, by rowid ranges.
 */
#include "list_report_source.h"

#include "common/database/database.h"
#include "list_cells.h"
#include "common/database/native_statement.h"
#include "common/database/temporary_table.h"

#include <QSqlQuery>
#include <sqlite3.h>
#include <string>

namespace {

// Runs a statement of the program's own making on the connection's handle.
bool run(sqlite3 *handle, const char *sql, QString *error)
{
    // message is filled only when sqlite3_exec fails with text of its own; otherwise the handle's
    // last error is used, and freeing a null message does nothing.
    char *message = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = QString::fromUtf8(message ? message : sqlite3_errmsg(handle));
    sqlite3_free(message);
    return false;
}

} // namespace

ListReportSource::ListReportSource(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                   const QList<ListColumn> &columns, qint64 expected)
    : m_db(db), m_sql(sql), m_values(values), m_columns(columns), m_expected(expected)
{
}

ListReportSource::~ListReportSource()
{
    // The statements go before their table.
    release();
}

void ListReportSource::release()
{
    // Finalizing a null statement does nothing, so release can run more than once, for example on
    // a failure and again from the destructor.
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    m_rows.reset();
}

bool ListReportSource::begin(Failure *failure)
{
    // The columns are named c0, c1... by place and are all TEXT, because each one holds a printed
    // cell text.
    m_table = std::make_unique<TemporaryTable>(m_db, QStringLiteral("jxc_print_"));
    QStringList columns, marks;
    for (int i = 0; i < m_columns.size(); ++i) {
        columns << QStringLiteral("c%1 TEXT").arg(i);
        marks << QStringLiteral("?");
    }
    // A printout with no columns still needs a valid table: it gets one column that is filled with
    // NULL, with no parameters to bind.
    if (columns.isEmpty()) {
        columns << QStringLiteral("c0 TEXT");
        marks << QStringLiteral("NULL");
    }
    sqlite3 *handle = Database::nativeHandle(m_db);
    QString error = handle ? QString() : QStringLiteral("the database is not open");
    const QString table = m_table->qualified();
    const QByteArray create = QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
    const QByteArray insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QStringLiteral(", "))).toUtf8();
    // The steps are chained: with no handle none of them runs, and a failed CREATE leaves its
    // message in error and skips the prepare.
    if (error.isEmpty() && run(handle, create.constData(), &error)
        && sqlite3_prepare_v2(handle, insert.constData(), -1, &m_insert, nullptr) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(handle));
    if (error.isEmpty()) {
        // The statement starts only after the table and the insert exist, so a failure in those
        // never leaves a read open.
        m_rows = std::make_unique<NativeStatement>(m_db, m_sql, m_values);
        error = m_rows->error();
    }
    if (error.isEmpty())
        return true;
    release();
    if (failure)
        *failure = Failure::fromReadingDriver(error + QStringLiteral("\n") + m_sql, QStringLiteral("打印数据"));
    // After a failure the source counts as done: a later produce call returns true with done set
    // and copies nothing.
    m_done = true;
    return false;
}

bool ListReportSource::copyRows(int max, bool *done, QString *error)
{
    std::string cell;
    for (int n = 0; n < max; ++n) {
        // next is false both at the end of the rows and on an error; done is set and the call
        // succeeds only when there is no error.
        if (!m_rows->next()) {
            *error = m_rows->error();
            *done = error->isEmpty();
            return error->isEmpty();
        }
        // The place of each column in the result is looked up once, on the first row.
        if (m_at.isEmpty())
            for (const ListColumn &c : std::as_const(m_columns))
                m_at << ListCells::placeOf(*m_rows, c.field);
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_at.at(i) >= 0)
                ListCells::text(m_columns.at(i), *m_rows, m_at.at(i), &cell);
            else
                cell.clear();
            // SQLITE_TRANSIENT makes SQLite copy the text, because cell is reused for the next
            // column.
            sqlite3_bind_text(m_insert, i + 1, cell.data(), int(cell.size()), SQLITE_TRANSIENT);
        }
        const int stepped = sqlite3_step(m_insert);
        // The reset comes before the check, so the insert can run again with new bindings whatever
        // the step returned.
        sqlite3_reset(m_insert);
        if (stepped != SQLITE_DONE) {
            *error = QString::fromUtf8(sqlite3_errmsg(Database::nativeHandle(m_db)));
            return false;
        }
        ++m_produced;
    }
    return true;
}

bool ListReportSource::produce(int max, bool *done, Failure *failure)
{
    *done = m_done;
    if (m_done)
        return true;
    if (!m_rows && !begin(failure))
        return false;
    sqlite3 *handle = Database::nativeHandle(m_db);
    QString error;
    // One savepoint a run: the copied rows go to the temporary table at once,
    // not one journal entry each. It takes no lock on the shop's own file.
    bool ok = run(handle, "SAVEPOINT jxc_print", &error);
    if (ok) {
        ok = copyRows(max, done, &error);
        QString released;
        // A good copy releases the savepoint and keeps this run's rows; a failed copy rolls them
        // back. A failed RELEASE turns a good run into a failure with its message.
        if (!run(handle, ok ? "RELEASE jxc_print" : "ROLLBACK TO jxc_print", &released) && ok) {
            ok = false;
            error = released;
        }
        // ROLLBACK TO leaves the savepoint open, so it is still released.
        if (!ok)
            run(handle, "RELEASE jxc_print", &released);
    }
    if (!ok) {
        release();
        m_done = true;
        *done = false;
        if (failure)
            *failure = Failure::fromReadingDriver(error + QStringLiteral("\n") + m_sql, QStringLiteral("打印数据"));
        return false;
    }
    if (*done) {
        m_done = true;
        // The statement ends with the last row: no read lock stays behind.
        release();
    }
    return true;
}

QList<QVariantMap> ListReportSource::rows(qint64 first, int count) const
{
    QList<QVariantMap> out;
    // With no table yet (produce never began) or a count of zero or less, no rows are returned.
    if (!m_table || count <= 0)
        return out;
    QStringList columns;
    for (int i = 0; i < m_columns.size(); ++i)
        columns << QStringLiteral("c%1").arg(i);
    if (columns.isEmpty())
        return out;
    try {
        // A row's rowid is its place: the first row copied is 1.
        QSqlQuery q = Database::exec(
            m_db,
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid > ? AND rowid <= ? ORDER BY rowid")
                .arg(columns.join(QStringLiteral(", ")), m_table->qualified()),
            {first, first + count});
        while (q.next()) {
            QVariantMap row;
            for (int i = 0; i < m_columns.size(); ++i)
                row.insert(m_columns.at(i).field, q.value(i).toString());
            out << row;
        }
    } catch (const DbError &e) {
        // A failed read is only logged; the rows read until then are returned.
        AppLog::write(QStringLiteral("printout rows not read: ") + e.message());
    }
    return out;
}
