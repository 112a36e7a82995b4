#pragma once

#include "list_spec.h"
#include "common/printing/report.h"

class ListTotals;
class RowsModel;

// The printout of a list: the shop's print header before the title, the
// columns that go on paper (those with a paper width that the operator may
// see; the print's own fields in their order when it names them), every
// row the list shows, as the grid writes it (read as the pages are
// produced), and a 总计 line with the totals under their columns.
class ListPrintout {
public:
    ListPrintout(const QList<ListColumn> &columns, const Session &session);

    Report build(const ListPrint &print, const RowsModel &rows, const ListTotals &totals) const;

private:
    QList<ListColumn> columnsOnPaper(const ListPrint &print) const;
    bool onPaper(const ListColumn &column) const;

    QList<ListColumn> m_columns;
    Session m_session;
};
