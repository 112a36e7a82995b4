#include "common/desktop_opener.h"
#include "common/excel_export.h"
#include "scripted_dialogs.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

QByteArray unzipped(const QString &xlsx, const QString &member)
{
    QProcess p;
    p.start("unzip", {"-p", xlsx, member});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The cells of the first sheet: reference ("A1") -> (text, written as a string).
struct Cell {
    QString text;
    bool isString = false;
};

QMap<QString, Cell> readSheet(const QString &xlsx)
{
    QStringList shared;
    QXmlStreamReader strings(unzipped(xlsx, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader sheet(unzipped(xlsx, "xl/worksheets/sheet1.xml"));
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            cells[ref] = type == "s" ? Cell{shared.value(v.toInt()), true} : Cell{v, false};
        } else if (sheet.name() == QLatin1String("f")) {
            cells[ref] = Cell{"=" + sheet.readElementText(), false};
        }
    }
    return cells;
}

QString texts(const QMap<QString, Cell> &cells)
{
    QStringList out;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        out << it.key() + ":" + it.value().text;
    return out.join(' ');
}

} // namespace

class TestExcelExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void layout_data();
    void layout();
    void everyRowOfALazyModel();
    void workbooksStayInTheProgramsFolder();
    void nothingToOpenIt();
    void writeFailure();
    void desktopWithoutSpreadsheetProgram_data();
    void desktopWithoutSpreadsheetProgram();
};

void TestExcelExport::layout_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty list: titles only") << QList<QStringList>{} << -1 << "A1:编码 B1:名称 C1:单价";
    QTest::newRow("hidden second column") << QList<QStringList>{{"0001", "吊灯", "12.50"}} << 1
                                          << "A1:编码 A2:0001 C1:单价 C2:12.50";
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

    QVERIFY(ExcelExport::exportGrid(nullptr, &view));
    QCOMPARE(dialogs.shown.size(), 0);
    QCOMPARE(dialogs.openedUrls.size(), 1);
    const QString path = dialogs.openedUrls.first().toLocalFile();
    QVERIFY(path.endsWith(".xlsx"));
    const QMap<QString, Cell> cells = readSheet(path);
    QFile::remove(path);
    // Empty cells are not written at all.
    QString expectedWritten = expected;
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
        const QMap<QString, Cell> cells = readSheet(path);
        QFile::remove(path);
        QCOMPARE(cells.size(), 601);
        QCOMPARE(cells.value("A601").text, QString("0600"));
        QCOMPARE(view.currentIndex().row(), 599);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("lazy");
}

void TestExcelExport::workbooksStayInTheProgramsFolder()
{
    ScriptedDialogs dialogs;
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
    QCOMPARE(folder.entryList(QDir::Files).size(), 2);
    // The next start empties it.
    ExcelExport::clearExportFolder();
    QCOMPARE(folder.entryList(QDir::Files).size(), 0);
}

void TestExcelExport::nothingToOpenIt()
{
    ScriptedDialogs dialogs;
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
    script("xdg-mime", registered.isEmpty() ? "exit 0" : "echo " + registered);
    script("xdg-open", "echo \"$1\" > " + launched);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8() + ":" + path);
    const QString book = dir.filePath("book.xlsx");
    QFile(book).open(QIODevice::WriteOnly);
    const bool known = DesktopOpener::hasProgramFor(book);
    const bool result = DesktopOpener::open(QUrl::fromLocalFile(book));
    qputenv("PATH", path);
    QCOMPARE(known, opened);
    if (!opened) {
        // Refused before any launcher is started.
        QVERIFY(!result);
        QVERIFY(!QFile::exists(launched));
    }
}

QTEST_MAIN(TestExcelExport)
#include "tst_excel_export.moc"
