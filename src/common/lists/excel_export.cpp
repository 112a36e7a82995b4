/*
 * Exports a grid to a spreadsheet file and opens it. takeSnapshot reads every row the model can
 * fetch, in the columns' on-screen order, into a Sheet. exportWith picks a new unique file name in
 * the export folder, lets a writer fill it, and then opens it, removing the file and telling the
 * user when either step fails. Workbook writes titles in row 1 and then rows in order, all as text
 * cells. A caller can use Workbook row by row, or hand a whole Sheet to writeWorkbook.
 */
#include "excel_export.h"

#include "common/widgets/dialogs.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryFile>
#include <QUrl>

#include <xlsxwriter.h>

namespace {

using Sheet = ExcelExport::Sheet;

// What the grid shows, taken whole before anything is written.
Sheet takeSnapshot(QTableView *view)
{
    Sheet s;
    QAbstractItemModel *model = view->model();
    if (!model)
        return s;
    // Reads every row the model holds back, so the sheet and the last row chosen afterwards cover
    // the whole list, not just the rows fetched so far.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    const QHeaderView *header = view->horizontalHeader();
    const int columnCount = model->columnCount();
    QList<int> logical;
    // Sheet columns follow the header's visual order: when logical column 2 has been dragged to
    // the front, logical becomes [2, 0, 1] and its title lands in the first sheet column.
    for (int position = 0; position < columnCount; ++position) {
        const int column = header->logicalIndex(position);
        logical << column;
        s.visible << !view->isColumnHidden(column);
        s.titles << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int position = 0; position < columnCount; ++position)
            cells << (s.visible.at(position)
                          ? model->index(row, logical.at(position)).data(Qt::DisplayRole).toString().trimmed()
                          : QString());
        s.rows << cells;
    }
    return s;
}

QString newWorkbookPath(const QString &folder)
{
    // QTemporaryFile creates the file under a unique name; turning off auto-remove keeps it on
    // disk once this object is gone, for the writer to fill. A folder that does not exist makes
    // open fail, and then the empty path is returned.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("jxc-export-XXXXXX.xlsx")));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

} // namespace

ExcelExport::Workbook::Workbook(const QString &path, const QList<bool> &visible, const QStringList &titles)
    : m_visible(visible)
{
    // Rows go to the file as they are added and strings stand in their cells
    // (no shared string table): memory stays flat however many rows come.
    // That asks for rows in order, which is how addRow writes them.
    lxw_workbook_options options{};
    // The "@" format set below marks each cell as text, so figures and codes are kept as written
    // rather than reread as numbers.
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!m_workbook)
        return;
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    m_text = workbook_add_format(m_workbook);
    format_set_num_format(m_text, "@");
    m_ok = m_sheet != nullptr;
    // A failed column setting or title stops the loop and leaves m_ok false; addRow then writes
    // nothing, and close reports the failure.
    for (int c = 0; m_ok && c < titles.size(); ++c) {
        if (m_visible.value(c))
            m_ok = worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), 14, m_text) == LXW_NO_ERROR
                && worksheet_write_string(m_sheet, 0, lxw_col_t(c), titles.at(c).toUtf8().constData(), m_text)
                       == LXW_NO_ERROR;
    }
}

ExcelExport::Workbook::~Workbook()
{
    close();
}

void ExcelExport::Workbook::addRow(const Cells &cells)
{
    for (std::size_t c = 0; m_ok && c < cells.size(); ++c) {
        // Empty texts and hidden columns are skipped, so those cells stay blank. Cell c goes to
        // column c, the same place the title has.
        if (m_visible.value(qsizetype(c)) && !cells[c].empty())
            m_ok = worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(c), cells[c].c_str(), m_text)
                == LXW_NO_ERROR;
    }
    // The row advances even when nothing was written, which keeps each row under the one before.
    ++m_row;
}

void ExcelExport::Workbook::addRow(const QStringList &cells)
{
    Cells utf8;
    // toStdString gives UTF-8, the encoding the writer expects.
    for (const QString &cell : cells)
        utf8.push_back(cell.toStdString());
    addRow(utf8);
}

bool ExcelExport::Workbook::close()
{
    // A workbook that never opened, or one already closed, reports false; the destructor calling
    // close a second time is therefore harmless.
    if (!m_workbook)
        return false;
    // Closing writes the file; its result is the write's result.
    const bool closed = workbook_close(m_workbook) == LXW_NO_ERROR;
    // Clearing the pointer keeps a later call, including the destructor's, from closing the
    // workbook twice.
    m_workbook = nullptr;
    return m_ok && closed;
}

bool ExcelExport::writeWorkbook(const Sheet &s, const QString &path)
{
    Workbook workbook(path, s.visible, s.titles);
    for (const QStringList &row : s.rows)
        workbook.addRow(row);
    return workbook.close();
}

QString ExcelExport::exportFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("jxc/exports"));
}

void ExcelExport::clearExportFolder()
{
    QDir folder(exportFolder());
    // Only names made by newWorkbookPath match the pattern; other files in the folder are left
    // alone.
    for (const QString &name : folder.entryList({QStringLiteral("jxc-export-*.xlsx")}, QDir::Files))
        folder.remove(name);
}

bool ExcelExport::exportGrid(QWidget *parent, QTableView *view)
{
    // Without the folder, newWorkbookPath cannot create the file, and the user is told the export
    // failed.
    QDir().mkpath(exportFolder());
    return exportGrid(parent, view, exportFolder());
}

bool ExcelExport::exportSheet(QWidget *parent, const Sheet &sheet, const QString &folder)
{
    return exportWith(parent, [&sheet](const QString &path) { return writeWorkbook(sheet, path); }, folder);
}

bool ExcelExport::exportWith(QWidget *parent, const std::function<bool(const QString &)> &write)
{
    QDir().mkpath(exportFolder());
    return exportWith(parent, write, exportFolder());
}

bool ExcelExport::exportWith(QWidget *parent, const std::function<bool(const QString &)> &write, const QString &folder)
{
    const QString path = newWorkbookPath(folder);
    bool done = false;
    // A partly written file is removed, so a failed export leaves nothing in the folder.
    if (path.isEmpty() || !write(path)) {
        if (!path.isEmpty())
            QFile::remove(path);
        Dialogs::instance().info(parent, QStringLiteral("数据导出失败！"));
    } else if (!Dialogs::instance().openUrl(QUrl::fromLocalFile(path))) {
        QFile::remove(path);
        Dialogs::instance().warning(parent, QStringLiteral("电脑没有安装Microsoft Excel，不可导出！"));
    } else {
        done = true;
    }
    return done;
}

bool ExcelExport::exportGrid(QWidget *parent, QTableView *view, const QString &folder)
{
    const Sheet snapshot = takeSnapshot(view);
    const bool done = exportSheet(parent, snapshot, folder);
    // Since the snapshot fetched every row, the last snapshot row is the grid's last row; it
    // becomes current in the current column, or in column 0 when there is none. This happens
    // whether or not the export succeeded.
    if (view->model() && !snapshot.rows.isEmpty()) {
        const int last = int(snapshot.rows.size()) - 1;
        int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
        view->setCurrentIndex(view->model()->index(last, column));
    }
    return done;
}
