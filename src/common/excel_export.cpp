/*
 * Turns a table view into a workbook and opens it in the user's spreadsheet program. takeSnapshot
 * copies titles and display texts in on-screen column order, writeWorkbook stores them as text
 * cells with libxlsxwriter, and exportSheet writes to a freshly named file and asks Dialogs to
 * open it. A file that could not be written or opened is removed, and the user is told which.
 * exportGrid afterwards moves the view's current cell to the last row.
 */
#include "excel_export.h"

#include "dialogs.h"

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
    // Every remaining batch is fetched first, so a lazily filling model exports all its rows, not
    // only those loaded so far.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    const QHeaderView *header = view->horizontalHeader();
    const int columnCount = model->columnCount();
    QList<int> logical;
    // Columns are walked by visual position: logicalIndex maps a position to its model column, so
    // a column dragged to the front lands in the first workbook column. With model columns 0, 1, 2
    // shown as 2, 0, 1, position 0 reads column 2.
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

// Writes the snapshot as text cells: row 1 the titles, then one row per record.
bool writeWorkbook(const Sheet &s, const QString &path)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *text = workbook_add_format(workbook);
    // "@" is the spreadsheet's text format; it is applied to each shown column and to each written
    // cell.
    format_set_num_format(text, "@");
    // ok turns false at the first failed call, which stops both loops; the workbook is still
    // closed below.
    bool ok = sheet != nullptr;
    // Hidden columns are skipped and stay empty. A shown column gets width 14 and its title in row
    // 0, which the spreadsheet shows as row 1.
    for (int c = 0; ok && c < s.titles.size(); ++c) {
        if (!s.visible.at(c))
            continue;
        ok = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), 14, text) == LXW_NO_ERROR
            && worksheet_write_string(sheet, 0, lxw_col_t(c), s.titles.at(c).toUtf8().constData(), text)
                   == LXW_NO_ERROR;
        for (int r = 0; ok && r < s.rows.size(); ++r) {
            const QString &cell = s.rows.at(r).at(c);
            // Empty texts are not written at all, so those cells stay blank.
            if (!cell.isEmpty())
                ok = worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), cell.toUtf8().constData(),
                                            text) == LXW_NO_ERROR;
        }
    }
    // Closing writes the file; its result is the write's result.
    const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
    return ok && closed;
}

QString newWorkbookPath(const QString &folder)
{
    // QTemporaryFile replaces XXXXXX with a unique string and creates the file. Auto-remove is off
    // because the workbook must outlive this call for the spreadsheet program to open it. An empty
    // result means no file could be created.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("jxc-export-XXXXXX.xlsx")));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

} // namespace

QString ExcelExport::exportFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("jxc/exports"));
}

void ExcelExport::clearExportFolder()
{
    QDir folder(exportFolder());
    // Only files matching the export name pattern are removed, so other files in the folder stay.
    for (const QString &name : folder.entryList({QStringLiteral("jxc-export-*.xlsx")}, QDir::Files))
        folder.remove(name);
}

bool ExcelExport::exportGrid(QWidget *parent, QTableView *view)
{
    // The cache folder is created on demand; if that fails, newWorkbookPath cannot create the file
    // and the user sees the export-failed message.
    QDir().mkpath(exportFolder());
    return exportGrid(parent, view, exportFolder());
}

bool ExcelExport::exportSheet(QWidget *parent, const Sheet &sheet)
{
    return exportSheet(parent, sheet, QDir::tempPath());
}

bool ExcelExport::exportSheet(QWidget *parent, const Sheet &sheet, const QString &folder)
{
    const QString path = newWorkbookPath(folder);
    bool done = false;
    // A path that was created but not fully written is removed, so no broken workbook is left
    // behind.
    if (path.isEmpty() || !writeWorkbook(sheet, path)) {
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
    // Whatever the export's result, the current cell moves to the last row, keeping the current
    // column, or column 0 when there is no current index.
    if (view->model() && !snapshot.rows.isEmpty()) {
        const int last = int(snapshot.rows.size()) - 1;
        int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
        view->setCurrentIndex(view->model()->index(last, column));
    }
    return done;
}
