/*
 * Builds a list's printout as a Report: it picks the columns that go on paper, turns them into
 * table columns with a summary line of totals, and attaches a row source that reads the list's
 * whole statement only as pages are produced. columnsOnPaper filters the spec's columns through
 * onPaper; build takes the database, the statement and the open state from the RowsModel, and
 * takes the summary texts and the expected row count from ListTotals.
 */
#include "list_printout.h"

#include "common/database/database.h"
#include "list_report_source.h"
#include "list_totals.h"
#include "rows_model.h"
#include "common/database/shop_record.h"


ListPrintout::ListPrintout(const QList<ListColumn> &columns, const Session &session)
    : m_columns(columns), m_session(session)
{
}

bool ListPrintout::onPaper(const ListColumn &column) const
{
    // A column with no paper width (zero or less) stays off paper even when the operator may see
    // it.
    return column.printWidthMm > 0 && column.right.allows(m_session);
}

QList<ListColumn> ListPrintout::columnsOnPaper(const ListPrint &print) const
{
    QList<ListColumn> out;
    if (print.fields.isEmpty()) {
        for (const ListColumn &c : m_columns)
            if (onPaper(c))
                out << c;
        return out;
    }
    // Named fields keep the print's order. A name that matches no column, or whose column fails
    // onPaper, is skipped, and the break takes only the first column with that field.
    for (const QString &field : print.fields)
        for (const ListColumn &c : m_columns)
            if (c.field == field) {
                if (onPaper(c))
                    out << c;
                break;
            }
    return out;
}

Report ListPrintout::build(const ListPrint &print, const RowsModel &rows, const ListTotals &totals) const
{
    QString header;
    try {
        header = ShopRecord::load(rows.database()).mcdy;
    } catch (const DbError &) {
        // A shop without its record still prints its list.
    }
    const QList<ListColumn> columns = columnsOnPaper(print);
    QList<Reports::TableColumn> table;
    for (const ListColumn &c : columns)
        table << Reports::TableColumn{c.titleOnPaper(), c.field, c.printWidthMm, c.alignmentOnPaper(),
                                          c.isNumber()};
    QStringList summary;
    // With no totals the summary list stays empty, so the report gets no total line.
    if (!totals.isEmpty()) {
        for (int i = 0; i < columns.size(); ++i) {
            const QString &field = columns.at(i).field;
            // The first place carries the caption instead of any total, and the other places show
            // a total only where totals sums that field. Example: columns rq, sl, je with totals
            // on sl and je give 总计, then sl's text, then je's text.
            summary << (i == 0 ? print.summaryCaption : totals.sums(field) ? totals.text(field) : QString());
        }
    }
    Report report = Reports::table(header + print.title, table, {}, summary, print.orientation);
    // Rows are read as the pages are produced, not here: a list of years
    // opens its preview at once. A closed list prints no rows.
    if (rows.isOpen()) {
        QVariantList values;
        const QString sql = rows.wholeStatement(&values);
        // A count of zero or less is passed on as -1, the source's "unknown".
        const qint64 expected = totals.count();
        report.source = std::make_shared<ListReportSource>(rows.database(), sql, values, columns,
                                                           expected > 0 ? expected : -1);
    }
    return report;
}
