/*
 * Reads a RowsModel's whole statement, not only the pages it has loaded, in one forward pass,
 * either through Qt's SQL layer or through NativeStatement, and calls visit on each row. Both
 * methods return false without visiting anything when the model is closed.
 */
#include "list_row_reader.h"

#include "common/database/database.h"
#include "common/database/native_statement.h"
#include "rows_model.h"

#include <QSqlQuery>
#include <QSqlRecord>

bool ListRowReader::forEach(const std::function<void(const QSqlRecord &)> &visit, Failure *failure) const
{
    if (!m_rows.isOpen())
        return false;
    QVariantList values;
    const QString sql = m_rows.wholeStatement(&values);
    try {
        QSqlQuery q = Database::exec(m_rows.database(), sql, values);
        q.setForwardOnly(true);
        while (q.next())
            visit(q.record());
    } catch (const DbError &e) {
        // A failure in the middle ends the pass, and the rows already visited stay visited.
        if (failure)
            *failure = Failure::fromReading(e, QStringLiteral("数据"));
        return false;
    }
    return true;
}

bool ListRowReader::forEachStatement(const std::function<void(const NativeStatement &)> &visit, Failure *failure) const
{
    if (!m_rows.isOpen())
        return false;
    QVariantList values;
    const QString sql = m_rows.wholeStatement(&values);
    NativeStatement statement(m_rows.database(), sql, values);
    while (statement.next())
        visit(statement);
    // next cannot tell the end from an error, so an empty error is what marks a complete pass.
    if (statement.error().isEmpty())
        return true;
    if (failure)
        *failure = Failure::fromReadingDriver(statement.error() + QStringLiteral("\n") + sql, QStringLiteral("数据"));
    return false;
}
