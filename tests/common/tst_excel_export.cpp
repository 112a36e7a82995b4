/*
 * Tests the spreadsheet export. Each exporting test drives ExcelExport::exportGrid or
 * ExcelExport::Workbook, then reads the written .xlsx back through XlsxSheet and checks cell
 * references, texts and string typing. ScriptedDialogs records message boxes in `shown` and the
 * URLs the export asked to open in `openedUrls`, so nothing appears on screen. The last test runs
 * DesktopOpener against shell scripts put first on PATH, checking that the default-program lookup
 * decides whether a workbook can be opened.
 */
#include "common/widgets/desktop_opener.h"
#include "common/lists/excel_export.h"
#include "scripted_dialogs.h"
#include "xlsx_sheet.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using XlsxSheet::Cell;
using XlsxSheet::texts;

class TestExcelExport : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test-only directories, so the export folder these tests
    // fill and empty is not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void layout_data();
    void layout();
    void everyRowOfALazyModel();
    void rowsGoToTheFileAsTheyCome();
    void workbooksStayInTheProgramsFolder();
    void nothingToOpenIt();
    void writeFailure();
    void desktopWithoutSpreadsheetProgram_data();
    void desktopWithoutSpreadsheetProgram();
};

void TestExcelExport::layout_data()
{
    // `expected` lists every cell as "ref:text" in sheet order, empty texts included. `hidden` is
    // the column index to hide, and -1 hides none.
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty list: titles only") << QList<QStringList>{} << -1 << "A1:编码 B1:名称 C1:单价";
    // With column B hidden, column C keeps its letter, so a hidden column leaves a gap rather than
    // shifting later columns left.
    QTest::newRow("hidden second column") << QList<QStringList>{{"0001", "吊灯", "12.50"}} << 1
                                          << "A1:编码 A2:0001 C1:单价 C2:12.50";
    // "=1+1" must arrive as text rather than a formula, and " 1.50 " arrives trimmed as "1.50".
    QTest::newRow("texts stay as typed") << QList<QStringList>{{"0012", "=1+1", " 1.50 "}, {"", "筒灯", ""}} << -1
                                         << "A1:编码 A2:0012 A3: B1:名称 B2:=1+1 B3:筒灯 C1:单价 C2:1.50 C3:";
}

void TestExcelExport::layout()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, hidden);
    QFETCH(QString, expected);
    ScriptedDialogs dialogs;
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"编码", "名称", "单价"});
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &text : row)
            items << new QStandardItem(text);
        model.appendRow(items);
    }
    QTableView view;
    view.setModel(&model);
    if (hidden >= 0)
        view.setColumnHidden(hidden, true);

    // A null parent is passed and no dialog may be shown on success. The single opened URL is how
    // the test finds the written file.
    QVERIFY(ExcelExport::exportGrid(nullptr, &view));
    QCOMPARE(dialogs.shown.size(), 0);
    QCOMPARE(dialogs.openedUrls.size(), 1);
    const QString path = dialogs.openedUrls.first().toLocalFile();
    QVERIFY(path.endsWith(".xlsx"));
    const QMap<QString, Cell> cells = XlsxSheet::read(path);
    QFile::remove(path);
    // Empty cells are not written at all.
    QString expectedWritten = expected;
    // Drops each entry with an empty text, e.g. "A2:0012 A3: B1:名称" becomes "A2:0012 B1:名称". The
    // trim covers an empty first entry, which has no leading space to remove.
    expectedWritten.remove(QRegularExpression(R"( ?[A-Z]\d+:(?= |$))"));
    QCOMPARE(texts(cells), expectedWritten.trimmed());
    for (const Cell &c : cells)
        QVERIFY2(c.isString, qPrintable(c.text));
    // The list's last row is current afterwards.
    QCOMPARE(view.currentIndex().row(), int(rows.size()) - 1);
}

void TestExcelExport::everyRowOfALazyModel()
{
    ScriptedDialogs dialogs;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lazy");
    db.setDatabaseName(":memory:");
    QVERIFY(db.open());
    {
        QSqlQueryModel model;
        // More rows than the model fetches at first.
        model.setQuery("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                       "select printf('%04d', i) as txm from n", db);
        QVERIFY(model.canFetchMore());
        QTableView view;
        view.setModel(&model);
        QVERIFY(ExcelExport::exportGrid(nullptr, &view));
        const QString path = dialogs.openedUrls.first().toLocalFile();
        const QMap<QString, Cell> cells = XlsxSheet::read(path);
        QFile::remove(path);
        // 601 cells means one title plus 600 codes.
        QCOMPARE(cells.size(), 601);
        QCOMPARE(cells.value("A601").text, QString("0600"));
        QCOMPARE(view.currentIndex().row(), 599);
    }
    // The model and view are destroyed at the end of the inner block, and the handle is cleared,
    // before removeDatabase, so no object still uses the connection when it is removed.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("lazy");
}

// A workbook of hundreds of thousands of rows must not be held in memory:
// each row goes to the file as the next one starts, its texts in its cells
// (a table of shared strings would grow with every distinct text).
void TestExcelExport::rowsGoToTheFileAsTheyCome()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("rows.xlsx");
    {
        // The flags mark column B as not shown: neither its title nor its "hidden" texts are
        // written.
        ExcelExport::Workbook book(path, {true, false, true}, {"编码", "名称", "单价"});
        for (int i = 1; i <= 3000; ++i)
            book.addRow({QString("%1").arg(i, 4, 10, QChar('0')), "hidden", i % 2 ? "吊灯" : ""});
        QVERIFY(book.close());
    }
    QProcess list;
    // Lists the archive members with the unzip tool, which must be on PATH.
    list.start("unzip", {"-l", path});
    QVERIFY(list.waitForFinished(30000));
    const QString members = QString::fromUtf8(list.readAllStandardOutput());
    QVERIFY(members.contains("xl/worksheets/sheet1.xml"));
    QVERIFY2(!members.contains("sharedStrings"), qPrintable(members));
    const QMap<QString, Cell> cells = XlsxSheet::read(path);
    // 2 titles (A1, C1), plus 3000 codes, plus 1500 odd-row texts in C.
    QCOMPARE(cells.size(), 2 + 3000 + 1500);
    for (int i = 1; i <= 3000; ++i) {
        const Cell code = cells.value(QString("A%1").arg(i + 1));
        QCOMPARE(code.text, QString("%1").arg(i, 4, 10, QChar('0')));
        QVERIFY(code.isString);
        QCOMPARE(cells.value(QString("C%1").arg(i + 1)).text, QString(i % 2 ? "吊灯" : ""));
    }
    QVERIFY(!cells.contains("B2"));
}

void TestExcelExport::workbooksStayInTheProgramsFolder()
{
    ScriptedDialogs dialogs;
    // A snapshot of the temp directory, so any leftover working files from the two exports would
    // show up as a difference.
    const QStringList tempBefore = QDir::temp().entryList({"jxc-export-*"});
    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    QVERIFY(ExcelExport::exportGrid(nullptr, &view));
    QVERIFY(ExcelExport::exportGrid(nullptr, &view));
    QCOMPARE(QDir::temp().entryList({"jxc-export-*"}), tempBefore);
    const QDir folder(ExcelExport::exportFolder());
    for (const QUrl &url : dialogs.openedUrls)
        QCOMPARE(QFileInfo(url.toLocalFile()).absolutePath(), folder.absolutePath());
    // Exactly two files are expected, which assumes the folder was empty before this test.
    QCOMPARE(folder.entryList(QDir::Files).size(), 2);
    // The next start empties it.
    ExcelExport::clearExportFolder();
    QCOMPARE(folder.entryList(QDir::Files).size(), 0);
}

void TestExcelExport::nothingToOpenIt()
{
    ScriptedDialogs dialogs;
    // The opener reports failure, so the export must warn, return false and delete the file it
    // wrote.
    dialogs.urlsOpen = false;
    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    QVERIFY(!ExcelExport::exportGrid(nullptr, &view));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().caption, QString("警告"));
    QCOMPARE(dialogs.lastText(), QString("电脑没有安装Microsoft Excel，不可导出！"));
    // The workbook nobody could open is not left behind.
    QVERIFY(!QFile::exists(dialogs.openedUrls.first().toLocalFile()));
}

void TestExcelExport::writeFailure()
{
    ScriptedDialogs dialogs;
    QStandardItemModel model(1, 1);
    QTableView view;
    view.setModel(&model);
    // The third argument names a folder that cannot be written, so the export fails before any URL
    // is opened.
    QVERIFY(!ExcelExport::exportGrid(nullptr, &view, "/nonexistent/jxc"));
    QCOMPARE(dialogs.openedUrls.size(), 0);
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().caption, QString("提示"));
    QCOMPARE(dialogs.lastText(), QString("数据导出失败！"));
}

void TestExcelExport::desktopWithoutSpreadsheetProgram_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<bool>("opened");  // a program is known to open it
    // An empty `registered` makes the fake xdg-mime print nothing, meaning no program is known for
    // the file type.
    QTest::newRow("no program for the type") << "" << false;
    QTest::newRow("a spreadsheet program") << "calc.desktop" << true;
}

// A desktop launcher that starts whatever the file is; only the registry of
// default programs tells whether anything will show the workbook.
void TestExcelExport::desktopWithoutSpreadsheetProgram()
{
    QFETCH(QString, registered);
    QFETCH(bool, opened);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString launched = dir.filePath("launched");
    auto script = [&](const QString &name, const QString &body) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeUser);
    };
    // The scripts only record what they are given: xdg-mime prints the desktop entry, and xdg-open
    // writes its first argument into `launched`.
    script("xdg-mime", registered.isEmpty() ? "exit 0" : "echo " + registered);
    script("xdg-open", "echo \"$1\" > " + launched);
    const QByteArray path = qgetenv("PATH");
    // The temporary folder is prepended to PATH so these scripts are found before any installed
    // ones.
    qputenv("PATH", dir.path().toUtf8() + ":" + path);
    const QString book = dir.filePath("book.xlsx");
    // An empty file is enough, since only its name and type are queried.
    QFile(book).open(QIODevice::WriteOnly);
    const bool known = DesktopOpener::hasProgramFor(book);
    const bool result = DesktopOpener::open(QUrl::fromLocalFile(book));
    // PATH is restored before any comparison, so a failing check cannot leave it pointing at the
    // scripts.
    qputenv("PATH", path);
    QCOMPARE(known, opened);
    // When a program is registered, the result of open is not checked; only the lookup is.
    if (!opened) {
        // Refused before any launcher is started.
        QVERIFY(!result);
        QVERIFY(!QFile::exists(launched));
    }
}

QTEST_MAIN(TestExcelExport)
#include "tst_excel_export.moc"
