/*
 * Tests the 系统 menu's maintenance features: backup, restore and compaction through
 * BackupFileDialog and CompactDialog, data emptying through EmptyDataDialog, the shop record
 * dialog, and the menu items that open these. Most tests build a TestDatabase and a
 * ScriptedDialogs that hands out answers and file names in order and records each message. They
 * then click the dialog's BitBtn1 directly, so the whole operation runs inside the click. Restore
 * tests take a backup, change the backup file on a separate connection, add a category to the live
 * shop, and compare messages, row counts, file bytes and databaseSnapshot output. That comparison
 * shows whether the backup was taken or the shop was left exactly as it was. Document windows
 * opened in the host show that a restore closes them, after asking about staged lines, while a
 * compaction keeps them.
 */
#include "assistive_text.h"
#include "common/app_context.h"
#include "common/database/database.h"
#include "common/widgets/dialogs.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/widgets/unsaved_work.h"
#include "common/database/shop_schema.h"
#include "common/widgets/window_host.h"
#include "database_snapshot.h"
#include "documents/document_entry_form.h"
#include "documents/document_navigator.h"
#include "documents/document_viewer.h"
#include "scripted_dialogs.h"
#include "shell/backup_file_dialog.h"
#include "shell/compact_dialog.h"
#include "shell/data_emptier.h"
#include "shell/database_maintenance.h"
#include "shell/empty_data_dialog.h"
#include "shell/main_window.h"
#include "shell/navigation_chart.h"
#include "masterdata/category_tree.h"
#include "masterdata/product_list.h"
#include "reports/stock_list.h"
#include "shell/shop_record_dialog.h"
#include "test_database.h"
#include "widget_lookup.h"
#include "wired_main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <sqlite3.h>
#include <unistd.h>

namespace {

using Kind = BackupFileDialog::Kind;

// The named push button is found under the dialog and clicked synchronously, so the dialog's
// handler has finished, and result() is set, when this returns.
void click(QWidget *dialog, const char *button)
{
    child<QPushButton>(dialog, button)->click();
}

// Every table with a row of its own, and a second operator with one right.
void fillEveryTable(const TestDatabase &t)
{
    // Every table except danwei gets one row of defaults, so each emptied group has something to
    // clear.
    for (const QString &table : ShopSchema::tables())
        if (table != "danwei")
            t.exec("INSERT INTO " + table + " DEFAULT VALUES");
    // Gives the product stock figures and cost. The stock group must zero kcsl and kcje and keep
    // kcjg and jj.
    t.exec("UPDATE sp SET ppgg = ?, kcsl = ?, kcjg = ?, kcje = ?, jj = ?", {"吊灯", 5, 2.5, 12.5, 3});
    // A second user with one right, beside the administrator, so emptying the basic group can be
    // seen to keep only the administrator.
    t.exec("INSERT INTO yhsz VALUES (?, ?)", {"张三", "1"});
    t.exec("INSERT INTO quanxian VALUES (?, ?)", {"张三", "基本资料"});
}

QMap<QString, int> counts(const TestDatabase &t)
{
    QMap<QString, int> out;
    for (const QString &table : ShopSchema::tables())
        out[table] = t.count(table);
    return out;
}

// A document window that will not close, as one whose user kept it open.
class StaysOpen : public QWidget, public UnsavedWork {
public:
    // Reports no unsaved work, so no question is asked, yet it ignores every close event. A
    // restore then cannot close it.
    bool hasUnsavedWork() const override { return false; }

protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// Changes a backup on a plain connection (not the program's opening, which
// would mend its indexes).
void alter(const QString &file, const QStringList &statements)
{
    {
        // Uses a connection of its own. The inner block destroys the QSqlDatabase handle before
        // removeDatabase, because Qt warns and keeps the connection if a handle is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "alter");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            // A failing statement fails the test and prints both the SQL and SQLite's error.
            QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("alter");
}

// The statements that make a table of a backup again as the schema makes it,
// its indexes too, with one piece of its statement written otherwise.
QStringList remade(const QString &table, const QString &piece, const QString &instead)
{
    // Takes the table's CREATE TABLE statement from the schema text up to the first semicolon. For
    // example, remade("sp", "kcsl REAL", "kcsl REAL NOT NULL") gives a DROP, the edited CREATE,
    // and the schema's CREATE INDEX statements for sp. The indexes are needed because dropping a
    // table drops its indexes too.
    const QString schema = Database::schemaText();
    QString statement =
        QRegularExpression("^CREATE TABLE " + table + " \\([^;]+", QRegularExpression::MultilineOption)
            .match(schema)
            .captured(0);
    // A piece the schema no longer holds fails in alter(), by its text.
    if (!statement.contains(piece))
        return {"the schema has no " + piece};
    // Only the first occurrence matters in practice, because the pieces passed in name one column
    // each.
    statement.replace(piece, instead);
    QStringList out{"DROP TABLE " + table, statement};
    auto indexes = QRegularExpression("^CREATE INDEX \\w+ ON " + table + " [^;]+", QRegularExpression::MultilineOption)
                       .globalMatch(schema);
    while (indexes.hasNext())
        out << indexes.next().captured(0);
    return out;
}

// `file` made anew as a fresh shop whose text SQLite keeps in `encoding`.
void remakeShop(const QString &file, const QString &encoding)
{
    QVERIFY(!QFileInfo::exists(file) || QFile::remove(file));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "remake");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        Database::exec(db, "PRAGMA encoding = '" + encoding + "'");
        Database::applySchema(db);
        QCOMPARE(Database::scalar(db, "PRAGMA encoding").toString(), encoding);
        db.close();
    }
    QSqlDatabase::removeDatabase("remake");
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unopenable file gives empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The purchase form in the work area, holding one added line when asked.
QPointer<DocumentEntryForm> openPurchaseForm(const AppContext &context, bool withLine)
{
    // show() opens the purchase window, or brings back one already open. A line added with
    // appendChosenProduct is held as a staged line in cgglc, counted by Staged, and is not saved.
    QPointer<DocumentEntryForm> form = qobject_cast<DocumentEntryForm *>(context.host->show(
        DocumentKind::purchase().windowName, [&] { return new DocumentEntryForm(DocumentKind::purchase(), context); }));
    if (form && withLine) {
        ProductRow product;
        product.txm = "XDD";
        product.ppgg = "吸顶灯";
        product.dw = "个";
        form->appendChosenProduct(product);
    }
    return form;
}

// Counts purchase lines marked dz or ds. One added or removed line gives 1, and a form that gives
// up its lines brings it back to 0.
const QString Staged = "SELECT count(*) FROM cgglc WHERE bj IN ('dz', 'ds')";

// A list of the categories, as every list re-queries.
ListSpec categories()
{
    // The tables field names what the list reads, so the list reads lb again after a restore
    // replaces it.
    ListSpec s;
    s.objectName = "Flb";
    s.caption = "类别";
    s.columns = {ListColumn::text("lb", "类别", 100)};
    s.statement = ListStatement::table("lb");
    s.tables = {"lb"};
    return s;
}

// The main window over a shop whose backup `file` was taken before the
// category 吊灯 was added; restore or compaction run as the 系统 menu runs them.
struct OpenShop {
    // Declared first, so the file path below can use its folder.
    TestDatabase t;
    ScriptedDialogs dialogs;
    QString file = QDir(t.dir()).filePath("b.bak");
    MainWindow main{"店"};

    OpenShop()
    {
        // The backup is taken before 吊灯 is inserted, so after a restore lb holds 0 rows if the
        // backup was taken and 1 if it was refused.
        if (!DatabaseMaintenance(t.db()).backup(file))
            qFatal("no backup");
        t.exec("INSERT INTO lb (lb) VALUES (?)", {"吊灯"});
        main.show();
    }
    // Presses 恢复 (from the backup) or 压缩; the dialog's result.
    int run(bool restore)
    {
        // The restore dialog is given the host so it can close document windows. Compaction is
        // given only the database and the parent.
        if (restore) {
            BackupFileDialog d(Kind::Restore, t.db(), main.host(), &main, t.dir());
            d.fileEdit()->setText(file);
            click(&d, "BitBtn1");
            return d.result();
        }
        CompactDialog d(t.db(), &main);
        click(&d, "BitBtn1");
        return d.result();
    }
};

// Answers a modal dialog once it shows (it runs its own event loop).
void whenShown(const QString &name, const std::function<void(QWidget *)> &answer)
{
    // Polls the top-level widgets every 10 ms and reschedules itself until a visible widget of
    // that name appears. It has no limit, so it suits only a window that will show.
    QTimer::singleShot(10, [name, answer] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                answer(w);
                return;
            }
        }
        whenShown(name, answer);
    });
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void backupProposal();
    void browseNamesTheFile_data();
    void browseNamesTheFile();
    void fileDialogListsTheBackups();
    void backupChangeRestore();
    void restoreRefusesWhatIsNoShopDatabase_data();
    void restoreRefusesWhatIsNoShopDatabase();
    void restoreTakesOnlyTheShopsOwnMaking_data();
    void restoreTakesOnlyTheShopsOwnMaking();
    void restoreRefusesFiguresBeyondMoney_data();
    void restoreRefusesFiguresBeyondMoney();
    void restoreRefusesCountersWithoutRoom_data();
    void restoreRefusesCountersWithoutRoom();
    void refusedRestoreLeavesEveryWindow_data();
    void refusedRestoreLeavesEveryWindow();
    void failuresOfTheCopySayWhatTheShopHolds_data();
    void failuresOfTheCopySayWhatTheShopHolds();
    void bareNamesGoToTheProposedFolder();
    void failedBackupKeepsTheOlderFile();
    void compactionKeepsTheContent();
    void documentWindowsLetGoFirst_data();
    void documentWindowsLetGoFirst();
    void chartAndListsStay_data();
    void chartAndListsStay();
    void unsavedLinesAskOnce_data();
    void unsavedLinesAskOnce();
    void emptyingLetsGoOfOpenDocuments_data();
    void emptyingLetsGoOfOpenDocuments();
    void emptyingClearsExactlyItsGroup_data();
    void emptyingClearsExactlyItsGroup();
    void failedEmptyingDeletesNothing();
    void shopRecord_data();
    void shopRecord();
    void menusAndExit();
};

void TestMaintenance::backupProposal()
{
    TestDatabase t;
    const QString folder = QDir(t.dir()).filePath("数据备份库");
    QVERIFY(!QFileInfo::exists(folder));
    // The date is passed in, so the proposed file name is JXC, that date as yyyyMMdd, and .bak, in
    // the folder.
    BackupFileDialog d(Kind::Backup, t.db(), nullptr, nullptr, folder, QDate(2014, 1, 12));
    QCOMPARE(d.objectName(), QString("Fbeifen1"));
    QCOMPARE(d.windowTitle(), QString("数据备份（请先关闭其他窗口）"));
    QCOMPARE(d.fileEdit()->text(), QDir(folder).filePath("JXC20140112.bak"));
    QCOMPARE(d.fileEdit()->accessibleName(), QString("保存数据备份文件"));
    // Made when missing, so the proposal can be taken as it is.
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(DatabaseMaintenance::backupFolder("/opt/jxc"), QString("/opt/jxc/数据备份库"));
}

void TestMaintenance::browseNamesTheFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("field");
    // The backup kind adds .bak when the name lacks it, "/d/backup1" becoming "/d/backup1.bak",
    // and keeps a name already ending in .bak. A cancelled choice leaves the field empty. The
    // restore kind keeps the chosen name as it is.
    QTest::newRow("backup1") << int(Kind::Backup) << "/d/backup1" << "/d/backup1.bak";
    QTest::newRow("x.bak") << int(Kind::Backup) << "/d/x.bak" << "/d/x.bak";
    QTest::newRow("cancelled") << int(Kind::Backup) << "" << "";
    QTest::newRow("restore") << int(Kind::Restore) << "/d/old" << "/d/old";
}

// Enter in an empty field asks for a file instead of complaining.
void TestMaintenance::browseNamesTheFile()
{
    QFETCH(int, kind);
    QFETCH(QString, chosen);
    QFETCH(QString, field);
    TestDatabase t;
    ScriptedDialogs dialogs;
    BackupFileDialog d(Kind(kind), t.db(), nullptr, nullptr, t.dir(), QDate(2014, 1, 12));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // Focus starts in the file field, so Return reaches it.
    QTRY_COMPARE(QApplication::focusWidget(), d.fileEdit());
    d.fileEdit()->clear();
    // Return in the empty field opens the scripted file dialog, which returns `chosen`, and shows
    // no message.
    dialogs.fileNames << chosen;
    QTest::keyClick(d.fileEdit(), Qt::Key_Return);
    QCOMPARE(d.fileEdit()->text(), field);
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(d.isVisible());
    // 备份 with an empty field says so and asks for a file.
    d.fileEdit()->clear();
    dialogs.fileNames << "/d/next";
    // With the field empty, BitBtn1 first shows the refusal and then opens the file dialog. The
    // field becomes /d/next with whatever ending the kind adds.
    click(&d, "BitBtn1");
    QCOMPARE(dialogs.texts(), QStringList{"数据库备份文件不可为空！"});
    QVERIFY(d.fileEdit()->text().startsWith("/d/next"));
}

// The browse dialogs list the backups of the folder, under the name the shop reads.
void TestMaintenance::fileDialogListsTheBackups()
{
    QTemporaryDir folder;
    for (const char *name : {"JXC20140112.bak", "JXC20140113.bak", "notes.txt"}) {
        QFile f(QDir(folder.path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const auto dialog = WidgetDialogs::fileDialog(nullptr, "打开数据备份文件", folder.path(),
                                                  DatabaseMaintenance::BackupFilter);
    // The Qt widget dialog is forced so its file list and filter combo can be found by object
    // name.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    auto *files = dialog->findChild<QListView *>("listView");
    QVERIFY(files);
    // Two of the three files end in .bak, so the filter hides notes.txt. QTRY waits for the
    // directory model to load.
    QTRY_COMPARE(files->model()->rowCount(files->rootIndex()), 2);
    auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
    QVERIFY(types);
    QCOMPARE(types->currentText(), QString("数据备份文件（*.bak）"));
    // A filter without the pattern in its name keeps showing it.
    const auto excel = WidgetDialogs::fileDialog(nullptr, "选择正确的源文件", folder.path(), "Excel文件(*.xls)");
    // The backup filter's name already shows its pattern, so the details are hidden for it. The
    // Excel filter's name also holds its pattern in ASCII parentheses, and there the option stays
    // off.
    QVERIFY(!excel->testOption(QFileDialog::HideNameFilterDetails));
}

void TestMaintenance::backupChangeRestore()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("INSERT INTO lb (lb) VALUES (?)", {"吊灯"});
    const QString file = QDir(t.dir()).filePath("b1.bak");
    {
        BackupFileDialog backup(Kind::Backup, t.db(), nullptr, nullptr, t.dir());
        backup.fileEdit()->setText(file);
        click(&backup, "BitBtn1");
        // The backup dialog is destroyed at the end of this block, before the restore dialog is
        // built.
        QCOMPARE(backup.result(), int(QDialog::Accepted));
    }
    QCOMPARE(dialogs.texts(), QStringList{"数据库备份成功！"});
    QVERIFY(DatabaseMaintenance::isShopDatabase(file));
    // The backup is written through file + ".tmp", and none is left after a success.
    QVERIFY(!QFileInfo::exists(file + ".tmp"));

    t.exec("INSERT INTO lb (lb) VALUES (?)", {"壁灯"});
    t.exec("UPDATE danwei SET mczc = ?", {"新店"});
    dialogs.clear();
    BackupFileDialog restore(Kind::Restore, t.db(), nullptr, nullptr, t.dir());
    QCOMPARE(restore.objectName(), QString("Fhuifu1"));
    QCOMPARE(restore.windowTitle(), QString("数据恢复（请先关闭其他窗口）"));
    QSignalSpy restored(&restore, &BackupFileDialog::restored);
    restore.fileEdit()->setText(file);
    // The one scripted Yes answers the restore question, and restored fires once.
    dialogs.answers << true;
    click(&restore, "BitBtn1");
    QCOMPARE(dialogs.texts(), (QStringList{"真的要恢复数据库吗？", "数据库恢复成功！"}));
    QCOMPARE(restored.size(), 1);
    QCOMPARE(restore.result(), int(QDialog::Accepted));
    QCOMPARE(t.scalar("SELECT group_concat(lb) FROM lb").toString(), QString("吊灯"));
    // The danwei change made after the backup is undone as well.
    QVERIFY(t.scalar("SELECT mczc FROM danwei").toString() != "新店");
    // The same connection goes on working on the restored data.
    QVERIFY(Database::transaction(t.db(), [&] { Database::exec(t.db(), "INSERT INTO lb (lb) VALUES (?)", {"台灯"}); }));
    QCOMPARE(t.count("lb"), 2);
    // After the copy, the restored database reports journal mode delete and a clean integrity
    // check.
    QCOMPARE(t.scalar("PRAGMA journal_mode").toString(), QString("delete"));
    QCOMPARE(t.scalar("PRAGMA integrity_check").toString(), QString("ok"));
}

void TestMaintenance::restoreRefusesWhatIsNoShopDatabase_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("text file") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("lacks a table") << "notable";
    QTest::newRow("missing") << "missing";
    QTest::newRow("the database itself") << "live";
    QTest::newRow("the database through a hard link") << "hardlink";
    QTest::newRow("cancelled") << "cancel";
}

void TestMaintenance::restoreRefusesWhatIsNoShopDatabase()
{
    QFETCH(QString, file);
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("INSERT INTO lb (lb) VALUES (?)", {"吊灯"});
    QString path = QDir(t.dir()).filePath("chosen.bak");
    // Each kind of file is made at chosen.bak, except "live", which points at the shop file
    // itself, and "hardlink", which makes chosen.bak a second name for it.
    if (file == "text" || file == "empty") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (file == "text")
            f.write(QByteArray("进销存数据\n").repeated(500));
    } else if (file == "notable" || file == "cancel") {
        QVERIFY(DatabaseMaintenance(t.db()).backup(path));
        if (file == "notable") {
            QString error;
            // The copy is a valid SQLite file that lacks one of the shop's tables.
            QVERIFY(Database::open(path, "strip", &error));
            Database::exec(QSqlDatabase::database("strip"), "DROP TABLE quanxian");
            Database::close("strip");
        }
    } else if (file == "live") {
        path = t.path();
    } else if (file == "hardlink") {
        // A hard link is another path to the same file, so the refusal cannot rest on comparing
        // path text.
        QVERIFY(::link(QFile::encodeName(t.path()).constData(), QFile::encodeName(path).constData()) == 0);
    }
    // The live file's bytes are read before the dialog runs, to prove nothing was written.
    const QByteArray before = fileBytes(t.path());
    QElapsedTimer refusedWithin;
    refusedWithin.start();
    BackupFileDialog d(Kind::Restore, t.db(), nullptr, nullptr, t.dir());
    QSignalSpy restored(&d, &BackupFileDialog::restored);
    d.fileEdit()->setText(path);
    // Only the cancel row answers No, and it shows the question alone. Every other row must also
    // show the failure message.
    dialogs.answers << (file != "cancel");
    click(&d, "BitBtn1");
    if (file == "cancel") {
        QCOMPARE(dialogs.texts(), QStringList{"真的要恢复数据库吗？"});
    } else {
        QCOMPARE(dialogs.texts(), (QStringList{"真的要恢复数据库吗？", "数据库恢复失败！"}));
        QCOMPARE(dialogs.shown.last().caption, QString("提示"));
    }
    QCOMPARE(restored.size(), 0);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // Known for the shop at once, not after waiting out its own lock.
    QVERIFY2(refusedWithin.elapsed() < 2000, qPrintable(QString::number(refusedWithin.elapsed())));
    // Not a byte of the live file changed.
    QVERIFY(fileBytes(t.path()) == before);
    QCOMPARE(t.count("lb"), 1);
}

void TestMaintenance::restoreTakesOnlyTheShopsOwnMaking_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("taken");
    // Each row changes the backup after it is taken, and `taken` says whether the restore accepts
    // it. Triggers, views, extra tables or indexes, changed columns, types, collations, defaults
    // or constraints, a missing index and a missing administrator are all refused.
    QTest::newRow("trigger emptying products")
        << QStringList{"CREATE TRIGGER wipe AFTER UPDATE ON danwei BEGIN DELETE FROM sp; DELETE FROM ghs; END"} << false;
    QTest::newRow("trigger changing a password")
        << QStringList{"CREATE TRIGGER pw AFTER INSERT ON cgglz BEGIN UPDATE yhsz SET yhmm = '1'; END"} << false;
    QTest::newRow("view") << QStringList{"CREATE VIEW stock AS SELECT txm, kcsl FROM sp"} << false;
    QTest::newRow("table of its own") << QStringList{"CREATE TABLE notes (x TEXT)"} << false;
    QTest::newRow("index of its own") << QStringList{"CREATE INDEX sp_note ON sp (bz)"} << false;
    QTest::newRow("shop index on an expression")
        << QStringList{"DROP INDEX sp_name", "CREATE INDEX sp_name ON sp (lower(ppgg))"} << false;
    QTest::newRow("shop index made unique")
        << QStringList{"DROP INDEX lb_name", "CREATE UNIQUE INDEX lb_name ON lb (lb)"} << false;
    QTest::newRow("products of two columns")
        << QStringList{"DROP TABLE sp", "CREATE TABLE sp (id INTEGER PRIMARY KEY, ppgg TEXT)"} << false;
    QTest::newRow("units compared by case")
        << QStringList{"DROP TABLE dw", "CREATE TABLE dw (id INTEGER PRIMARY KEY AUTOINCREMENT, dw TEXT)"} << false;
    QTest::newRow("figures as text")
        << QStringList{"DROP TABLE kctj", "CREATE TABLE kctj (id INTEGER PRIMARY KEY AUTOINCREMENT, xm TEXT, sl TEXT, je REAL)"}
        << false;
    QTest::newRow("no administrator") << QStringList{"DELETE FROM yhsz"} << false;
    QTest::newRow("an index missing") << QStringList{"DROP INDEX sp_name"} << false;
    QTest::newRow("a default changed") << remade("yg", "jbgz REAL DEFAULT 0", "jbgz REAL DEFAULT 1") << false;
    QTest::newRow("stock made NOT NULL") << remade("sp", "kcsl REAL", "kcsl REAL NOT NULL") << false;
    QTest::newRow("stock checked") << remade("sp", "kcsl REAL", "kcsl REAL CHECK (kcsl >= 0)") << false;
    QTest::newRow("codes compared by case")
        << remade("sp", "txm  TEXT COLLATE NOCASE", "txm  TEXT COLLATE BINARY") << false;
    QTest::newRow("codes indexed by case")
        << QStringList{"DROP INDEX sp_product", "CREATE INDEX sp_product ON sp (txm COLLATE BINARY, ppgg, dw)"}
        << false;
    // SQLite takes every character beyond ASCII as part of a name: the column
    // becomes "ms　TEXT" without a type, and the rest as written.
    QTest::newRow("ideographic blank before a type") << remade("sp", "ms   TEXT", "ms\u3000TEXT") << false;
    QTest::newRow("ideographic blank before a figure's type") << remade("sp", "kcsl REAL", "kcsl\u3000REAL") << false;
    QTest::newRow("no-break blank before a type") << remade("sp", "bz   TEXT", "bz\u00a0TEXT") << false;
    QTest::newRow("no-break blank in COLLATE NOCASE")
        << remade("sp", "txm  TEXT COLLATE NOCASE", "txm  TEXT COLLATE\u00a0NOCASE") << false;
    QTest::newRow("ideographic blank before a default")
        << remade("yg", "jbgz REAL DEFAULT 0", "jbgz REAL DEFAULT\u30000") << false;
    QTest::newRow("Kelvin sign in a column")
        << remade("skfx", "kh   TEXT COLLATE NOCASE", "\u212Ah   TEXT COLLATE NOCASE") << false;
    QTest::newRow("Kelvin sign in an index")
        << QStringList{"DROP INDEX kh_name", "CREATE INDEX \u212Ah_name ON kh (mc)"} << false;
    // A shop of this version, of an earlier one, or written in other ASCII
    // blanks and case, is the shop's own.
    QTest::newRow("as backed up") << QStringList{} << true;
    // Ledger indexes of the shape these statements give, and lines without their mark index, are
    // taken. The check below that cgfx_product mentions jsr shows the shop's own index stands
    // afterwards.
    QTest::newRow("earlier ledger indexes")
        << QStringList{"DROP INDEX cgfx_product", "CREATE INDEX cgfx_product ON cgfx (txm, ppgg, dw)",
                       "DROP INDEX xsfx_product", "CREATE INDEX xsfx_product ON xsfx (txm, ppgg, dw)",
                       "DROP INDEX rkfx_product", "CREATE INDEX rkfx_product ON rkfx (txm, ppgg, dw)"}
        << true;
    QTest::newRow("earlier lines without their mark index")
        << QStringList{"DROP INDEX cgglc_mark", "DROP INDEX xsglc_mark", "DROP INDEX rkglc_mark"} << true;
    // Lower-case keywords, no blank before the parenthesis, a newline, and upper-case names in the
    // index are still taken.
    QTest::newRow("other blanks and case")
        << QStringList{"DROP TABLE lb", "create table lb(id integer primary key autoincrement,\n  lb text collate nocase)",
                       "CREATE INDEX lb_name ON LB (LB)"}
        << true;
}

// A backup is input: what the shop's schema does not make never gets into the shop.
void TestMaintenance::restoreTakesOnlyTheShopsOwnMaking()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, taken);
    TestDatabase t;
    ScriptedDialogs dialogs;
    t.exec("INSERT INTO sp (txm, ppgg) VALUES ('XDD', '吊灯')");
    t.exec("INSERT INTO ghs (mc) VALUES ('光明灯具厂')");
    const QString file = QDir(t.dir()).filePath("b.bak");
    QVERIFY(DatabaseMaintenance(t.db()).backup(file));
    // The change goes into the backup only. 壁灯 is then added to the live shop, so after the
    // restore lb holds 0 rows if the backup was taken and 1 if it was refused.
    alter(file, changes);
    t.exec("INSERT INTO lb (lb) VALUES ('壁灯')");
    // Index names are sorted and joined so the whole set can be compared before and after.
    const QString indexes = "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name)";
    const QString ownIndexes = t.scalar(indexes).toString();
    const QByteArray before = fileBytes(t.path());
    const QString rows = databaseSnapshot(t);

    BackupFileDialog d(Kind::Restore, t.db(), nullptr, nullptr, t.dir());
    d.fileEdit()->setText(file);
    dialogs.answers << true;
    click(&d, "BitBtn1");
    QCOMPARE(dialogs.texts(), (QStringList{"真的要恢复数据库吗？", taken ? "数据库恢复成功！" : "数据库恢复失败！"}));
    QCOMPARE(t.count("lb"), taken ? 0 : 1);
    // On refusal, the file bytes and every row must be exactly as before.
    if (!taken) {
        QVERIFY(fileBytes(t.path()) == before);
        QCOMPARE(databaseSnapshot(t), rows);
    }
    // Codes still meet whatever their case.
    QCOMPARE(t.scalar("SELECT count(*) FROM sp WHERE txm = ?", {"xdd"}).toInt(), 1);
    // The shop stays made as the schema makes it: nothing fires behind a write.
    QCOMPARE(ShopSchema::mismatch(t.db()), QString());
    QCOMPARE(t.scalar("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')").toInt(), 0);
    QCOMPARE(t.scalar(indexes).toString(), ownIndexes);
    // cgfx_product's definition includes jsr, so the shop's current form of that index is the one
    // in place.
    QVERIFY(t.scalar("SELECT sql FROM sqlite_master WHERE name = 'cgfx_product'").toString().contains("jsr"));
    // This update would fire the first row's trigger had it come in. sp and ghs must still hold
    // their one row each.
    t.exec("UPDATE danwei SET mczc = mczc");
    QCOMPARE(t.count("sp"), 1);
    QCOMPARE(t.count("ghs"), 1);
    // The administrator's password is still the one the schema gives, so the second row's trigger
    // never came in either.
    QCOMPARE(t.scalar("SELECT yhmm FROM yhsz WHERE yhmc = '系统管理员'").toString(), QString("827"));
}

namespace {

// Restores into `t` a backup of it with a product, changed by `change`: taken
// when `refusal` is empty, else refused with it and `t` left as it was.
void restoreChanged(const TestDatabase &t, const QStringList &change, const QString &refusal)
{
    // Each call has its own ScriptedDialogs, so callers pass only the change. The product row with
    // kcsl 5 gives the figure columns a value to change.
    ScriptedDialogs dialogs;
    t.exec("INSERT INTO sp (ppgg, kcsl) VALUES ('吊灯', 5)");
    const QString file = QDir(t.dir()).filePath("b.bak");
    QVERIFY(DatabaseMaintenance(t.db()).backup(file));
    alter(file, change);
    t.exec("INSERT INTO lb (lb) VALUES ('壁灯')");
    const QString before = databaseSnapshot(t);

    BackupFileDialog d(Kind::Restore, t.db(), nullptr, nullptr, t.dir());
    d.fileEdit()->setText(file);
    dialogs.answers << true;
    click(&d, "BitBtn1");
    if (refusal.isEmpty()) {
        QCOMPARE(dialogs.texts(), (QStringList{"真的要恢复数据库吗？", "数据库恢复成功！"}));
        QCOMPARE(t.count("lb"), 0);
    } else {
        // The refusal message must name the table and column, and the shop's snapshot must be
        // unchanged.
        QCOMPARE(dialogs.texts(), (QStringList{"真的要恢复数据库吗？", refusal}));
        QCOMPARE(databaseSnapshot(t), before);
    }
}

} // namespace

void TestMaintenance::restoreRefusesFiguresBeyondMoney_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");   // empty: the file is taken
    QTest::newRow("stock quantity 1e15") << "UPDATE sp SET kcsl = 1e15"
                                         << "备份文件中sp表的kcsl列有超出范围的数值，不能恢复！";
    QTest::newRow("ledger amount 1e308") << "INSERT INTO xsfx (je) VALUES (1e308)"
                                         << "备份文件中xsfx表的je列有超出范围的数值，不能恢复！";
    QTest::newRow("expense minus infinity") << "INSERT INTO szfx (se, ze) VALUES (0, -9e999)"
                                            << "备份文件中szfx表的ze列有超出范围的数值，不能恢复！";
    // SQLite keeps what is no number to it as text or a blob: one reader of
    // the program would take '　5' for 5, a total for 0.
    QTest::newRow("coefficient as long text") << "INSERT INTO zu (xs) VALUES ('　' || '1000000000000000')"
                                              << "备份文件中zu表的xs列有非数值数据，不能恢复！";
    // The leading U+3000 keeps the value text even in a REAL column.
    QTest::newRow("stock as text read as 5") << "UPDATE sp SET kcsl = '　5'"
                                             << "备份文件中sp表的kcsl列有非数值数据，不能恢复！";
    QTest::newRow("stock amount as a blob") << "UPDATE sp SET kcje = x'35'"
                                            << "备份文件中sp表的kcje列有非数值数据，不能恢复！";
    QTest::newRow("price as a word") << "INSERT INTO cgfx (jg) VALUES ('十元')"
                                     << "备份文件中cgfx表的jg列有非数值数据，不能恢复！";
    QTest::newRow("long text that is no number") << "UPDATE sp SET kcsl = '99999999999999999999元'"
                                                 << "备份文件中sp表的kcsl列有非数值数据，不能恢复！";
    // 99999999999.99 is taken and 100000000000 refused, so the limit lies between them. The
    // negative value in sl shows the same bound holds below zero.
    QTest::newRow("at the edge") << "INSERT INTO xsfx (je, sl) VALUES (99999999999.99, -99999999999.99)" << "";
    // Money holds it, but a REAL column no longer gives back every figure of its size exactly.
    QTest::newRow("past the edge") << "INSERT INTO xsfx (je) VALUES (100000000000)"
                                   << "备份文件中xsfx表的je列有超出范围的数值，不能恢复！";
    // By REAL affinity, SQLite stores the text '7' as the number 7, so it passes, and NULL passes
    // too.
    QTest::newRow("numbers and NULL") << "UPDATE sp SET kcsl = '7', kcjg = 2, kcje = NULL" << "";
}

// A figure the program could only read as another number never gets into the shop.
void TestMaintenance::restoreRefusesFiguresBeyondMoney()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    TestDatabase t;
    restoreChanged(t, {change}, refusal);
}

namespace {

// The statements that give `table` of a backup the row counter `seq` (an SQL value).
QStringList counter(const QString &table, const QString &seq)
{
    // Replaces the table's sqlite_sequence row. seq is spliced in as SQL, so it can be a number,
    // quoted text or NULL.
    return {"DELETE FROM sqlite_sequence WHERE name = '" + table + "'",
            "INSERT INTO sqlite_sequence (name, seq) VALUES ('" + table + "', " + seq + ")"};
}

// The largest signed 64-bit integer, SQLite's highest row id.
const QString AtTheEnd = "9223372036854775807";

} // namespace

void TestMaintenance::restoreRefusesCountersWithoutRoom_data()
{
    QTest::addColumn<QStringList>("change");
    QTest::addColumn<QString>("refusal");   // empty: the file is taken
    // With three counters at the end, the refusal names sp alone.
    QTest::newRow("counters at their end") << counter("sp", AtTheEnd) + counter("cgglc", AtTheEnd)
                                                  + counter("cgglz", AtTheEnd)
                                           << "备份文件中sp表的自动编号已近上限，无法再添加记录，不能恢复！";
    QTest::newRow("a line counter at its end") << counter("cgglc", AtTheEnd)
                                               << "备份文件中cgglc表的自动编号已近上限，无法再添加记录，不能恢复！";
    // 9007199254740992 is refused and 9007199254740991 taken, so the counter limit lies exactly
    // between them.
    QTest::newRow("past the edge") << counter("xsfx", "9007199254740992")
                                   << "备份文件中xsfx表的自动编号已近上限，无法再添加记录，不能恢复！";
    QTest::newRow("at the edge") << counter("xsfx", "9007199254740991") << "";
    // Without a counter the highest row id is one.
    QTest::newRow("a row at the end and no counter")
        << QStringList{"DELETE FROM sqlite_sequence WHERE name = 'sp'", "UPDATE sp SET id = " + AtTheEnd}
        << "备份文件中sp表的自动编号已近上限，无法再添加记录，不能恢复！";
    // A counter of 39 below the existing id 40 gets a refusal of its own.
    QTest::newRow("below the highest row") << QStringList{"INSERT INTO sp (id, ppgg) VALUES (40, '壁灯')"}
                                                  + counter("sp", "39")
                                           << "备份文件中sp表的自动编号小于表中已有的编号，不能恢复！";
    QTest::newRow("as text") << counter("sp", "'" + AtTheEnd + "'")
                             << "备份文件中sp表的自动编号不是整数，不能恢复！";
    QTest::newRow("empty") << counter("sp", "NULL") << "备份文件中sp表的自动编号不是整数，不能恢复！";
    QTest::newRow("above the rows, as after deletions") << counter("sp", "5000") << "";
    // A sqlite_sequence row for a table the shop lacks does not stop the restore.
    QTest::newRow("of a table the shop lacks") << counter("notes", AtTheEnd) << "";
}

// A counter that leaves no room would stop every new row of its table once restored.
void TestMaintenance::restoreRefusesCountersWithoutRoom()
{
    QFETCH(QStringList, change);
    QFETCH(QString, refusal);
    TestDatabase t;
    restoreChanged(t, change, refusal);
    // The inserts run only for rows that were taken and have passed so far, showing that xsfx and
    // sp still hand out new ids.
    if (refusal.isEmpty() && !QTest::currentTestFailed()) {
        // The shop gives new rows.
        t.exec("INSERT INTO xsfx (je) VALUES (1)");
        t.exec("INSERT INTO sp (ppgg) VALUES ('筒灯')");
    }
}

void TestMaintenance::refusedRestoreLeavesEveryWindow_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a view") << "view" << "数据库恢复失败！";
    // SQLite would copy its pages as they are, and the shop's connection,
    // which reads UTF-8, could read nothing after.
    QTest::newRow("text in UTF-16le")
        << "UTF-16le" << "备份文件的文字编码（UTF-16le）与本店数据库的（UTF-8）不同，不能恢复！";
    QTest::newRow("text in UTF-16be")
        << "UTF-16be" << "备份文件的文字编码（UTF-16be）与本店数据库的（UTF-8）不同，不能恢复！";
    QTest::newRow("a counter at its end")
        << "counter" << "备份文件中cgglc表的自动编号已近上限，无法再添加记录，不能恢复！";
    QTest::newRow("a shop that cannot be written") << "read-only" << "数据库文件是只读的，不能恢复！请取消数据库文件及其所在文件夹的只读属性后重试。";
}

// The file, and the shop it would replace, are checked before anything is given up for it.
void TestMaintenance::refusedRestoreLeavesEveryWindow()
{
    QFETCH(QString, why);
    QFETCH(QString, refusal);
    OpenShop shop;
    // The names are bound to OpenShop's members in declaration order.
    auto &[t, dialogs, file, main] = shop;
    if (why == "view")
        alter(file, {"CREATE VIEW v AS SELECT * FROM sp"});
    else if (why.startsWith("UTF-16"))
        remakeShop(file, why);
    else if (why == "counter")
        alter(file, counter("cgglc", AtTheEnd));
    AppContext context{t.db(), Session("系统管理员", {}), main.host(), &main};
    // A purchase form with one staged line and a list window are open, to show that a refused
    // restore neither asks about the line nor closes anything.
    QPointer<DocumentEntryForm> form = openPurchaseForm(context, true);
    QVERIFY(form);
    QPointer<QWidget> list = main.host()->show("TFghs1", [] { return new QWidget; });
    auto *grid = form->findChild<QTableView *>("DBGrid1");
    QCOMPARE(grid->model()->rowCount(), 1);
    // query_only makes the live connection refuse writes, so the shop cannot be written.
    if (why == "read-only")
        t.exec("PRAGMA query_only = 1");
    const QString before = databaseSnapshot(t);

    dialogs.answers << true;
    QVERIFY(shop.run(true) != QDialog::Accepted);
    t.exec("PRAGMA query_only = 0");
    // Neither the question about the unsaved line nor any closing came first.
    QCOMPARE(dialogs.texts(), (QStringList{"真的要恢复数据库吗？", refusal}));
    // Deferred deletions run here, so a window closed by the restore would be gone before the
    // checks.
    QCoreApplication::processEvents();
    QVERIFY(form && form->isVisible());
    QVERIFY(list && list->isVisible());
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(t.scalar(Staged).toInt(), 1);
    QCOMPARE(databaseSnapshot(t), before);
}

namespace {

// An SQLite authorizer callback that denies every read of danwei and allows everything else.
int denyTheShopRecord(void *, int action, const char *table, const char *, const char *, const char *)
{
    return action == SQLITE_READ && qstrcmp(table, "danwei") == 0 ? SQLITE_DENY : SQLITE_OK;
}

// A document window whose closing leaves the shop's connection unable to
// read the shop record, so that the restore fails once the copy is made.
class BreaksTheShopAsItCloses : public QWidget, public UnsavedWork {
public:
    explicit BreaksTheShopAsItCloses(sqlite3 *shop) : m_shop(shop) {}
    bool hasUnsavedWork() const override { return false; }

protected:
    // Runs when the restore closes document windows. From then on the live connection cannot read
    // danwei, so the read after the copy fails.
    void closeEvent(QCloseEvent *event) override
    {
        sqlite3_set_authorizer(m_shop, denyTheShopRecord, nullptr);
        QWidget::closeEvent(event);
    }

private:
    sqlite3 *m_shop;
};

} // namespace

void TestMaintenance::failuresOfTheCopySayWhatTheShopHolds_data()
{
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QString>("said");
    // Another program reads the shop: the copy cannot commit and is taken back whole.
    QTest::newRow("copy stopped") << false << "数据库恢复失败！本店的数据没有改变。";
    QTest::newRow("failure after the copy")
        << true << "数据库已恢复为备份文件中的数据，但恢复后的数据库读取失败！请重新启动本软件。";
}

// Once the copy is made, a failure never says the shop is as it was.
void TestMaintenance::failuresOfTheCopySayWhatTheShopHolds()
{
    QFETCH(bool, copied);
    QFETCH(QString, said);
    OpenShop shop;
    auto &[t, dialogs, file, main] = shop;
    sqlite3 *live = Database::nativeHandle(t.db());
    QString error;
    if (copied) {
        main.host()->show("TFtjcgd1", [live] { return new BreaksTheShopAsItCloses(live); });
    } else {
        // The copy waits only 50 ms on a lock held by another connection, then gives up.
        t.exec("PRAGMA busy_timeout = 50");
        QVERIFY(Database::open(t.path(), "other program", &error));
        QVERIFY(QSqlDatabase::database("other program").transaction());
        // Inside the open transaction, the SELECT holds a read lock on the file that blocks the
        // copy's commit.
        Database::exec(QSqlDatabase::database("other program"), "SELECT count(*) FROM lb");
    }
    BackupFileDialog d(Kind::Restore, t.db(), main.host(), &main, t.dir());
    QSignalSpy restored(&d, &BackupFileDialog::restored);
    d.fileEdit()->setText(file);
    dialogs.answers << true;
    click(&d, "BitBtn1");
    // The authorizer is cleared and the other connection closed before the checks, so the
    // assertions below can read the shop.
    sqlite3_set_authorizer(live, nullptr, nullptr);
    Database::close("other program");
    QCOMPARE(dialogs.texts(), (QStringList{"真的要恢复数据库吗？", said}));
    // The backup lacks the category added after it.
    QCOMPARE(t.count("lb"), copied ? 0 : 1);
    QCOMPARE(restored.size(), copied ? 1 : 0);
    QCOMPARE(d.result(), copied ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Whether or not the copy went through, the file passes SQLite's integrity check.
    QCOMPARE(t.scalar("PRAGMA integrity_check").toString(), QString("ok"));
}

// A bare name typed in the field is a file of the folder the dialog proposes.
void TestMaintenance::bareNamesGoToTheProposedFolder()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    const QString folder = QDir(t.dir()).filePath("数据备份库");
    BackupFileDialog backup(Kind::Backup, t.db(), nullptr, nullptr, folder);
    // The blanks around the name are trimmed, and the bare name lands in the proposed folder, not
    // the current directory.
    backup.fileEdit()->setText(" bare.bak ");
    click(&backup, "BitBtn1");
    QCOMPARE(dialogs.texts(), QStringList{"数据库备份成功！"});
    QVERIFY(DatabaseMaintenance::isShopDatabase(QDir(folder).filePath("bare.bak")));
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("bare.bak")));

    t.exec("INSERT INTO lb (lb) VALUES (?)", {"壁灯"});
    dialogs.clear();
    BackupFileDialog restore(Kind::Restore, t.db(), nullptr, nullptr, folder);
    restore.fileEdit()->setText("bare.bak");
    dialogs.answers << true;
    click(&restore, "BitBtn1");
    QCOMPARE(dialogs.texts(), (QStringList{"真的要恢复数据库吗？", "数据库恢复成功！"}));
    QCOMPARE(t.count("lb"), 0);
}

void TestMaintenance::failedBackupKeepsTheOlderFile()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    const QString target = QDir(t.dir()).filePath("JXC20140112.bak");
    QVERIFY(DatabaseMaintenance(t.db()).backup(target));
    t.exec("INSERT INTO lb (lb) VALUES (?)", {"吊灯"});
    // The copy cannot be written: the older backup stays whole.
    QVERIFY(QDir().mkpath(target + ".tmp/x"));
    BackupFileDialog d(Kind::Backup, t.db(), nullptr, nullptr, t.dir(), QDate(2014, 1, 12));
    click(&d, "BitBtn1");
    QCOMPARE(dialogs.texts(), QStringList{"数据库备份失败！"});
    QVERIFY(DatabaseMaintenance::isShopDatabase(target));
    QString error;
    QVERIFY(Database::open(target, "old", &error));
    // The older backup still lacks the 吊灯 row added after it.
    QCOMPARE(Database::scalar(QSqlDatabase::database("old"), "SELECT count(*) FROM lb").toInt(), 0);
    Database::close("old");
    // Nor is the database itself a place for its backup.
    Failure failure;
    // backup() also refuses the live file as its own target and reports the failure message
    // through Failure. The shop keeps its row and stays a shop database.
    QVERIFY(!DatabaseMaintenance(t.db()).backup(t.path(), &failure));
    QCOMPARE(failure.message, QString("数据库备份失败！"));
    QCOMPARE(t.count("lb"), 1);
    QVERIFY(DatabaseMaintenance::isShopDatabase(t.path()));
}

void TestMaintenance::compactionKeepsTheContent()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    // 3000 products with long names, then deleting all above id 100, leave free pages, so a
    // successful compaction shrinks the file.
    Database::transaction(t.db(), [&] {
        for (int i = 0; i < 3000; ++i)
            Database::exec(t.db(), "INSERT INTO sp (txm, ppgg, dw, kcsl) VALUES (?, ?, ?, ?)",
                           {QString("C%1").arg(i), QString("商品%1").arg(i).repeated(5), "个", i});
    });
    t.exec("DELETE FROM sp WHERE id > 100");
    const QString content = "SELECT group_concat(id || txm || ppgg || kcsl, ',') FROM sp";
    const QString before = t.scalar(content).toString();
    const qint64 size = QFileInfo(t.path()).size();
    CompactDialog cancelled(t.db(), nullptr);
    QCOMPARE(cancelled.objectName(), QString("Fyasuo1"));
    QCOMPARE(cancelled.windowTitle(), QString("压缩数据（请先关闭其他窗口）"));
    // The scripted No leaves result Rejected and the file size unchanged.
    dialogs.answers << false;
    click(&cancelled, "BitBtn1");
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QCOMPARE(QFileInfo(t.path()).size(), size);

    CompactDialog d(t.db(), nullptr);
    dialogs.answers << true;
    click(&d, "BitBtn1");
    // The question appears twice, once from the cancelled dialog and once here, followed by the
    // success message.
    QCOMPARE(dialogs.texts(), (QStringList{"确定要压缩当前数据库吗？", "确定要压缩当前数据库吗？", "数据库压缩成功！"}));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(QFileInfo(t.path()).size() < size);
    QCOMPARE(t.scalar(content).toString(), before);
    QCOMPARE(t.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    // A failure says so and leaves the file as it was.
    t.exec("PRAGMA query_only = 1");
    dialogs.clear();
    dialogs.answers << true;
    // With query_only on, the compaction fails, and the content read afterwards is unchanged.
    CompactDialog failing(t.db(), nullptr);
    click(&failing, "BitBtn1");
    QCOMPARE(dialogs.lastText(), QString("数据库压缩失败！"));
    t.exec("PRAGMA query_only = 0");
    QCOMPARE(t.scalar(content).toString(), before);
}

void TestMaintenance::documentWindowsLetGoFirst_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("restore") << true;
    QTest::newRow("compaction") << false;
}

// A restore closes the documents of the data it replaces, and nothing else;
// a compaction keeps every row and id, and every window.
void TestMaintenance::documentWindowsLetGoFirst()
{
    QFETCH(bool, restore);
    OpenShop shop;
    auto &[t, dialogs, file, main] = shop;
    // A plain list widget that must survive both operations, and a StaysOpen document that refuses
    // to close.
    QPointer<QWidget> list = main.host()->show("TFghs1", [] { return new QWidget; });
    QPointer<QWidget> document = main.host()->show("TFtjcgd1", [] { return new StaysOpen; });
    auto run = [&] {
        dialogs.answers << true;
        return shop.run(restore);
    };
    if (restore) {
        // A document that stays open stops the restore; nothing else happens.
        QCOMPARE(run(), int(QDialog::Rejected));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(t.count("lb"), 1);
        // With the document deleted, the second run goes through.
        delete document;
        dialogs.clear();
    }
    QCOMPARE(run(), int(QDialog::Accepted));
    QCOMPARE(dialogs.lastText(), restore ? QString("数据库恢复成功！") : QString("数据库压缩成功！"));
    QCOMPARE(t.count("lb"), restore ? 0 : 1);
    QCoreApplication::processEvents();
    QVERIFY(list && list->isVisible());
    // The restore removes the document and compaction keeps it, while the list stays in both.
    QCOMPARE(document.isNull(), restore);
}

void TestMaintenance::chartAndListsStay_data()
{
    documentWindowsLetGoFirst_data();
}

void TestMaintenance::chartAndListsStay()
{
    QFETCH(bool, restore);
    TestDatabase t;
    ScriptedDialogs dialogs;
    const QString file = QDir(t.dir()).filePath("b.bak");
    QVERIFY(DatabaseMaintenance(t.db()).backup(file));
    t.exec("INSERT INTO lb (lb) VALUES (?)", {"吊灯"});
    WiredMainWindow wired(t.db());
    MainWindow &main = wired.main;
    main.show();
    // N810 opens the navigation chart. The action is checkable and stays checked afterwards.
    main.action("N810")->trigger();
    QPointer<QWidget> chart = main.host()->find(NavigationChart::Name);
    QVERIFY(chart);
    // A real ListWindow over lb, showing the one 吊灯 row.
    QPointer<ListWindow> list = qobject_cast<ListWindow *>(
        main.host()->show("TFlb", [&] { return new ListWindow(categories(), wired.context); }));
    QVERIFY(list);
    QCOMPARE(list->grid()->rowCount(), 1);

    dialogs.answers << true;
    if (restore) {
        BackupFileDialog d(Kind::Restore, t.db(), main.host(), &main, t.dir());
        d.fileEdit()->setText(file);
        click(&d, "BitBtn1");
    } else {
        CompactDialog d(t.db(), &main);
        click(&d, "BitBtn1");
    }
    QCOMPARE(dialogs.lastText(), restore ? QString("数据库恢复成功！") : QString("数据库压缩成功！"));
    QCoreApplication::processEvents();
    QVERIFY(chart && chart->isVisible());
    QVERIFY(main.action("N810")->isChecked());
    QVERIFY(list && list->isVisible());
    // The list reads the restored data again.
    main.host()->bringToFront("TFlb");
    // Brought to the front, the list reads again: 0 rows after restoring the earlier backup, still
    // 1 after compaction.
    QTRY_COMPARE(list->grid()->rowCount(), restore ? 0 : 1);
}

void TestMaintenance::unsavedLinesAskOnce_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("staging");   // what the open purchase form holds
    QTest::addColumn<bool>("agree");
    QTest::newRow("restore, added line, cancel") << true << "added" << false;
    QTest::newRow("restore, added line, ok") << true << "added" << true;
    QTest::newRow("restore, removed line, cancel") << true << "removed" << false;
    QTest::newRow("compaction, removed line") << false << "removed" << true;
    QTest::newRow("compaction, added line") << false << "added" << true;
    QTest::newRow("restore, fresh form") << true << "none" << true;
    QTest::newRow("compaction, resumed and unchanged") << false << "resumed" << true;
}

void TestMaintenance::unsavedLinesAskOnce()
{
    QFETCH(bool, restore);
    QFETCH(QString, staging);
    QFETCH(bool, agree);
    OpenShop shop;
    auto &[t, dialogs, file, main] = shop;
    // A saved, unaudited purchase document with two yz lines, used when the form resumes it.
    t.exec("INSERT INTO cgglz (shbj, dh, rq, ghs, hjsl, hjje, yhe, yfe, sfe, qk) "
           "VALUES ('未审核', 'CGD20260301001', '2026-03-01', '光明灯具厂', 4, 100, 0, 100, 0, 100)");
    t.exec("INSERT INTO cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) VALUES "
           "('CGD20260301001', 'yz', 'A1', 'A灯', '个', 1, 40, 40), ('CGD20260301001', 'yz', 'B2', 'B灯', '个', 3, 20, 60)");
    AppContext context{t.db(), Session("系统管理员", {}), main.host(), &main};
    QPointer<DocumentEntryForm> form = qobject_cast<DocumentEntryForm *>(main.host()->show(
        DocumentKind::purchase().windowName, [&] { return new DocumentEntryForm(DocumentKind::purchase(), context); }));
    QVERIFY(form);
    if (staging == "added") {
        ProductRow product;
        product.txm = "XDD";
        product.ppgg = "吸顶灯";
        product.dw = "个";
        form->appendChosenProduct(product);
    } else if (staging != "none") {
        // Resuming loads the document's lines. Deleting one holds the removal as a staged line
        // that Staged counts.
        QVERIFY(form->resumeDocument("CGD20260301001"));
        if (staging == "removed") {
            form->session().deleteLine(form->session().lines().first().id);
            form->refreshLines();
        }
    }
    const QString staged = "SELECT count(*) FROM cgglc WHERE bj IN ('dz', 'ds')";
    const int stagedBefore = t.scalar(staged).toInt();
    // An added or removed line gives 1 staged line, and a fresh or resumed form gives none.
    QCOMPARE(stagedBefore, staging == "added" || staging == "removed" ? 1 : 0);
    auto *grid = form->findChild<QTableView *>("DBGrid1");
    const int rowsBefore = grid->model()->rowCount();
    const QString before = databaseSnapshot(t);

    // A compaction keeps every row: the form and its lines stay, unasked.
    const bool asked = restore && stagedBefore > 0;
    // The unsaved-work question is asked only when a restore meets staged lines. For example,
    // restoring with a removed line and cancelling uses answers {Yes, No} and shows the restore
    // question and then UnsavedWorkQuestion.
    dialogs.answers << true;
    if (asked)
        dialogs.answers << agree;
    const int result = shop.run(restore);
    QStringList expected{restore ? "真的要恢复数据库吗？" : "确定要压缩当前数据库吗？"};
    if (asked)
        expected << WindowHost::UnsavedWorkQuestion;
    if (!asked || agree)
        expected << (restore ? "数据库恢复成功！" : "数据库压缩成功！");
    QCOMPARE(dialogs.texts(), expected);
    // Every scripted answer was used, so no question was skipped or asked twice.
    QVERIFY(dialogs.answers.isEmpty());
    if (asked) {
        QCOMPARE(dialogs.shown[1].caption, QString("提示"));
        QCOMPARE(dialogs.shown[1].icon, Dialogs::Icon::Question);
    }

    if (asked && !agree) {
        // Nothing closed, nothing abandoned, nothing restored or compacted.
        QVERIFY(result != QDialog::Accepted);
        QVERIFY(form && form->isVisible());
        QCOMPARE(grid->model()->rowCount(), rowsBefore);
        QCOMPARE(t.scalar(staged).toInt(), stagedBefore);
        QCOMPARE(databaseSnapshot(t), before);
        return;
    }
    QCOMPARE(result, int(QDialog::Accepted));
    if (restore) {
        // The restore closed the form and dropped its staged lines.
        QTRY_VERIFY(form.isNull());
        QCOMPARE(t.scalar(staged).toInt(), 0);
        QCOMPARE(t.count("lb"), 0);
        return;
    }
    QCoreApplication::processEvents();
    QVERIFY(form && form->isVisible());
    QCOMPARE(grid->model()->rowCount(), rowsBefore);
    QCOMPARE(t.scalar(staged).toInt(), stagedBefore);
    QCOMPARE(t.count("lb"), 1);
    // The lines are still the form's own to give up.
    form->close();
    QTRY_VERIFY(form.isNull());
    QCOMPARE(t.scalar(staged).toInt(), 0);
    // Closing the form gives up its staged line and keeps the two saved yz lines.
    QCOMPARE(t.scalar("SELECT count(*) FROM cgglc WHERE bj = 'yz'").toInt(), 2);
}

void TestMaintenance::emptyingLetsGoOfOpenDocuments_data()
{
    QTest::addColumn<bool>("withLine");
    QTest::addColumn<bool>("agree");
    QTest::newRow("unsaved line, cancel") << true << false;
    QTest::newRow("unsaved line, ok") << true << true;
    QTest::newRow("fresh form") << false << true;
}

// An open document would go on showing lines and names that are gone.
void TestMaintenance::emptyingLetsGoOfOpenDocuments()
{
    QFETCH(bool, withLine);
    QFETCH(bool, agree);
    TestDatabase t;
    ScriptedDialogs dialogs;
    fillEveryTable(t);
    MainWindow main("店");
    main.show();
    AppContext context{t.db(), Session("系统管理员", {}), main.host(), &main};
    QPointer<DocumentEntryForm> form = openPurchaseForm(context, withLine);
    QVERIFY(form);
    // A plain list widget that must stay open after the emptying.
    QPointer<QWidget> list = main.host()->show("TFcggl1", [] { return new QWidget; });
    // An audited purchase document, shown in a viewer that navigates a list of one number.
    t.exec("INSERT INTO cgglz (shbj, dh, rq, ghs, hjsl, hjje, yhe, yfe, sfe, qk) "
           "VALUES ('已审核', 'CGD20260301001', '2026-03-01', '光明灯具厂', 1, 40, 0, 40, 40, 0)");
    QPointer<DocumentViewer> viewer = DocumentViewer::open(
        context, DocumentKind::purchase(), std::make_unique<NumberListNavigator>(QStringList{"CGD20260301001"}), 0,
        &main);
    QVERIFY(viewer);
    // CB2 selects the purchase group, whose tables the open form and viewer read.
    EmptyDataDialog d(t.db(), main.host());
    child<QCheckBox>(&d, "CB2")->setChecked(true);
    // Only a form with a staged line asks. A fresh form is closed without a question.
    if (withLine)
        dialogs.answers << agree;
    click(&d, "BitBtn1");
    QVERIFY(dialogs.answers.isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(list && list->isVisible());
    if (!agree) {
        QCOMPARE(dialogs.texts(), QStringList{WindowHost::UnsavedWorkQuestion});
        QVERIFY(d.result() != QDialog::Accepted);
        QVERIFY(form && form->isVisible());
        QVERIFY(viewer && viewer->isVisible());
        // On cancel, the form's staged line and the purchase headers are all still there.
        QCOMPARE(t.scalar(Staged).toInt(), 1);
        QVERIFY(t.count("cgglz") > 0);
        return;
    }
    QStringList expected;
    if (withLine)
        expected << WindowHost::UnsavedWorkQuestion;
    QCOMPARE(dialogs.texts(), expected << "数据清除完毕！");
    QTRY_VERIFY(form.isNull());
    QTRY_VERIFY(viewer.isNull());
    // After agreeing, the form and viewer are gone and both purchase tables are empty.
    QCOMPARE(t.count("cgglc"), 0);
    QCOMPARE(t.count("cgglz"), 0);
}

void TestMaintenance::emptyingClearsExactlyItsGroup_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("emptied");
    QTest::newRow("none") << "" << QStringList();
    QTest::newRow("basic") << "CB1" << QStringList{"ghs", "kh", "yg", "sp", "lb", "dw", "yhsz", "quanxian"};
    QTest::newRow("purchases") << "CB2" << QStringList{"cgglz", "cgglc", "cgfx", "cghz"};
    QTest::newRow("sales") << "CB3" << QStringList{"xsglz", "xsglc", "xsfx", "xshz", "xstj3"};
    QTest::newRow("stock") << "CB4" << QStringList{"kctj", "zu", "chai", "rkglz", "rkglc", "rkfx", "rkhz", "rklx"};
    QTest::newRow("finance") << "CB5" << QStringList{"fkfx", "skfx", "szxm", "szfx"};
}

void TestMaintenance::emptyingClearsExactlyItsGroup()
{
    QFETCH(QString, box);
    QFETCH(QStringList, emptied);
    TestDatabase t;
    ScriptedDialogs dialogs;
    fillEveryTable(t);
    const QMap<QString, int> before = counts(t);
    MainWindow main("店");
    AppContext context{t.db(), Session("系统管理员", {}), main.host(), &main};
    // The stock list's category tree starts with the one category that fillEveryTable inserted.
    auto *stock = qobject_cast<ListWindow *>(main.host()->show("TFkcfx1", [&] { return StockList::create(context); }));
    QVERIFY(stock);
    const int categoriesBefore = ProductList::categoryTree(*stock)->categories().size();
    QCOMPARE(categoriesBefore, 1);
    // dataChanged must fire once with the names of the emptied tables, or not at all when nothing
    // was chosen.
    QSignalSpy changed(main.host(), &WindowHost::dataChanged);
    EmptyDataDialog d(t.db(), main.host());
    QCOMPARE(d.objectName(), QString("Fqingkong1"));
    QCOMPARE(d.windowTitle(), QString("数据清空（请先关闭其他窗口）"));
    for (const char *name : {"CB1", "CB2", "CB3", "CB4", "CB5"})
        QVERIFY(!child<QCheckBox>(&d, name)->isChecked());
    QCOMPARE(child<QCheckBox>(&d, "CB4")->text(), QString("清除所有库存数据（异动、库存、统计等）"));
    if (!box.isEmpty())
        child<QCheckBox>(&d, qPrintable(box))->setChecked(true);
    click(&d, "BitBtn1");
    QCOMPARE(dialogs.texts(), QStringList{"数据清除完毕！"});
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const QMap<QString, int> after = counts(t);
    for (const QString &table : ShopSchema::tables()) {
        int expected = emptied.contains(table) ? 0 : before[table];
        // Emptying the basic group leaves the administrator's row in yhsz and its 12 rights in
        // quanxian.
        if (table == "yhsz" && emptied.contains(table))
            expected = 1;
        if (table == "quanxian" && emptied.contains(table))
            expected = 12;
        QVERIFY2(after[table] == expected, qPrintable(table));
    }
    // The stock list's category tree shows the categories left.
    QCOMPARE(ProductList::categoryTree(*stock)->categories().size(), emptied.contains("lb") ? 0 : categoriesBefore);
    // The administrator and all its rights stay.
    QCOMPARE(t.scalar("SELECT yhmc FROM yhsz WHERE yhmc = ?", {"系统管理员"}).toString(), QString("系统管理员"));
    QCOMPARE(t.scalar("SELECT count(*) FROM quanxian WHERE yh = ?", {"系统管理员"}).toInt(), 12);
    // The stock group keeps the products with their cost and prices.
    if (box == "CB4") {
        // The stock group zeroes quantity and amount but keeps price and cost: 5, 12.5, 2.5 and 3
        // become 0.0, 0.0, 2.5 and 3.0. That is also why sp is counted among the changed tables.
        QCOMPARE(t.scalar("SELECT kcsl || '|' || kcje || '|' || kcjg || '|' || jj FROM sp").toString(),
                 QString("0.0|0.0|2.5|3.0"));
        emptied << "sp";
    }
    if (emptied.isEmpty()) {
        QCOMPARE(changed.size(), 0);
    } else {
        QCOMPARE(changed.size(), 1);
        QStringList told = changed.first().first().toStringList();
        told.sort();
        emptied.sort();
        QCOMPARE(told, emptied);
    }
}

void TestMaintenance::failedEmptyingDeletesNothing()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    fillEveryTable(t);
    const QMap<QString, int> before = counts(t);
    const QString stock = t.scalar("SELECT kcsl FROM sp").toString();
    // The last statement of the last group fails.
    t.exec("CREATE TRIGGER refuse BEFORE DELETE ON szfx BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    // The trigger aborts any delete on szfx, the last table of the last group, so every earlier
    // deletion has run before the failure.
    EmptyDataDialog d(t.db(), nullptr);
    for (const char *name : {"CB1", "CB2", "CB3", "CB4", "CB5"})
        child<QCheckBox>(&d, name)->setChecked(true);
    click(&d, "BitBtn1");
    // One error captioned 错误, not naming the table. Every count and the stock figure are
    // unchanged, so the earlier groups' deletions were undone with it.
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().caption, QString("错误"));
    QVERIFY(!dialogs.lastText().contains("szfx"));
    QCOMPARE(counts(t), before);
    QCOMPARE(t.scalar("SELECT kcsl FROM sp").toString(), stock);
    // The failure closes the dialog as rejected.
    QVERIFY(!d.isVisible() && d.result() == int(QDialog::Rejected));
}

void TestMaintenance::shopRecord_data()
{
    QTest::addColumn<QString>("mczc");
    QTest::addColumn<QString>("mcdy");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("saved") << "光明灯饰" << "光明灯饰销售单" << "";
    QTest::newRow("no name") << "  " << "抬头" << "店铺名称不可为空！";
    QTest::newRow("no header") << "光明灯饰" << "" << "打印抬头不可为空！";
}

void TestMaintenance::shopRecord()
{
    QFETCH(QString, mczc);
    QFETCH(QString, mcdy);
    QFETCH(QString, refusal);
    TestDatabase t;
    ScriptedDialogs dialogs;
    // bz3 holds a footnote line that the dialog shows in field 8.
    t.exec("UPDATE danwei SET mczc = ?, mcdy = ?, bz3 = ?", {mczc, mcdy, "谢谢惠顾"});
    // The stored contact and footnotes, with a missing bz4 read as empty, to compare after a
    // refused save.
    const QString stored = t.scalar("SELECT lxr || '|' || bz3 || '|' || ifnull(bz4, '') FROM danwei").toString();
    WiredMainWindow wired(t.db());
    MainWindow &main = wired.main;
    main.show();
    main.action("N101")->trigger();
    auto *d = main.findChild<ShopRecordDialog *>("Fdanwei1");
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("填写店铺信息"));
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Focus starts in field 0, the shop name.
    QTRY_COMPARE(QApplication::focusWidget(), d->edit(0));
    QCOMPARE(d->edit(0)->text(), mczc);
    QCOMPARE(d->edit(8)->text(), QString("谢谢惠顾"));
    // Name and header are read-only, so the texts set below through accessibility must not be
    // saved.
    QVERIFY(d->edit(0)->isReadOnly() && d->edit(1)->isReadOnly());
    QCOMPARE(d->edit(2)->accessibleName(), QString("负责人"));
    // Name and print header only show what is stored: text an assistive
    // tool writes into them is not saved.
    QVERIFY(setTextAccessibly(d->edit(0), "别家灯饰"));
    QVERIFY(setTextAccessibly(d->edit(1), "别家灯饰销售单"));
    // The contact's surrounding blanks are stored as typed, not trimmed.
    d->edit(2)->setText(" 李四 ");
    d->edit(9)->setText("欢迎再来");
    // Enter in the last footnote line saves.
    d->edit(9)->setFocus();
    // Return in field 9 saves, the same as the dialog's save button.
    QTest::keyClick(d->edit(9), Qt::Key_Return);
    if (!refusal.isEmpty()) {
        QCOMPARE(dialogs.texts(), QStringList{refusal});
        // Focus moves to the field at fault: 0 when the name is blank after trimming, otherwise 1
        // for the empty header.
        QCOMPARE(QApplication::focusWidget(), d->edit(mczc.trimmed().isEmpty() ? 0 : 1));
        QCOMPARE(t.scalar("SELECT lxr || '|' || bz3 || '|' || ifnull(bz4, '') FROM danwei").toString(), stored);
        // After a refusal, Esc closes the dialog without saving.
        QTest::keyClick(d->edit(9), Qt::Key_Escape);
    } else {
        QVERIFY(dialogs.shown.isEmpty());
        // Contact and both footnotes are saved, and name and header keep their stored values.
        QCOMPARE(t.scalar("SELECT lxr || '|' || bz3 || '|' || bz4 FROM danwei").toString(),
                 QString(" 李四 |谢谢惠顾|欢迎再来"));
        QCOMPARE(t.scalar("SELECT mczc || '|' || mcdy FROM danwei").toString(), mczc + "|" + mcdy);
    }
    // However it closes, the caption names the shop as stored.
    QTRY_VERIFY(!main.findChild<ShopRecordDialog *>("Fdanwei1"));
    // The caption is rebuilt from the stored name, whether the dialog saved or was cancelled.
    QCOMPARE(main.windowTitle(), MainWindow::captionFor(mczc));
}

void TestMaintenance::menusAndExit()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    // Made on the heap and deleted explicitly after the close.
    auto *wired = new WiredMainWindow(t.db());
    MainWindow *main = &wired->main;
    main->show();
    const QMap<QString, QString> items = {
        {"N104", "Fqingkong1"}, {"N105", "Fbeifen1"}, {"N106", "Fhuifu1"}, {"N107", "Fyasuo1"}};
    // Each maintenance item opens a modal dialog under the main window, which Esc closes and
    // deletes.
    for (auto it = items.begin(); it != items.end(); ++it) {
        main->action(it.key())->trigger();
        auto *dialog = main->findChild<QDialog *>(it.value());
        QVERIFY2(dialog && dialog->isVisible() && dialog->isModal(), qPrintable(it.value()));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!main->findChild<QDialog *>(it.value()));
    }
    // Leaving with a backup: 是 opens the backup dialog.
    const QString file = QDir(t.dir()).filePath("exit.bak");
    // Accepting the backup question opens the backup dialog in its own modal loop, so whenShown
    // fills in the file name and presses 备份 from a timer.
    whenShown("Fbeifen1", [file](QWidget *backup) {
        backup->findChild<QLineEdit *>("Edit1")->setText(file);
        backup->findChild<QPushButton *>("BitBtn1")->click();
    });
    // The two answers confirm the exit and accept the backup.
    dialogs.answers << true << true;
    QVERIFY(main->close());
    // The backup's success message follows both questions, and the file it wrote is a shop
    // database.
    QCOMPARE(dialogs.texts(), (QStringList{"确定要退出本系统吗？", "退出时需要备份数据吗？", "数据库备份成功！"}));
    QVERIFY(DatabaseMaintenance::isShopDatabase(file));
    delete wired;
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
