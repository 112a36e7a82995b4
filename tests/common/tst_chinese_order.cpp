/*
 * Checks the sort key ChineseOrder builds for names. Each listed pair must compare in the given
 * order by the bytes of their keys. GB2312 level-one characters must have strictly rising keys,
 * and names whose first characters share a syllable must group by character. It also checks that
 * the database's pinyin_key function gives the same bytes, that ORDER BY on sortKey orders rows as
 * the keys do, and that no stored schema depends on the function, so a plain connection can still
 * read the file.
 */
#include "common/database/chinese_order.h"
#include "common/database/database.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QStringDecoder>
#include <QUuid>
#include <QtTest>

class TestChineseOrder : public QObject {
    Q_OBJECT
private slots:
    void inOrder_data();
    void inOrder();
    void levelOneKeepsGb2312Order();
    void oneCharactersNamesStayTogether();
    void databaseOrdersByTheSameKey();
    void otherToolsReadTheFile();
};

void TestChineseOrder::inOrder_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("deng before zhong") << "灯具" << "中国";
    QTest::newRow("zhong guo before zhong qing") << "中国" << "重庆";
    QTest::newRow("chang before deng") << "长臂台灯" << "灯带";
    QTest::newRow("shang before xia") << "上海" << "厦门";
    QTest::newRow("same syllable by code") << "中" << "仲";
    QTest::newRow("the character before the rest") << "铜灯吊灯" << "筒灯3寸";
    QTest::newRow("tan: 弹 as the trade reads it") << "台灯" << "弹簧";
    QTest::newRow("tiao: 调 as the trade reads it") << "弹簧" << "调光开关";
    QTest::newRow("tiao before tong") << "调光开关" << "筒灯";
    QTest::newRow("lu before lv") << "路" << "绿";
    QTest::newRow("lv before luan") << "绿" << "乱";
    QTest::newRow("luan before lue") << "乱" << "略";
    QTest::newRow("lue before lun") << "略" << "轮";
    QTest::newRow("Latin before Chinese") << "LED灯" << "灯";
    QTest::newRow("case-insensitive") << "abc" << "ABD";
    QTest::newRow("same letters by code") << "Led" << "led";
    QTest::newRow("digits before letters") << "3W射灯" << "LED";
    QTest::newRow("full-width letters as Latin") << "ＬＥＤ灯" << "led灯泡";
    QTest::newRow("name before its longer namesake") << "灯" << "灯具";
    QTest::newRow("Latin name before its longer namesake") << "led" << "LEDA";
    QTest::newRow("empty first") << "" << "a";
    QTest::newRow("read before unread") << "座" << "Φ50";
    QTest::newRow("unread by code") << "Φ50" << "①";
    QTest::newRow("beyond the BMP last") << "①" << "😀";
}

void TestChineseOrder::inOrder()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // Keys are compared as byte arrays, so the order is that of the bytes, byte by byte.
    QVERIFY(ChineseOrder::key(before) < ChineseOrder::key(after));
}

void TestChineseOrder::levelOneKeepsGb2312Order()
{
    // GB2312 level 1 stands in pinyin order, and characters of one syllable
    // go by their code, so the keys' first level grows along the block; but
    // for the trade's own readings, which leave their places.
    QStringDecoder gb2312("GB2312", QStringDecoder::Flag::Stateless);
    QByteArray last;
    // Level one of GB2312 occupies lead bytes 0xB0 to 0xD7 with trail bytes 0xA1 to 0xFE, and its
    // last row ends at 0xD7F9.
    for (int lead = 0xB0; lead <= 0xD7; ++lead) {
        for (int trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9 : 0xFE); ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            const QString c = gb2312.decode(QByteArrayView(pair, 2));
            // These two characters are moved by the trade readings tested in inOrder, so they
            // leave their GB2312 places.
            if (c == QStringLiteral("调") || c == QStringLiteral("弹"))
                continue;
            QByteArray key = ChineseOrder::key(c);
            key.truncate(4);   // the character's one token: its syllable and place
            // The comparison is strict, so no two level-one characters may share a first token.
            QVERIFY2(last < key, qPrintable(c));
            last = key;
        }
    }
}

// Names whose first characters share a syllable do not interleave: each
// character's names stand together, the characters in GB2312 order.
void TestChineseOrder::oneCharactersNamesStayTogether()
{
    QStringList names{"筒灯防雾", "铜灯壁灯", "筒灯LED", "铜灯吊灯", "筒灯3寸", "同款吊灯"};
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return ChineseOrder::key(a) < ChineseOrder::key(b); });
    // All three characters read tong. They stand in GB2312 order 同, 铜, 筒, and each character's
    // names keep together, ordered by what follows.
    QCOMPARE(names, (QStringList{"同款吊灯", "铜灯壁灯", "铜灯吊灯", "筒灯3寸", "筒灯LED", "筒灯防雾"}));
}

void TestChineseOrder::databaseOrdersByTheSameKey()
{
    TestDatabase t;
    const QStringList names{"中国红吸顶灯", "Φ50筒灯", "灯带", "led灯泡", "重庆灯笼", "LED射灯", "长臂台灯", ""};
    for (const QString &name : names) {
        // Each name is stored and its key compared at once, so a mismatch fails on the name that
        // caused it.
        t.exec("INSERT INTO sp (ppgg) VALUES (?)", {name});
        QCOMPARE(t.scalar("SELECT pinyin_key(?)", {name}).toByteArray(), ChineseOrder::key(name));
    }
    t.exec("INSERT INTO sp (ppgg) VALUES (NULL)");
    // A NULL argument gives a NULL key rather than an empty one.
    QVERIFY(t.scalar("SELECT pinyin_key(NULL)").isNull());
    QSqlQuery q = Database::exec(t.db(), "SELECT ppgg FROM sp ORDER BY " + ChineseOrder::sortKey("ppgg"));
    QStringList shown;
    while (q.next())
        shown << (q.value(0).isNull() ? QString("NULL") : q.value(0).toString());
    // NULL sorts before the empty string. The two led names tie on their Latin letters regardless
    // of case, and 灯 (deng) before 射 (she) decides them. Φ50 has no reading, so it comes last.
    QCOMPARE(shown, (QStringList{"NULL", "", "led灯泡", "LED射灯", "长臂台灯", "灯带", "中国红吸顶灯", "重庆灯笼",
                                 "Φ50筒灯"}));
}

void TestChineseOrder::otherToolsReadTheFile()
{
    // Nothing stored in the file needs the function: a connection without it
    // checks the file and reads its rows.
    TestDatabase t;
    t.exec("INSERT INTO sp (ppgg) VALUES ('灯带'), ('中国')");
    // No CREATE statement in sqlite_master may mention the function's name, or a connection
    // without it would fail on the schema.
    QCOMPARE(t.scalar("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%' || ? || '%'",
                      {ChineseOrder::FunctionName}).toInt(), 0);
    // A fresh UUID gives the extra connection a name that cannot clash with the test database's
    // own.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase("QSQLITE", name);
        plain.setDatabaseName(t.path());
        QVERIFY(plain.open());
        QCOMPARE(Database::scalar(plain, "PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(Database::scalar(plain, "SELECT count(*) FROM sp").toInt(), 2);
        plain.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QTEST_MAIN(TestChineseOrder)
#include "tst_chinese_order.moc"
