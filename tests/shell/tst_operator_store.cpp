/*
 * Tests the operator account store and its editing layer against a TestDatabase. A fresh database
 * already holds 系统管理员 with password 827 and twelve rows in quanxian. OperatorStore answers reads:
 * password checks, operator names and granted keys. OperatorAccounts performs add, changePassword,
 * remove and grant, returning a Result whose refusal is empty when the change went ahead and whose
 * failure carries a database error. The tests compare both against direct SQL on yhsz (name,
 * password) and quanxian (operator, right). They cover trimming, exact password matching, quoted
 * names, removal of rights with their operator, protection of the administrator, and a failed
 * grant leaving rights as they were.
 */
#include "common/database/database.h"
#include "common/permission_keys.h"
#include "common/session.h"
#include "shell/main_window.h"
#include "shell/operator_accounts.h"
#include "test_database.h"

#include <QAction>
#include <QtTest>

using Store = OperatorStore;
using Refused = std::optional<OperatorStore::Refusal>;
// An empty optional: comparing a refusal with Done asserts that the operation was not refused.
const Refused Done;

namespace {
// Turns a refusal into an int for the data tables: the enum's value, or -1 when there is none, so
// -1 in a row means success.
int code(const Refused &r) { return r ? int(*r) : -1; }
}

class TestOperatorStore : public QObject {
    Q_OBJECT
private slots:
    void passwordsCompareExactly_data();
    void passwordsCompareExactly();
    void addingTrimsAndRefuses_data();
    void addingTrimsAndRefuses();
    void changingPassword();
    void deletingTakesPermissionRows();
    void grantThenRevokeGatesTheNextSession();
    void administratorRightsStay();
    void failedGrantLeavesRightsAlone();
};

// Passwords are matched exactly as stored, with no trimming and no case folding, so "827 " and
// "secret" (against the stored "Secret") both fail.
void TestOperatorStore::passwordsCompareExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    const int ok = int(Store::Check::Ok), wrong = int(Store::Check::WrongPassword);
    QTest::newRow("right") << "系统管理员" << "827" << ok;
    QTest::newRow("trailing blank") << "系统管理员" << "827 " << wrong;
    QTest::newRow("leading blank") << "系统管理员" << " 827" << wrong;
    QTest::newRow("empty") << "系统管理员" << "" << wrong;
    QTest::newRow("case counts") << "O'Brien" << "secret" << wrong;
    QTest::newRow("quote in name") << "O'Brien" << "Secret" << ok;
    // An unknown name gives NoSuchOperator, which is separate from WrongPassword.
    QTest::newRow("unknown") << "李四" << "827" << int(Store::Check::NoSuchOperator);
}

void TestOperatorStore::passwordsCompareExactly()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    TestDatabase t;
    // The row is bound through placeholders, so the apostrophe in the name is stored as typed.
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES (?, ?)", {"O'Brien", "Secret"});
    QCOMPARE(int(Store(t.db()).check(name, typed)), expected);
}

void TestOperatorStore::addingTrimsAndRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<int>("expected");
    // storedPassword is read only when expected is -1; refused rows leave it empty.
    QTest::addColumn<QString>("storedPassword");
    QTest::newRow("plain") << "李四" << "1" << "1" << -1 << "1";
    // Name, password and confirmation are all trimmed before use. " 12" and "12 " both become
    // "12", so they agree, and "12" is what gets stored.
    QTest::newRow("trimmed") << "  李四 " << " 12" << "12 " << -1 << "12";
    QTest::newRow("quote") << "O'Brien" << "x'y" << "x'y" << -1 << "x'y";
    QTest::newRow("empty password") << "李四" << "" << "" << -1 << "";
    // Trimming happens before the uniqueness test, so " 张三 " clashes with the existing 张三.
    QTest::newRow("duplicate with blanks") << " 张三 " << "1" << "1" << int(Store::Refusal::Duplicate) << "";
    QTest::newRow("duplicate") << "张三" << "1" << "1" << int(Store::Refusal::Duplicate) << "";
    QTest::newRow("blank name") << "   " << "1" << "1" << int(Store::Refusal::EmptyName) << "";
    QTest::newRow("passwords differ") << "李四" << "1" << "2" << int(Store::Refusal::PasswordsDiffer) << "";
}

void TestOperatorStore::addingTrimsAndRefuses()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(int, expected);
    QFETCH(QString, storedPassword);
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', 'old')");
    Store store(t.db());
    QCOMPARE(code(OperatorAccounts(t.db()).add(name, password, confirmation).refusal), expected);
    if (expected == -1) {
        // Three rows: the administrator, 张三 and the new operator. names() must list the new one
        // last.
        QCOMPARE(t.count("yhsz"), 3);
        QCOMPARE(t.scalar("SELECT yhmm FROM yhsz WHERE yhmc = ?", {name.trimmed()}).toString(), storedPassword);
        QCOMPARE(store.names().last(), name.trimmed());
        // A new operator holds no rights.
        QVERIFY(store.grantedKeys(name.trimmed()).isEmpty());
    } else {
        // A refusal writes nothing and leaves 张三's old password untouched.
        QCOMPARE(t.count("yhsz"), 2);
        QCOMPARE(t.scalar("SELECT yhmm FROM yhsz WHERE yhmc = '张三'").toString(), QString("old"));
    }
}

void TestOperatorStore::changingPassword()
{
    TestDatabase t;
    t.exec("INSERT INTO yhsz (yhmc, yhmm) VALUES ('张三', 'old')");
    Store store(t.db());
    const OperatorAccounts accounts(t.db());
    // The old password is matched exactly, and an unknown operator is refused as WrongPassword
    // rather than with a refusal of its own.
    QCOMPARE(accounts.changePassword("张三", "old ", "new").refusal, Refused(Store::Refusal::WrongPassword));
    QCOMPARE(accounts.changePassword("李四", "", "new").refusal, Refused(Store::Refusal::WrongPassword));
    QCOMPARE(store.check("张三", "old"), Store::Check::Ok);
    // The new password is kept as typed, blanks included, and may be empty.
    QCOMPARE(accounts.changePassword("张三", "old", " new ").refusal, Done);
    QCOMPARE(store.check("张三", " new "), Store::Check::Ok);
    QCOMPARE(accounts.changePassword("张三", " new ", "").refusal, Done);
    QCOMPARE(store.check("张三", ""), Store::Check::Ok);
    // Changing 张三's password leaves the administrator's unchanged.
    QCOMPARE(store.check("系统管理员", "827"), Store::Check::Ok);
}

void TestOperatorStore::deletingTakesPermissionRows()
{
    TestDatabase t;
    Store store(t.db());
    const OperatorAccounts accounts(t.db());
    QCOMPARE(accounts.add("O'Brien", "1", "1").refusal, Done);
    QCOMPARE(accounts.add("张三", "1", "1").refusal, Done);
    QCOMPARE(accounts.grant("O'Brien", {PermissionKeys::Finance, PermissionKeys::MasterData}).refusal, Done);
    QCOMPARE(accounts.grant("张三", {PermissionKeys::Finance}).refusal, Done);

    // The first argument is the operator logged in, the second the one to remove. The
    // administrator can never be removed, and the logged-in match ignores letter case, so o'brien
    // blocks removing O'Brien.
    QCOMPARE(accounts.remove("系统管理员", "张三").refusal, Refused(Store::Refusal::Administrator));
    QCOMPARE(accounts.remove("O'Brien", "o'brien").refusal, Refused(Store::Refusal::LoggedIn));
    QCOMPARE(t.count("yhsz"), 3);
    QCOMPARE(accounts.remove("O'Brien", "张三").refusal, Done);
    QCOMPARE(store.names(), (QStringList{"系统管理员", "张三"}));
    // Removing O'Brien also deletes his quanxian rows, while 张三's single right and the
    // administrator's twelve stay.
    QCOMPARE(t.scalar("SELECT count(*) FROM quanxian WHERE yh = ?", {"O'Brien"}).toInt(), 0);
    QCOMPARE(store.grantedKeys("张三"), QSet<QString>{PermissionKeys::Finance});
    QCOMPARE(store.grantedKeys("系统管理员").size(), 12);
}

void TestOperatorStore::grantThenRevokeGatesTheNextSession()
{
    TestDatabase t;
    Store store(t.db());
    const OperatorAccounts accounts(t.db());
    QCOMPARE(accounts.add("O'Brien", "1", "1").refusal, Done);
    using namespace PermissionKeys;
    // Each grant replaces the operator's whole set. The name is trimmed, and the rows are written
    // in the order given, so the second grant leaves only MasterData then WholesaleEntry.
    QCOMPARE(accounts.grant(" O'Brien ", {MasterData, PurchaseEntry, StockPrices}).refusal, Done);
    QCOMPARE(accounts.grant("O'Brien", {MasterData, WholesaleEntry}).refusal, Done);
    // Written in the editor's order, under the trimmed name.
    QSqlQuery rows = Database::exec(t.db(), "SELECT yh, qx FROM quanxian WHERE yh = ? ORDER BY rowid", {"O'Brien"});
    QStringList written;
    while (rows.next()) {
        QCOMPARE(rows.value(0).toString(), QString("O'Brien"));
        written << rows.value(1).toString();
    }
    QCOMPARE(written, (QStringList{MasterData, WholesaleEntry}));

    const Session session = Session::load(t.db(), "O'Brien");
    QCOMPARE(session.keys(), (QSet<QString>{MasterData, WholesaleEntry}));
    // StockPrices was dropped by the second grant, and the session then reports 不显价格.
    QCOMPARE(session.showPricesRight(), QString("不显价格"));
    MainWindow w("店");
    w.applySession(session);
    // The enabled and disabled lists are what these two keys are expected to allow in a main
    // window that has the session applied.
    for (const char *on : {"N201", "N204", "N303", "N405", "N414"})
        QVERIFY2(w.action(on)->isEnabled(), on);
    for (const char *off : {"N101", "N102", "N301", "N302", "N401", "N601"})
        QVERIFY2(!w.action(off)->isEnabled(), off);

    // An empty key list removes every right the operator held.
    QCOMPARE(accounts.grant("O'Brien", {}).refusal, Done);
    QVERIFY(Session::load(t.db(), "O'Brien").keys().isEmpty());
}

void TestOperatorStore::administratorRightsStay()
{
    TestDatabase t;
    const OperatorAccounts accounts(t.db());
    // The administrator check is made after trimming, and a blank name is refused before anything
    // is written, so quanxian keeps exactly its twelve rows.
    QCOMPARE(accounts.grant("系统管理员", {}).refusal, Refused(Store::Refusal::Administrator));
    QCOMPARE(accounts.grant(" 系统管理员 ", {}).refusal, Refused(Store::Refusal::Administrator));
    QCOMPARE(accounts.grant("  ", {PermissionKeys::Finance}).refusal, Refused(Store::Refusal::EmptyName));
    QCOMPARE(t.count("quanxian"), 12);
}

void TestOperatorStore::failedGrantLeavesRightsAlone()
{
    TestDatabase t;
    Store store(t.db());
    const OperatorAccounts accounts(t.db());
    QCOMPARE(accounts.add("张三", "1", "1").refusal, Done);
    QCOMPARE(accounts.grant("张三", {PermissionKeys::PurchaseEntry}).refusal, Done);
    // The trigger aborts only the insert whose qx equals the value shown, so the grant fails
    // part-way, after its MasterData row.
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON quanxian WHEN NEW.qx = '财务管理' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const OperatorAccounts::Result r = accounts.grant("张三", {PermissionKeys::MasterData, PermissionKeys::Finance});
    // A database failure is not a refusal: refusal stays empty, the failure message carries the
    // generic prefix without the raw trigger text, and the earlier rights survive, so the grant's
    // writes stand or fall together.
    QCOMPARE(r.refusal, Done);
    QVERIFY(r.failure.message.startsWith(QString("数据库操作失败")));
    QVERIFY(!r.failure.message.contains("refused"));
    QCOMPARE(store.grantedKeys("张三"), QSet<QString>{PermissionKeys::PurchaseEntry});
}

QTEST_MAIN(TestOperatorStore)
#include "tst_operator_store.moc"
