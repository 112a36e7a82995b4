// Excel export of 100,000 rows x 10 columns: the purchase detail list's
// export (every shown row read in the list's order, each cell as the grid
// shows it, written into the workbook as it is read) beside libxlsxwriter
// writing the same cells, already in memory, into a workbook of the same layout.
#include "bench_summary.h"
#include "bench_window.h"
#include "shop_generator.h"

#include "common/database.h"
#include "common/excel_export.h"
#include "common/list_window.h"
#include "reports/detail_lists.h"
#include "reports/ledger_kind.h"

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int Rows = 100000;
constexpr double Factor = 1.5;

// The purchase detail list (ten columns), on the first 100,000 rows of the ledger.
ListSpec purchaseRows()
{
    ListSpec s = DetailLists::spec(LedgerKind::purchase());
    ListFilter rows;
    rows.add(QStringLiteral("id <= (SELECT id FROM cgfx ORDER BY id LIMIT 1 OFFSET ?)"), {Rows - 1});
    s.opening = ListOpening::where(rows);
    return s;
}

// The export's own work: every shown row read and written into a workbook.
struct Export {
    ListWindow window{purchaseRows(), BenchWindow::administrator(BenchShop::shared())};
    QTemporaryDir dir;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> cells;
    int written = 0;

    Export()
    {
        // The limit's cells: the same texts, in UTF-8, made before its clock runs.
        const ExcelExport::Sheet sheet = window.buildSheet();
        if (sheet.rows.size() != Rows || sheet.titles.size() != 10)
            qFatal("not %d rows of 10 columns to export", Rows);
        for (const QString &t : sheet.titles)
            titles.push_back(t.toStdString());
        for (const QStringList &row : sheet.rows) {
            cells.emplace_back();
            for (const QString &c : row)
                cells.back().push_back(c.toStdString());
        }
    }
    QString next() { return dir.filePath(QStringLiteral("export%1.xlsx").arg(++written)); }

    void ours()
    {
        if (!window.writeWorkbook(next()))
            qFatal("the workbook was not written");
    }

    // As a plain libxlsxwriter program writes the same cells, row by row.
    void direct()
    {
        lxw_workbook *workbook = workbook_new(QFile::encodeName(next()).constData());
        lxw_worksheet *worksheet = workbook_add_worksheet(workbook, nullptr);
        lxw_format *text = workbook_add_format(workbook);
        format_set_num_format(text, "@");
        for (std::size_t c = 0; c < titles.size(); ++c) {
            worksheet_set_column(worksheet, lxw_col_t(c), lxw_col_t(c), 14, text);
            worksheet_write_string(worksheet, 0, lxw_col_t(c), titles[c].c_str(), text);
        }
        for (std::size_t r = 0; r < cells.size(); ++r)
            for (std::size_t c = 0; c < cells[r].size(); ++c)
                if (!cells[r][c].empty())
                    worksheet_write_string(worksheet, lxw_row_t(r + 1), lxw_col_t(c), cells[r][c].c_str(), text);
        if (workbook_close(workbook) != LXW_NO_ERROR)
            qFatal("the workbook was not written");
    }
};

const bool registered = [] {
    BenchSummary::compare("Excel export, 100,000 rows x 10 columns (vs libxlsxwriter)", "export/100000x10", Factor, [] {
        auto e = std::make_shared<Export>();
        return BenchSummary::Sides{{}, [e] { e->ours(); }, {}, [e] { e->direct(); }};
    })->Iterations(5);
    return true;
}();

} // namespace
