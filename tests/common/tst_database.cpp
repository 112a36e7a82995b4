/*
 * Checks the shop database layer against a fresh test database. It covers the tables and columns
 * the schema makes, the rows it ships, the case rules for comparisons, and transactions that roll
 * back on an error or a refusal. It also covers index upgrades on reopening, Chinese texts for
 * driver errors, the file-making tool, refusal of bad files, session rights, the exact money
 * functions and cleared vector registers at each statement. Most tests query a TestDatabase
 * through its exec, scalar and count helpers. The upgrade, tool and bad-file tests make files in a
 * temporary directory and open them under a named connection, closing it before reopening.
 */
#include "common/database/database.h"
#include "common/money.h"
#include "common/session.h"
#include "common/database/shop_schema.h"
#include "common/database/vector_state.h"
#include "read_back.h"
#include "test_database.h"

#include <QProcess>
#include <QSqlRecord>
#include <QtTest>
#include <sqlite3.h>

class TestDatabaseSchema : public QObject {
    Q_OBJECT
private slots:
    void tablesAndColumns();
    void shippedRows();
    void namesCompareWithoutCase();
    void transactionRollsBack();
    void refusalRollsBackWithoutFailure();
    void olderShopGetsTodaysIndexes();
    void driverTextBecomesChinese_data();
    void driverTextBecomesChinese();
    void makedbNeverOverwrites();
    void openRefusesBadFiles();
    void sessionBindsName();
    void moneySumIsExact_data();
    void moneySumIsExact();
    void moneyProductTotalIsExact_data();
    void moneyProductTotalIsExact();
    void moneyAddIsExact_data();
    void moneyAddIsExact();
    void statementsStartWithSettledRegisters();
};

void TestDatabaseSchema::tablesAndColumns()
{
    TestDatabase t;
    // Each table maps to its columns in declared order. An empty value marks a work table whose
    // columns are not checked.
    const QMap<QString, QString> expected = {
        {"sp", "id lb txm ppgg dw jj xjpf xjls kcsl kcjg kcje slt jet ms bz"},
        {"lb", "id lb"},
        {"dw", "id dw"},
        {"ghs", "id mc lxr lxdh lxcz lxdz yb yhmc yhzh bz"},
        {"kh", "id mc lxr lxdh lxcz lxdz yb yhmc yhzh bz"},
        {"yg", "id xm xb zw bm dh dz jbgz sfz bz"},
        {"szxm", "id lb xm"},
        {"rklx", "id lx"},
        {"cgglz", "id shbj zhidan kdrq dh rq ghs hjsl hjje yhe yfe sfe qk jsr bz"},
        {"cgglc", "id dh bj txm ppgg dw sl jg je"},
        {"xsglz", "id shbj zhidan kdrq dh rq kh hjsl hjje yhe yse sse qk jsr bz"},
        {"xsglc", "id dh bj txm ppgg dw sl jg je cbjg cbje maoli"},
        {"rkglz", "id shbj dh kdrq zhidan rq lx jsr bz hjsl hjje"},
        {"rkglc", "id dh bj txm ppgg dw sl jg je"},
        {"cgfx", "id txm ppgg dw sl jg je ghs jsr dh rq"},
        {"xsfx", "id txm ppgg dw sl jg je cbjg cbje maoli kh jsr dh rq"},
        {"rkfx", "id txm ppgg dw jg sl je rq dh lx jsr"},
        {"fkfx", "id shbj rq dh ghs je jsr bz"},
        {"skfx", "id shbj rq dh kh je jsr bz"},
        {"szfx", "id rq lb xm se ze jsr bz"},
        {"zu", "spid1 spid2 xs sl"},
        {"chai", "spid1 spid2 xs sl"},
        {"yhsz", "yhmc yhmm"},
        {"quanxian", "yh qx"},
        {"danwei", "mczc mcdy lxr dh cz dz bz1 bz2 bz3 bz4"},
        {"cghz", ""}, {"xshz", ""}, {"rkhz", ""}, {"kctj", ""}, {"xstj3", ""},
    };
    // The program's own list of tables is the one the schema makes and the one checked here.
    QStringList program = ShopSchema::tables();
    // The map holds 25 data tables and 5 work tables, 30 in all.
    QCOMPARE(program.size(), 30);
    // QMap keys come out sorted, so sorting the program's list makes the comparison independent of
    // the order the schema declares.
    program.sort();
    QCOMPARE(program, QStringList(expected.keys()));
    QStringList tables = t.db().tables();
    // SQLite makes sqlite_sequence itself for AUTOINCREMENT tables, so it is not one of the
    // schema's own.
    tables.removeAll("sqlite_sequence");
    tables.sort();
    QCOMPARE(tables, program);
    QVERIFY(ShopSchema::missingTables(t.db()).isEmpty());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QVERIFY2(tables.contains(it.key()), qPrintable(it.key()));
        if (it.value().isEmpty())
            continue;
        const QSqlRecord record = t.db().record(it.key());
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        // The names are joined by single spaces, so both the set of columns and their order must
        // match.
        QCOMPARE(columns.join(' '), it.value());
    }
    // The work tables accept what the empty-database tool does.
    for (const char *work : {"cghz", "xshz", "rkhz", "kctj", "xstj3"}) {
        // Each work table must take a plain delete and select without throwing.
        t.exec(QString("delete from ") + work);
        t.exec(QString("select * from ") + work);
    }
}

void TestDatabaseSchema::shippedRows()
{
    TestDatabase t;
    // A new shop ships exactly one danwei row with both names filled, one user, and that user's 12
    // distinct rights; the data tables are empty.
    QCOMPARE(t.count("danwei"), 1);
    QVERIFY(!t.scalar("select mczc from danwei").toString().isEmpty());
    QVERIFY(!t.scalar("select mcdy from danwei").toString().isEmpty());
    QCOMPARE(t.count("yhsz"), 1);
    QCOMPARE(t.scalar("select yhmm from yhsz where yhmc = ?", {"系统管理员"}).toString(), QString("827"));
    QCOMPARE(t.scalar("select count(distinct qx) from quanxian where yh = ?", {"系统管理员"}).toInt(), 12);
    QCOMPARE(t.count("quanxian"), 12);
    for (const char *table : {"sp", "lb", "dw", "ghs", "kh", "yg", "cgglz", "cgfx", "fkfx", "szfx"})
        QCOMPARE(t.count(table), 0);
    // The file uses the delete journal, so no extra journal file stays next to it between writes.
    QCOMPARE(t.scalar("PRAGMA journal_mode").toString(), QString("delete"));
}

void TestDatabaseSchema::namesCompareWithoutCase()
{
    TestDatabase t;
    t.exec("insert into sp (txm, ppgg, dw) values (?, ?, ?)", {"LED", "Led灯", "个"});
    // Bar code and name compare without case: "LED" finds the stored "LED" through "led", and
    // "Led灯" is found through "LED灯".
    QCOMPARE(t.scalar("select count(*) from sp where txm = ? and ppgg = ?", {"led", "LED灯"}).toInt(), 1);
    // Passwords compare exactly.
    QCOMPARE(t.scalar("select count(*) from yhsz where yhmm = ?", {"827 "}).toInt(), 0);
    t.exec("update yhsz set yhmm = ?", {"Abc"});
    // The stored "Abc" is not found through "abc", so password comparison keeps case.
    QCOMPARE(t.scalar("select count(*) from yhsz where yhmm = ?", {"abc"}).toInt(), 0);
}

void TestDatabaseSchema::transactionRollsBack()
{
    TestDatabase t;
    Failure failure;
    // The second statement throws inside the callback. The transaction catches it, rolls back the
    // first insert, returns false and fills failure.
    const bool ok = Database::transaction(t.db(), [&] {
        Database::exec(t.db(), "insert into lb (lb) values (?)", {"吊灯"});
        Database::exec(t.db(), "insert into no_such_table values (1)");
    }, &failure);
    QVERIFY(!ok);
    QVERIFY(failure.detail.contains("no_such_table"));
    // The message carries the fixed Chinese text, while the detail keeps the driver's own text
    // naming the table.
    QVERIFY(failure.message.startsWith(QString("数据库操作失败")));
    QCOMPARE(t.count("lb"), 0);
    // A second transaction on the same connection succeeds, which shows the failed one was fully
    // ended.
    QVERIFY(Database::transaction(t.db(), [&] {
        Database::exec(t.db(), "insert into lb (lb) values (?)", {"吊灯"});
    }));
    QCOMPARE(t.count("lb"), 1);
}

void TestDatabaseSchema::refusalRollsBackWithoutFailure()
{
    TestDatabase t;
    Failure failure;
    // A callback that returns false is a refusal. Its work is rolled back but failure stays empty,
    // which tells it apart from an error.
    QVERIFY(!Database::commitIf(t.db(), [&] {
        Database::exec(t.db(), "insert into lb (lb) values (?)", {"吊灯"});
        return false;
    }, &failure));
    QVERIFY(failure.isEmpty());
    QCOMPARE(t.count("lb"), 0);
}

void TestDatabaseSchema::olderShopGetsTodaysIndexes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("JXCData1.db");
    QString error;
    QVERIFY2(Database::createFromSchema(path, &error), qPrintable(error));
    auto indexSql = [&](const QString &name) {
        return Database::scalar(QSqlDatabase::database("upgrade"),
                                "select sql from sqlite_master where type = 'index' and name = ?", {name})
            .toString();
    };
    // Open succeeds on the new file and leaves the connection registered as "upgrade" for the
    // helpers above.
    QVERIFY(Database::open(path, "upgrade", &error));
    const QString today = indexSql("xsfx_product");
    QVERIFY(today.contains("maoli"));
    // The ledger index as an earlier version made it, and one index lost.
    Database::exec(QSqlDatabase::database("upgrade"), "drop index xsfx_product");
    Database::exec(QSqlDatabase::database("upgrade"), "create index xsfx_product on xsfx (txm, ppgg, dw)");
    Database::exec(QSqlDatabase::database("upgrade"), "drop index cgfx_rq");
    Database::close("upgrade");

    // Reopening runs the index upgrade. The ledger index gets back today's exact statement and the
    // lost one is made again.
    QVERIFY(Database::open(path, "upgrade", &error));
    QCOMPARE(indexSql("xsfx_product"), today);
    QVERIFY(!indexSql("cgfx_rq").isEmpty());
    // Nothing to do the next time: the same statements stay.
    QVERIFY(ShopSchema::upgradeIndexes(QSqlDatabase::database("upgrade")));
    QCOMPARE(indexSql("xsfx_product"), today);
    Database::close("upgrade");
}

void TestDatabaseSchema::driverTextBecomesChinese_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("starts");
    QTest::newRow("read-only") << "attempt to write a readonly database Unable to fetch row" << "数据库文件是只读的";
    QTest::newRow("locked") << "database is locked Unable to fetch row" << "数据库正被其他程序使用";
    QTest::newRow("full") << "database or disk is full" << "磁盘已满";
    QTest::newRow("damaged") << "file is not a database" << "数据库文件已损坏";
    QTest::newRow("other") << "no such table: xyz\nselect * from xyz" << "数据库操作失败";
}

void TestDatabaseSchema::driverTextBecomesChinese()
{
    QFETCH(QString, driver);
    QFETCH(QString, starts);
    // The driver text is matched to a Chinese message. Unmatched text falls back to the general
    // failure message.
    const Failure f = Failure::fromDriver(driver);
    QVERIFY2(f.message.startsWith(starts), qPrintable(f.message));
    // The detail is the driver's text unchanged, kept for diagnosis.
    QCOMPARE(f.detail, driver);
    // Nothing of the driver's English reaches the shop's staff.
    for (QChar c : f.message)
        QVERIFY2(!(c >= 'a' && c <= 'z'), qPrintable(f.message));
}

void TestDatabaseSchema::makedbNeverOverwrites()
{
    // The tool is found through JXC_BIN_DIR, which the test environment must set.
    const QString makedb = qEnvironmentVariable("JXC_BIN_DIR") + "/jxc_makedb";
    QVERIFY(QFileInfo::exists(makedb));
    QTemporaryDir dir;
    const QString path = dir.filePath("JXCData1.db");
    // The tool exits with 0 both when it creates the file and, below, when the file already
    // exists.
    QCOMPARE(QProcess::execute(makedb, {path}), 0);
    {
        TestDatabase probe; // proves the schema works; the made file is checked below
    }
    QString error;
    QVERIFY(Database::open(path, "made", &error));
    Database::exec(QSqlDatabase::database("made"), "insert into lb (lb) values (?)", {"壁灯"});
    Database::close("made");
    QCOMPARE(QProcess::execute(makedb, {path}), 0);
    QVERIFY(Database::open(path, "made", &error));
    // The row inserted between the two runs is still there, so the second run left the file as it
    // was.
    QCOMPARE(Database::scalar(QSqlDatabase::database("made"), "select count(*) from lb").toInt(), 1);
    Database::close("made");
    // Creating from the schema refuses a path that already holds a file.
    QVERIFY(!Database::createFromSchema(path, &error));
}

void TestDatabaseSchema::openRefusesBadFiles()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!Database::open(dir.filePath("absent.db"), "bad", &error));
    // Opening an absent path must not leave an empty file behind.
    QVERIFY(!QFileInfo::exists(dir.filePath("absent.db")));
    QFile garbage(dir.filePath("garbage.db"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' lack SQLite's header, so the file is not a database.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    QVERIFY(!Database::open(garbage.fileName(), "bad", &error));
    TestDatabase t;
    // To SQLite a Kelvin sign is no "k": the customers' table is gone.
    t.exec("alter table kh rename to \"\u212Ah\"");
    QVERIFY(!Database::open(t.path(), "bad", &error));
    // The error names the missing table. With both kh and quanxian missing it would name each
    // missing one, and here they are checked one at a time.
    QVERIFY2(error.contains("kh"), qPrintable(error));
    t.exec("alter table \"\u212Ah\" rename to kh");
    t.exec("drop table quanxian");
    QVERIFY(!Database::open(t.path(), "bad", &error));
    QVERIFY2(error.contains("quanxian"), qPrintable(error));
    t.exec("drop table danwei");
    QVERIFY(!Database::open(t.path(), "bad", &error));
    // After every failed open, no connection named "bad" is left registered.
    QVERIFY(!QSqlDatabase::contains("bad"));
}

void TestDatabaseSchema::sessionBindsName()
{
    TestDatabase t;
    // The apostrophe would break a statement built by splicing text, so loading this user shows
    // the name is bound as a parameter.
    t.exec("insert into yhsz values (?, ?)", {"O'Brien", "x"});
    t.exec("insert into quanxian values (?, ?)", {"O'Brien", "库存归零"});
    const Session s = Session::load(t.db(), "O'Brien");
    QCOMPARE(s.keys().size(), 1);
    // The stored right 库存归零 yields the zeroing right 归零. Price display keeps its default 不显价格
    // without a right of its own.
    QCOMPARE(s.zeroingRight(), QString("归零"));
    QCOMPARE(s.showPricesRight(), QString("不显价格"));
    const Session none = Session::load(t.db(), "nobody");
    // An unknown user loads without error and gets the defaults for both rights.
    QCOMPARE(none.zeroingRight(), QString("不归零"));
    QCOMPARE(none.showPricesRight(), QString("不显价格"));
}


namespace {

// The figure a statement gives, as a list shows it; "NULL", or "refused"
// when the statement fails.
QString figureText(const TestDatabase &t, const QString &sql)
{
    QVariant v;
    try {
        v = Database::scalar(t.db(), sql);
    } catch (const DbError &) {
        return QString("refused");
    }
    // readBack turns the stored value into Money as the program reads it, then shows it in short
    // form, e.g. 999999900 with no decimals.
    return v.isNull() ? QString("NULL") : readBack(v).toShortString();
}

} // namespace

void TestDatabaseSchema::moneySumIsExact_data()
{
    QTest::addColumn<QString>("values");   // the rows' values, as SQL
    QTest::addColumn<int>("times");        // each row this many times
    QTest::addColumn<QString>("sum");      // money_sum, "NULL" for NULL
    QTest::addColumn<QString>("total");    // money_total
    // Added as doubles, 10,000 x 99999.99 reads 999999900.0001.
    QTest::newRow("ten years of one amount") << "99999.99" << 10000 << "999999900" << "999999900";
    // Each insert adds 10.5 and -10.5, three times over, so six rows sum to exactly 0.
    QTest::newRow("returns cancel sales") << "10.5), (-10.5" << 3 << "0" << "0";
    // 1 + 2.5 + 3.25 = 6.75. The NULL row is skipped, and the text '3.25' is read as a number.
    QTest::newRow("integer, real, number as text") << "1), (2.5), ('3.25'), (NULL" << 1 << "6.75" << "6.75";
    // Both rows are inserted twice: 2 × (0.0001 + 1.2345) = 2.4692, all four decimals kept.
    QTest::newRow("four decimals kept") << "0.0001), (1.2345" << 2 << "2.4692" << "2.4692";
    QTest::newRow("text that is no number adds nothing") << "'abc'), (2" << 1 << "2" << "2";
    // As with SQLite's sum and total, all NULLs give NULL from money_sum but 0 from money_total.
    QTest::newRow("nothing but NULL") << "NULL" << 2 << "NULL" << "0";
    // A sum is a stored figure too: within +-99999999999.99, or none.
    QTest::newRow("at the edge") << "49999999999.99), (50000000000" << 1 << "99999999999.99" << "99999999999.99";
    QTest::newRow("past the edge") << "50000000000), (50000000000" << 1 << "refused" << "refused";
    QTest::newRow("past the negative edge") << "-50000000000), (-50000000000" << 1 << "refused" << "refused";
    // 60000000000 + 60000000000 passes the edge, yet the final 60000000000 stands, so only the
    // result is checked against the range.
    QTest::newRow("past the edge on the way only") << "60000000000), (60000000000), (-60000000000" << 1
                                                  << "60000000000" << "60000000000";
    QTest::newRow("integer past the edge") << "100000000000" << 1 << "refused" << "refused";
    // Each value is checked against the edge too: two in Money's range but past the edge are
    // refused, though they cancel.
    QTest::newRow("one value Money holds") << "922337203685477), (-922337203685477" << 1 << "refused" << "refused";
}

void TestDatabaseSchema::moneySumIsExact()
{
    QFETCH(QString, values);
    QFETCH(int, times);
    QFETCH(QString, sum);
    QFETCH(QString, total);
    TestDatabase t;
    t.exec("CREATE TEMP TABLE v (x)");
    for (int i = 0; i < times; ++i)
        t.exec("INSERT INTO v (x) VALUES (" + values + ")");
    const auto text = [&](const QString &aggregate) { return figureText(t, "SELECT " + aggregate + "(x) FROM v"); };
    QCOMPARE(text("money_sum"), sum);
    QCOMPARE(text("money_total"), total);
    // Over no rows at all, as sum() and total().
    QCOMPARE(t.scalar("SELECT money_sum(x) FROM v WHERE 0").isNull(), true);
    QCOMPARE(t.scalar("SELECT money_total(x) FROM v WHERE 0").toDouble(), 0.0);
}

void TestDatabaseSchema::moneyProductTotalIsExact_data()
{
    QTest::addColumn<QString>("values");   // the rows' two factors, as SQL
    QTest::addColumn<int>("times");        // each row this many times
    QTest::addColumn<QString>("total");
    // Each product rounded to four decimals would make 49.76.
    QTest::newRow("1.25 % of 200 x 19.90") << "19.9, 0.0125" << 200 << "49.75";
    // 0.0001 × 0.5 = 0.00005, which rounds away from zero to 0.0001, and below zero to -0.0001.
    QTest::newRow("half a ten-thousandth, away from zero") << "0.0001, 0.5" << 1 << "0.0001";
    QTest::newRow("below zero too") << "-0.0001, 0.5" << 1 << "-0.0001";
    // Each factor is read at four decimals first. 0.00004 becomes 0, so its product is 0, and
    // 1.23456 becomes 1.2346.
    QTest::newRow("factors read as the program reads them") << "0.00004, 10000), (1.23456, 1" << 1 << "1.2346";
    QTest::newRow("NULL adds nothing") << "2, NULL), (NULL, 2), (3, 4" << 1 << "12";
    // '2.5' × '4' = 10. 'abc' and '12abc' are not numbers, so their rows add nothing.
    QTest::newRow("number as text, text that is no number")
        << "'2.5', '4'), ('abc', 3), ('12abc', 1" << 1 << "10";
    // Unlike money_sum, an all-NULL input gives 0, not NULL.
    QTest::newRow("nothing but NULL") << "NULL, NULL" << 2 << "0";
    // A product, or the sum, past +-99999999999.99 is none.
    QTest::newRow("at the edge") << "99999999999.99, 1" << 1 << "99999999999.99";
    QTest::newRow("past the edge") << "1000000, 1000000" << 1 << "refused";
    QTest::newRow("past the edge on the way only") << "1000000, 100000), (-1000000, 50000" << 1 << "50000000000";
    // A factor past the edge is refused even though its product with 0 would be 0.
    QTest::newRow("a factor past the edge") << "100000000000, 0" << 1 << "refused";
    QTest::newRow("a sum Money cannot hold") << "99999999999.99, 99999999999.99), (-99999999999.99, 99999999999.99"
                                             << 1 << "refused";
}

void TestDatabaseSchema::moneyProductTotalIsExact()
{
    QFETCH(QString, values);
    QFETCH(int, times);
    QFETCH(QString, total);
    TestDatabase t;
    t.exec("CREATE TEMP TABLE v (a, b)");
    for (int i = 0; i < times; ++i)
        t.exec("INSERT INTO v (a, b) VALUES (" + values + ")");
    QCOMPARE(figureText(t, "SELECT money_product_total(a, b) FROM v"), total);
    // Over no rows the product total is 0.
    QCOMPARE(t.scalar("SELECT money_product_total(a, b) FROM v WHERE 0").toDouble(), 0.0);
}

void TestDatabaseSchema::moneyAddIsExact_data()
{
    QTest::addColumn<QString>("figures");   // the arguments, as SQL
    QTest::addColumn<QString>("sum");
    // In doubles 0.3 - 0.2 is 0.09999999999999998.
    QTest::newRow("not a double's sum") << "0.3, -0.2, 0" << "0.1";
    QTest::newRow("one figure") << "'1.25'" << "1.25";
    // One NULL argument makes the whole result NULL.
    QTest::newRow("NULL") << "1, NULL" << "NULL";
    QTest::newRow("at the edge") << "49999999999.99, 50000000000" << "99999999999.99";
    QTest::newRow("past the edge") << "60000000000, 60000000000" << "refused";
    QTest::newRow("past the edge on the way only") << "60000000000, 60000000000, -60000000000" << "60000000000";
    // A single argument past the edge is refused, even though 100000000000 - 1 would itself lie
    // within it.
    QTest::newRow("a figure past the edge") << "100000000000, -1" << "refused";
}

// The sum given is the double nearest the exact one, as the list reads it.
void TestDatabaseSchema::moneyAddIsExact()
{
    QFETCH(QString, figures);
    QFETCH(QString, sum);
    TestDatabase t;
    const QString sql = "SELECT money_add(" + figures + ")";
    QCOMPARE(figureText(t, sql), sum);
    Money exact;
    // Only rows whose expected text parses as money are checked as doubles; "NULL" and "refused"
    // are skipped.
    if (Money::tryParse(sum, &exact))
        QCOMPARE(t.scalar(sql).toDouble(), exact.toDouble());
}

namespace {

void upperHalvesInUse(sqlite3_context *context, int, sqlite3_value **)
{
    bool known = false;
    // known is ignored here, because the test checks it before the function is registered.
    sqlite3_result_int(context, VectorState::upperHalvesInUse(&known) ? 1 : 0);
}

} // namespace

// Drawing leaves the AVX registers' upper halves in use, and SQLite then runs
// at two thirds of its speed: each statement of a shop connection starts
// with them clear.
void TestDatabaseSchema::statementsStartWithSettledRegisters()
{
    bool known = false;
    VectorState::upperHalvesInUse(&known);
    // Where the processor cannot report the state, the result would mean nothing, so the test is
    // skipped.
    if (!known)
        QSKIP("this processor does not tell whether its AVX registers are in use");
    TestDatabase t;
    sqlite3 *handle = Database::nativeHandle(t.db());
    // The function is registered on the raw handle, so it runs inside SQLite's own step and sees
    // the register state at that point.
    QCOMPARE(sqlite3_create_function_v2(handle, "upper_halves_in_use", 0, SQLITE_UTF8, nullptr, upperHalvesInUse,
                                        nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    QCOMPARE(sqlite3_prepare_v2(handle, "SELECT upper_halves_in_use()", -1, &statement, nullptr), SQLITE_OK);
    // The registers are dirtied after preparing and just before stepping, so only what the
    // connection does at the step can clear them.
    VectorState::dirtyUpperHalves();
    const bool dirtied = VectorState::upperHalvesInUse(&known);
    const int step = sqlite3_step(statement);
    const int inUse = sqlite3_column_int(statement, 0);
    // The statement is finalized before any check, since a failing QVERIFY returns early and would
    // leave it open.
    sqlite3_finalize(statement);
    QVERIFY(dirtied);
    QCOMPARE(step, SQLITE_ROW);
    // 0 means the registers were clear when the statement ran, though they were in use just before
    // the step.
    QCOMPARE(inUse, 0);
}

// No widgets are needed, so the tests run under a core application without a GUI.
QTEST_GUILESS_MAIN(TestDatabaseSchema)
#include "tst_database.moc"
