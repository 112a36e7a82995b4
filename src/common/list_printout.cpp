/*
 * Turns a list's rows and totals into a printed table. columnsOnPaper picks the columns, and build
 * reads every row through ListRowReader into cell texts and adds a summary line. It then passes
 * the table to Reports::table under the shop's header.
 */
#include "list_printout.h"

#include "database.h"
#include "list_row_reader.h"
#include "list_totals.h"
#include "rows_model.h"
#include "shop_record.h"

#include <QSqlRecord>

ListPrintout::ListPrintout(const QList<ListColumn> &columns, const Session &session)
    : m_columns(columns), m_session(session)
{
}

bool ListPrintout::onPaper(const ListColumn &column) const
{
    // A column prints only when it has a positive paper width and the session's right allows it.
    return column.printWidthMm > 0 && column.right.allows(m_session);
}

QList<ListColumn> ListPrintout::columnsOnPaper(const ListPrint &print) const
{
    QList<ListColumn> out;
    // No chosen fields means every printable column in list order. Otherwise the chosen order is
    // kept, and a field with no column, or one that cannot print, is dropped.
    if (print.fields.isEmpty()) {
        for (const ListColumn &c : m_columns)
            if (onPaper(c))
                out << c;
        return out;
    }
    for (const QString &field : print.fields)
        for (const ListColumn &c : m_columns)
            if (c.field == field) {
                if (onPaper(c))
                    out << c;
                break;
            }
    return out;
}

Report ListPrintout::build(const ListPrint &print, const QSqlDatabase &db, const ListRowReader &rows,
                           const ListTotals &totals) const
{
    QString header;
    try {
        header = ShopRecord::load(db).mcdy;
    } catch (const DbError &) {
        // A shop without its record still prints its list.
    }
    const QList<ListColumn> columns = columnsOnPaper(print);
    QList<Reports::TableColumn> table;
    for (const ListColumn &c : columns)
        table << Reports::TableColumn{c.titleOnPaper(), c.field, c.printWidthMm, c.alignmentOnPaper()};
    QList<QVariantMap> cells;
    Failure failure;
    // A failed read is logged, not shown. The printout then carries whatever rows were read before
    // the failure, possibly none.
    if (!rows.forEach(
            [&](const QSqlRecord &r) {
                QVariantMap row;
                for (const ListColumn &c : columns)
                    row.insert(c.field, RowsModel::cellText(c, r.value(c.field)));
                cells << row;
            },
            &failure)
        && !failure.isEmpty()) {
        AppLog::write(QStringLiteral("printout rows not read: ") + failure.detail);
    }
    QStringList summary;
    if (!totals.isEmpty()) {
        for (int i = 0; i < columns.size(); ++i) {
            const QString &field = columns.at(i).field;
            // The first column holds the caption. A later column shows its total only when the
            // totals sum that field, and stays blank otherwise. No totals at all gives an empty
            // summary.
            summary << (i == 0 ? print.summaryCaption : totals.sums(field) ? totals.text(field) : QString());
        }
    }
    // The shop's header text is prefixed straight onto the title, with no separator.
    return Reports::table(header + print.title, table, cells, summary, print.orientation);
}
