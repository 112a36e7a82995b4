// The rules behind the partner and employee dialogs and query boxes, without windows.
#include "common/widgets/record_editing.h"
#include "masterdata/partner_lists.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QtTest>

// Runs the dialog rules straight through RecordEditing, RecordWriter and the query's filter
// against a TestDatabase, with no windows.
class TestPartnerRecords : public QObject {
    Q_OBJECT
private slots:
    void addRefusesTakenNames_data();
    void addRefusesTakenNames();
    void modifyMayDuplicate();
    void salary_data();
    void salary();
    void requiredFields();
    void storesJoinOneTransaction_data();
    void storesJoinOneTransaction();
    void filters_data();
    void filters();
};

namespace {

// Nine field texts in dialog order: index 0 is the name and index 5 the postcode.
QStringList supplier(const QString &name, const QString &postcode = {})
{
    return {name, "张三", "0760-1234", "古镇", "", postcode, "", "", ""};
}

// Same nine-field order for employees: index 0 name, 1 sex, 6 salary.
QStringList employee(const QString &name, const QString &salary, const QString &sex = "男")
{
    return {name, sex, "", "", "", "", salary, "", ""};
}

} // namespace

void TestPartnerRecords::addRefusesTakenNames_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // Names are compared trimmed and without regard to case; a longer name, a quote or a percent
    // sign are taken literally, not as patterns.
    QTest::newRow("blanks around") << "光明灯饰" << "  光明灯饰 " << true;
    QTest::newRow("other case") << "Opple" << "OPPLE" << true;
    QTest::newRow("longer name") << "光明灯饰" << "光明灯饰厂" << false;
    QTest::newRow("quote") << "光明灯饰" << "O'Brien's 灯" << false;
    QTest::newRow("quote taken") << "O'Brien" << "O'Brien" << true;
    QTest::newRow("percent") << "光明灯饰" << "100%灯" << false;
}

void TestPartnerRecords::addRefusesTakenNames()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    TestDatabase t;
    t.exec("INSERT INTO ghs (mc) VALUES (?)", {existing});
    RecordEditing records(t.db(), PartnerLists::suppliers().record);
    const RecordWriter::Result r = records.add(supplier(typed));
    // A refusal is not a failure: failure stays empty in every row.
    QCOMPARE(r.done(), !refused);
    QVERIFY(r.failure.isEmpty());
    QCOMPARE(t.count("ghs"), refused ? 1 : 2);
    if (refused) {
        QVERIFY(r.refusal);
        QCOMPARE(r.refusal->text, QString("厂商名称不可重复！"));
        QVERIFY(r.refusal->warning);
        // Field 0 is the name field that the refusal points back to.
        QCOMPARE(r.refusal->field, 0);
    } else {
        // Written trimmed, every column.
        QCOMPARE(t.scalar("SELECT mc FROM ghs WHERE id = ?", {r.id}).toString(), typed.trimmed());
        QCOMPARE(t.scalar("SELECT lxdz FROM ghs WHERE id = ?", {r.id}).toString(), QString("古镇"));
    }
}

void TestPartnerRecords::modifyMayDuplicate()
{
    TestDatabase t;
    t.exec("INSERT INTO kh (mc) VALUES ('甲'), ('乙')");
    RecordEditing records(t.db(), PartnerLists::customers().record);
    // Customers share the supplier field layout; renaming row 2 to a trimmed existing name is
    // allowed on modify.
    const RecordWriter::Result r = records.modify(2, supplier(" 甲 ", "1234567"));
    QVERIFY(r.done());
    QCOMPARE(t.scalar("SELECT count(*) FROM kh WHERE mc = '甲'").toInt(), 2);
    // A value longer than the typing limit (as an import may leave it) is written as it stands.
    QCOMPARE(t.scalar("SELECT yb FROM kh WHERE id = 2").toString(), QString("1234567"));
}

void TestPartnerRecords::salary_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");    // the edit after the save's rewrite
    QTest::addColumn<QVariant>("stored");  // invalid: refused
    // roundedDecimalText rounds to two decimals (1234.567 becomes 1234.57, 0.005 becomes 0.01) and
    // keeps shorter numbers as typed; text that is not a number comes back unchanged and the save
    // refuses it.
    QTest::newRow("three decimals") << "1234.567" << "1234.57" << QVariant(1234.57);
    QTest::newRow("one decimal") << "1234.5" << "1234.5" << QVariant(1234.5);
    QTest::newRow("whole") << "3000" << "3000" << QVariant(3000.0);
    QTest::newRow("round up") << "0.005" << "0.01" << QVariant(0.01);
    QTest::newRow("lone point") << "." << "." << QVariant();
    QTest::newRow("pasted text") << "三千" << "三千" << QVariant();
}

void TestPartnerRecords::salary()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QVariant, stored);
    TestDatabase t;
    QCOMPARE(RecordWriter::roundedDecimalText(typed), shown);
    RecordEditing records(t.db(), PartnerLists::employees().record);
    const RecordWriter::Result r = records.add(employee("李四", RecordWriter::roundedDecimalText(typed)));
    if (!stored.isValid()) {
        QVERIFY(!r.done());
        QVERIFY(r.refusal);
        QCOMPARE(r.refusal->text, QString("基本工资必须是数字！"));
        // A non-numeric salary is a prompt, not a warning, and points at field 6, the salary.
        QVERIFY(!r.refusal->warning);
        QCOMPARE(r.refusal->field, 6);
        QCOMPARE(t.count("yg"), 0);
        return;
    }
    QVERIFY(r.done());
    QCOMPARE(t.scalar("SELECT jbgz FROM yg").toDouble(), stored.toDouble());
}

void TestPartnerRecords::requiredFields()
{
    TestDatabase t;
    RecordEditing records(t.db(), PartnerLists::employees().record);
    RecordWriter::Result r = records.add(employee("   ", "0"));
    // A blank name is refused first, pointing at field 0.
    QCOMPARE(r.refusal->text, QString("姓名不可为空！"));
    QCOMPARE(r.refusal->field, 0);
    r = records.add(employee("王五", "0", " "));
    QCOMPARE(r.refusal->text, QString("性别不可为空！"));
    QCOMPARE(r.refusal->field, 1);
    // Any other sex is kept as typed.
    QVERIFY(records.add(employee("王五", "0", "未知")).done());
    QCOMPARE(t.scalar("SELECT xb FROM yg").toString(), QString("未知"));
    QCOMPARE(t.count("yg"), 1);
}

void TestPartnerRecords::storesJoinOneTransaction_data()
{
    QTest::addColumn<QString>("second");   // the customer the second call adds
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("failed");
    QTest::newRow("both written") << "乙" << false << false;
    QTest::newRow("second refused") << "甲" << true << false;
    QTest::newRow("second statement fails") << "坏" << false << true;
}

void TestPartnerRecords::storesJoinOneTransaction()
{
    QFETCH(QString, second);
    QFETCH(bool, refused);
    QFETCH(bool, failed);
    TestDatabase t;
    t.exec("INSERT INTO kh (mc) VALUES ('甲')");
    // The trigger aborts any insert of 坏, so that customer's statement fails instead of being
    // refused.
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON kh WHEN NEW.mc = '坏' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const RecordWriter suppliers(t.db(), PartnerLists::suppliers().record);
    const RecordWriter customers(t.db(), PartnerLists::customers().record);
    // One use case, two store calls: the first one's row stays only when both are written.
    const RecordWriter::Result r = UseCase::run<RecordWriter::Refusal>(t.db(), [&](qint64 &id) {
        if (std::optional<RecordWriter::Refusal> no = suppliers.insert(supplier("光明灯饰"), &id))
            return no;
        // 甲 already exists as a customer, so that row refuses the second insert.
        return customers.insert(supplier(second), nullptr);
    });
    QCOMPARE(bool(r.refusal), refused);
    QCOMPARE(!r.failure.isEmpty(), failed);
    QCOMPARE(t.count("ghs"), r.done() ? 1 : 0);
    QCOMPARE(t.count("kh"), r.done() ? 2 : 1);
    // The id is non-zero exactly when the use case was done.
    QCOMPARE(r.id != 0, r.done());
}

void TestPartnerRecords::filters_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("found");
    // The four texts are name, sex, department and phone; the row with a NULL name never appears,
    // even with every box empty.
    QTest::newRow("all empty: every named row") << QStringList{"", "全部", "", ""}
                                              << QStringList{"O'Neil", "50%灯", "张_三", "李四"};
    QTest::newRow("quote") << QStringList{"'", "全部", "", ""} << QStringList{"O'Neil"};
    // A typed % or _ keeps its LIKE meaning, as everywhere in the program.
    QTest::newRow("percent is any text") << QStringList{"%", "全部", "", ""}
                                         << QStringList{"O'Neil", "50%灯", "张_三", "李四"};
    QTest::newRow("percent inside") << QStringList{"5%灯", "全部", "", ""} << QStringList{"50%灯"};
    // O_N matches O'Neil because _ stands for the quote.
    QTest::newRow("underscore is one character") << QStringList{"O_N", "全部", "", ""} << QStringList{"O'Neil"};
    // 销_ finds 销售部, so the department match does not need to cover the whole text.
    QTest::newRow("underscore in the department") << QStringList{"", "全部", "销_", ""} << QStringList{"张_三"};
    QTest::newRow("sex") << QStringList{"", "女", "", ""} << QStringList{"50%灯"};
    // A department of only blanks adds no condition, leaving the two 男 rows with names.
    QTest::newRow("blank department adds nothing") << QStringList{"", "男", "  ", ""}
                                                   << QStringList{"O'Neil", "张_三"};
    QTest::newRow("department") << QStringList{"", "全部", "销售", ""} << QStringList{"张_三"};
    // 8' finds the phone 88'9.
    QTest::newRow("phone with quote") << QStringList{"", "全部", "", "8'"} << QStringList{"李四"};
}

void TestPartnerRecords::filters()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, found);
    TestDatabase t;
    t.exec("INSERT INTO yg (xm, xb, bm, dh) VALUES "
           "('O''Neil', '男', '仓库', '1'), ('50%灯', '女', '', ''), ('张_三', '男', '销售部', ''),"
           "('李四', '其他', '', '88''9'), (NULL, '男', '', '')");
    const ListFilter f = PartnerLists::employees().query.filterFor(texts);
    // Typed text is bound, never part of the statement.
    QVERIFY(!f.whereClause().contains("Neil") && !f.whereClause().contains("销售"));
    QSqlQuery q(t.db());
    // The where clause is appended straight after the table name and its values are bound in
    // order.
    QVERIFY(q.prepare("SELECT xm FROM yg" + f.whereClause() + " ORDER BY id"));
    for (const QVariant &v : f.values)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastQuery()));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, found);
}

QTEST_GUILESS_MAIN(TestPartnerRecords)
#include "tst_partner_records.moc"
