// Excel export of 700,000 rows: the sales detail list's export (every shown
// row read in the list's order, each cell as the grid shows it, written into
// the workbook as it is read) beside libxlsxwriter writing the same cells,
// already in memory, into a workbook of the same layout and mode; and the
// resident memory the export adds, which must not grow with the rows.
#include "bench_size.h"
#include "bench_summary.h"
#include "bench_window.h"
#include "process_memory.h"
#include "shop_generator.h"

#include "common/database/database.h"
#include "common/lists/excel_export.h"
#include "common/lists/list_window.h"
#include "reports/detail_lists.h"
#include "reports/ledger_kind.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

const int Rows = BenchSize::of(700000);
constexpr double Factor = 1.5;
constexpr double MemoryMb = 100;

// The sales detail list, on the first 700,000 rows of the ledger.
ListSpec salesRows()
{
    ListSpec s = DetailLists::spec(LedgerKind::sales());
    ListFilter rows;
    rows.add(QStringLiteral("id <= (SELECT id FROM xsfx ORDER BY id LIMIT 1 OFFSET ?)"), {Rows - 1});
    s.opening = ListOpening::where(rows);
    return s;
}

// The export's own work: every shown row read and written into a workbook.
struct Export {
    ListWindow window{salesRows(), BenchWindow::administrator(BenchShop::shared())};
    QTemporaryDir dir;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> cells;
    int written = 0;

    Export()
    {
        // The limit's cells: the same texts, in UTF-8, made before its clock runs.
        const ExcelExport::Sheet sheet = window.buildSheet();
        if (sheet.rows.size() != Rows)
            qFatal("not %d rows to export", Rows);
        for (const QString &t : sheet.titles)
            titles.push_back(t.toStdString());
        for (const QStringList &row : sheet.rows) {
            cells.emplace_back();
            for (const QString &c : row)
                cells.back().push_back(c.toStdString());
        }
    }
    QString next() { return dir.filePath(QStringLiteral("export%1.xlsx").arg(++written)); }

    double addedMb = 0;   // the most any export added to the resident memory

    void ours()
    {
        const double before = ProcessMemory::startFromHere();
        const QString path = next();
        if (!window.writeWorkbook(path))
            qFatal("the workbook was not written");
        addedMb = std::max(addedMb, ProcessMemory::statusMb("VmHWM") - before);
        QFile::remove(path);
    }

    // As a plain libxlsxwriter program writes the same cells, row by row.
    void direct()
    {
        const QString path = next();
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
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
        QFile::remove(path);
    }
};

const bool registered = [] {
    const std::string name = "export/" + std::to_string(Rows);
    BenchSummary::compare("exporting 700,000 detail rows (vs libxlsxwriter)", name, Factor, [] {
        auto e = std::make_shared<Export>();
        return BenchSummary::Sides{{}, [e] { e->ours(); }, {}, [e] { e->direct(); }, {},
                                   [e](benchmark::State &state) { state.counters["memory added MB"] = e->addedMb; }};
    }, 2);
    BenchSummary::counterCeiling("exporting 700,000 detail rows: resident memory added", name + "/ours",
                                 "memory added MB", MemoryMb, "MB");
    return true;
}();

} // namespace
