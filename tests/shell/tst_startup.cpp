#include "common/database/database.h"
#include "common/widgets/window_host.h"
#include "common/lists/excel_export.h"
#include "scripted_dialogs.h"
#include "shell/database_maintenance.h"
#include "shell/login_dialog.h"
#include "shell/main_window.h"
#include "shell/shop_lock.h"
#include "shell/startup.h"
#include "test_database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void startsWithGoodDatabase();
    void refusedBeforeLogin_data();
    void refusedBeforeLogin();
    void loginDecidesTheStart_data();
    void loginDecidesTheStart();
    void executableLooksBesideItself_data();
    void executableLooksBesideItself();
    void readOnlyDatabaseSaidBeforeLogin_data();
    void readOnlyDatabaseSaidBeforeLogin();
    void secondCopyRefusedUntilTheFirstEnds();
    void secondCopyRefusedWhateverTheName_data();
    void secondCopyRefusedWhateverTheName();
    void strangersCannotLockTheShop_data();
    void strangersCannotLockTheShop();
    void lockStaysOnTheShopFile();
    void readersKeepNoWriterOut_data();
    void readersKeepNoWriterOut();
    void lockUnavailableSaysWhy_data();
    void lockUnavailableSaysWhy();
    void busyDatabaseSaysSoAtStart();
};

namespace {

// The real program copied into `folder`, so that it finds the shop file there.
QString copyProgram(const QString &folder)
{
    const QString exe = QDir(folder).filePath("jxc");
    if (!QFile::copy(qEnvironmentVariable("JXC_BIN_DIR") + "/jxc", exe))
        return {};
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    return exe;
}

const uint Nobody = 65534;

bool superUser()
{
    return ::geteuid() == 0;
}

// The super-user opens and writes through any permission: tests of what
// permissions refuse run the program as the user nobody then.
bool canRunUnprivileged()
{
    return !superUser() || !QStandardPaths::findExecutable("setpriv").isEmpty();
}

// Starts it offscreen with its messages on standard error ("caption: text");
// `unprivileged`: as nobody when the test runs as the super-user.
void startProgram(QProcess &p, const QString &exe, const QString &workingDir, const QString &home = {},
                  bool unprivileged = false)
{
    p.setWorkingDirectory(workingDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("JXC_DIALOGS", "stderr");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!home.isEmpty())
        env.insert("HOME", home);
    p.setProcessEnvironment(env);
    if (unprivileged && superUser())
        p.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", exe});
    else
        p.start(exe, {});
}

// True when process `pid` holds the shop's write lock on `file`: an
// open-file-description lock, which the kernel lists beside the descriptor it
// was taken through ("lock:\t1: OFDLCK ADVISORY  WRITE -1 <dev>:<inode> 536870912 536870912").
bool holdsLock(qint64 pid, const QString &file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    const QString inode = ":" + QString::number(st.st_ino);
    const QDir fds(QStringLiteral("/proc/%1/fdinfo").arg(pid));
    for (const QString &fd : fds.entryList(QDir::Files)) {
        QFile info(fds.filePath(fd));
        if (!info.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString &line : QString::fromLatin1(info.readAll()).split('\n')) {
            const QStringList f = line.simplified().split(' ');
            if (f.size() > 6 && f[0] == "lock:" && f[2] == "OFDLCK" && f[4] == "WRITE" && f[6].endsWith(inode))
                return true;
        }
    }
    return false;
}

// A read lock over the whole file through `fd`, which anyone who may read
// the file can take.
bool readLockWhole(int fd)
{
    struct flock whole {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

// Where an earlier version kept the lock of the shop file at `db`: a file in
// the machine's shared folder named by the shop's device and inode, that any
// user could make, hold or delete.
QString sharedLockPath(const QString &db)
{
    struct stat shop {};
    if (::stat(QFile::encodeName(db).constData(), &shop) != 0)
        return {};
    return QStringLiteral("/tmp/jxc-shop-%1-%2.lock").arg(quint64(shop.st_dev)).arg(quint64(shop.st_ino));
}

// The shared lock path of a shop a test has just made, clear before the test
// (an earlier version left its files there, and a new shop may reuse the
// inode of an old one) and after it (what the test put there goes with it).
struct SharedLockCleanup {
    QString db;
    QString path = sharedLockPath(db);
    explicit SharedLockCleanup(const QString &shop) : db(shop) { clear(); }
    ~SharedLockCleanup() { clear(); }
    void clear() const
    {
        if (!path.isEmpty() && !QFile::remove(path))
            QDir().rmdir(path);
    }
};

// The real program in a folder of its own with a new shop beside it.
struct ProgramCopy {
    QTemporaryDir dir;
    QString exe = copyProgram(dir.path());
    QString db = dir.filePath("JXCData1.db");

    bool ready()
    {
        QString error;
        return !exe.isEmpty() && Database::createFromSchema(db, &error);
    }
    // No shop of its own: `shop` reached through a symlink or a hard link.
    bool reach(const QString &shop, bool hardLink)
    {
        if (hardLink)
            return ::link(QFile::encodeName(shop).constData(), QFile::encodeName(db).constData()) == 0;
        return QFile::link(shop, db);
    }
    // The folder and the shop made the user nobody's, who can then write them.
    bool giveToNobody()
    {
        return !superUser()
            || (::chown(QFile::encodeName(dir.path()).constData(), Nobody, Nobody) == 0
                && ::chown(QFile::encodeName(db).constData(), Nobody, Nobody) == 0);
    }
    void start(QProcess &p, bool unprivileged = false) { startProgram(p, exe, dir.path(), dir.path(), unprivileged); }
    // Started, and holding its shop (it then waits at the login).
    bool startHolding(QProcess &p, bool unprivileged = false)
    {
        start(p, unprivileged);
        return p.waitForStarted()
            && QTest::qWaitFor([&] { return holdsLock(p.processId(), db); }, 30000);
    }
    // Run to its end: what it said, or nothing unless it ended with status 1.
    QString refusal(bool unprivileged = false)
    {
        QProcess p;
        start(p, unprivileged);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 1)
            return {};
        return QString::fromUtf8(p.readAllStandardError());
    }
};

} // namespace

void TestStartup::startsWithGoodDatabase()
{
    ScriptedDialogs dialogs;
    TestDatabase t;
    QVERIFY(QDir().mkpath(ExcelExport::exportFolder()));
    QFile oldExport(QDir(ExcelExport::exportFolder()).filePath("jxc-export-old.xlsx"));
    QVERIFY(oldExport.open(QIODevice::WriteOnly));
    oldExport.close();
    const QString shared = sharedLockPath(t.path());
    const bool sharedThere = QFileInfo::exists(shared);
    Startup s(t.path());
    s.setSplashDelay(0);
    s.setLogin([](AppContext &) { return std::optional<QString>("系统管理员"); });
    QSignalSpy ready(&s, &Startup::ready);
    s.begin();
    QVERIFY(ready.wait());
    QVERIFY(s.mainWindow());
    QVERIFY(s.mainWindow()->windowTitle().contains("［使用单位："));
    QVERIFY(s.mainWindow()->action("N101")->isEnabled());
    // It opens on its navigation chart, with 显示业务导航图 checked.
    QWidget *chart = s.mainWindow()->host()->find("Fdaohang1");
    QVERIFY(chart);
    QVERIFY(chart->isVisible());
    QVERIFY(s.mainWindow()->action("N810")->isChecked());
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(!oldExport.exists());
    // The shop is locked on its own file: nothing made outside its folder.
    ShopLock second;
    QString detail;
    QCOMPARE(second.take(t.path(), &detail), ShopLock::State::TakenByAnotherCopy);
    QCOMPARE(QFileInfo::exists(shared), sharedThere);
}

void TestStartup::refusedBeforeLogin_data()
{
    QTest::addColumn<QString>("shop");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing" << Startup::DatabaseLost;
    // As another program's transaction, not with the second copy's message.
    QTest::newRow("read-locked by someone who can read it") << "read-locked" << Startup::DatabaseBusy;
}

void TestStartup::refusedBeforeLogin()
{
    QFETCH(QString, shop);
    QFETCH(QString, message);
    ScriptedDialogs dialogs;
    TestDatabase t;
    QTemporaryDir dir;
    const QString path = shop == "missing" ? dir.filePath("JXCData1.db") : t.path();
    const int fd = ::open(QFile::encodeName(t.path()).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    if (shop == "read-locked")
        QVERIFY(readLockWhole(fd));
    Startup s(path);
    s.setSplashDelay(0);
    int logins = 0;
    s.setLogin([&](AppContext &) { ++logins; return std::optional<QString>("系统管理员"); });
    QSignalSpy failed(&s, &Startup::failed);
    s.begin();
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().first().toInt(), 1);
    QCOMPARE(logins, 0);
    QVERIFY(!s.mainWindow());
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().caption, QString("错误"));
    QVERIFY(dialogs.shown.first().icon == Dialogs::Icon::Error);
    QCOMPARE(dialogs.shown.first().text, message);
}

namespace {

// Answers the login once it is on screen (it runs in its own modal loop).
void whenLoginShows(const std::function<void(QWidget *)> &answer)
{
    QTimer::singleShot(20, [answer] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "Fdl1" && w->isVisible()) {
                answer(w);
                return;
            }
        }
        whenLoginShows(answer);
    });
}

} // namespace

void TestStartup::loginDecidesTheStart_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("started");
    QTest::newRow("administrator") << "827" << "BitBtn1" << true;
    QTest::newRow("cancelled") << "" << "BitBtn2" << false;
}

void TestStartup::loginDecidesTheStart()
{
    QFETCH(QString, password);
    QFETCH(QString, button);
    QFETCH(bool, started);
    ScriptedDialogs dialogs;
    TestDatabase t;
    Startup s(t.path());
    s.setSplashDelay(0);
    s.setLogin([](AppContext &context) { return LoginDialog::ask(context.db); });
    whenLoginShows([=](QWidget *login) {
        auto *names = login->findChild<QComboBox *>("ComboBox1");
        names->setCurrentIndex(names->findText("系统管理员"));
        login->findChild<QLineEdit *>("Edit1")->setText(password);
        login->findChild<QPushButton *>(button)->click();
    });
    QSignalSpy ready(&s, &Startup::ready);
    QSignalSpy failed(&s, &Startup::failed);
    s.begin();
    QTRY_VERIFY(ready.size() + failed.size() == 1);
    if (started) {
        QVERIFY(s.mainWindow()->isVisible());
        QCOMPARE(s.context().session.operatorName(), QString("系统管理员"));
        QVERIFY(s.mainWindow()->action("N102")->isEnabled());
    } else {
        QCOMPARE(failed.first().first().toInt(), 0);
        QVERIFY(!s.mainWindow());
    }
    QVERIFY(dialogs.shown.isEmpty());
}

void TestStartup::executableLooksBesideItself_data()
{
    QTest::addColumn<QString>("besideExe");
    QTest::newRow("missing") << "none";
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("no shop record") << "drop danwei";
    QTest::newRow("no operators") << "drop yhsz";
}

void TestStartup::executableLooksBesideItself()
{
    QFETCH(QString, besideExe);
    QTemporaryDir programDir;
    const QString exe = copyProgram(programDir.path());
    QVERIFY(!exe.isEmpty());
    const QString target = programDir.filePath("JXCData1.db");
    if (besideExe == "garbage") {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a database");
    } else if (besideExe.startsWith("drop ")) {
        QString error;
        QVERIFY(Database::createFromSchema(target, &error));
        QVERIFY(Database::open(target, "strip", &error));
        Database::exec(QSqlDatabase::database("strip"), "drop table " + besideExe.mid(5));
        Database::close("strip");
    }
    // A good database in the working directory must not be used.
    TestDatabase workingDirDb;
    QProcess p;
    startProgram(p, exe, workingDirDb.dir());
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY(p.exitCode() != 0);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains("错误: " + Startup::DatabaseLost), qPrintable(err));
}

void TestStartup::readOnlyDatabaseSaidBeforeLogin_data()
{
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("strayLockFile");
    QTest::newRow("read-only file") << true << false;
    QTest::newRow("read-only folder") << false << false;
    QTest::newRow("read-only file, a folder where an earlier lock file was") << true << true;
}

// The real program on a real read-only file: run as an unprivileged user,
// because the super-user writes through any permission. A copy that cannot
// write the shop holds no lock on it, so the owner's copy is not kept out,
// and writes nothing anywhere for it.
void TestStartup::readOnlyDatabaseSaidBeforeLogin()
{
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, strayLockFile);
    if (!canRunUnprivileged())
        QSKIP("needs setpriv to run the program as an unprivileged user");
    ProgramCopy program;
    QVERIFY(program.ready());
    const SharedLockCleanup stray{program.db};
    if (strayLockFile)
        QVERIFY(QDir().mkdir(stray.path));
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner
        | QFile::ExeGroup | QFile::ExeOther;
    const auto writable = readOnly | QFile::WriteOwner;
    QFile::setPermissions(program.exe, readOnly);
    const QString readOnlyOne = fileReadOnly ? program.db : program.dir.path();
    const QString writableOne = fileReadOnly ? program.dir.path() : program.db;
    QVERIFY(QFile::setPermissions(readOnlyOne, readOnly));
    QVERIFY(QFile::setPermissions(writableOne, writable));
    if (superUser())
        QCOMPARE(::chown(qPrintable(writableOne), Nobody, Nobody), 0);
    QProcess p;
    program.start(p, true);
    QVERIFY(p.waitForStarted());
    QString err;
    // The login then waits for an operator: the message must come before it.
    QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromUtf8(p.readAllStandardError()),
                              err.contains("警告: " + Startup::ReadOnlyDatabase)), 30000);
    QVERIFY2(!err.contains(Startup::DatabaseLost), qPrintable(err));
    QVERIFY2(!holdsLock(p.processId(), program.db), qPrintable(err));
    // The owner (the test: the super-user writes it) is not kept out.
    ShopLock owner;
    QString detail;
    QVERIFY(owner.take(program.db, &detail) != ShopLock::State::TakenByAnotherCopy);
    p.kill();
    p.waitForFinished();
    QFile::setPermissions(program.dir.path(), writable);
}

// One copy of the program per shop: a second one stops with its message and
// a non-zero status while the first runs, and starts once the first was
// killed (the operating system dropped its lock, nothing left to clean up).
void TestStartup::secondCopyRefusedUntilTheFirstEnds()
{
    ProgramCopy program;
    QVERIFY(program.ready());
    QProcess first;
    QVERIFY(program.startHolding(first));

    const QString said = program.refusal();
    QVERIFY2(said.contains("错误: " + Startup::AnotherCopyRunning), qPrintable(said));
    QVERIFY2(!said.contains(Startup::DatabaseLost), qPrintable(said));
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();   // SIGKILL: no clean-up of its own
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitStatus(), QProcess::CrashExit);

    QProcess third;
    QVERIFY(program.startHolding(third));
    QCOMPARE(third.state(), QProcess::Running);
    third.kill();
    QVERIFY(third.waitForFinished(10000));
    const QString thirdSaid = QString::fromUtf8(third.readAllStandardError());
    QVERIFY2(!thirdSaid.contains("错误: "), qPrintable(thirdSaid));
}

void TestStartup::secondCopyRefusedWhateverTheName_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("through a symlink") << "symlink";
    QTest::newRow("through a hard link") << "hard link";
    QTest::newRow("run by another user") << "another user";
    QTest::newRow("after the shared folder was cleaned") << "cleaned";
}

// The lock goes with the shop file, not with the name it is reached by: a
// second copy in a folder of its own whose JXCData1.db is a link to the first
// one's is refused, and so is one run by another user, though the first was
// started with a umask that keeps others out of the files it makes, and one
// started after old files of the shared folder were cleaned away.
void TestStartup::secondCopyRefusedWhateverTheName()
{
    QFETCH(QString, way);
    ProgramCopy program;
    QVERIFY(program.ready());
    ProgramCopy linked;
    ProgramCopy *second = &linked;
    const bool anotherUser = way == "another user";
    if (way == "cleaned") {
        second = &program;
    } else if (anotherUser) {
        if (!superUser() || !canRunUnprivileged())
            QSKIP("needs the super-user and setpriv to run a copy as another user");
        QVERIFY(program.giveToNobody());
        second = &program;
    } else {
        QVERIFY(linked.reach(program.db, way == "hard link"));
    }
    QProcess first;
    const mode_t umask = ::umask(077);
    const bool holding = program.startHolding(first);
    ::umask(umask);
    QVERIFY(holding);
    // A cleaner of old files in /tmp, where an earlier version kept the lock.
    if (way == "cleaned" && !QFile::remove(sharedLockPath(program.db)))
        QDir().rmdir(sharedLockPath(program.db));

    const QString said = second->refusal(anotherUser);
    QVERIFY2(said.contains("错误: " + Startup::AnotherCopyRunning), qPrintable(said));
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    QVERIFY(first.waitForFinished(10000));
}

void TestStartup::strangersCannotLockTheShop_data()
{
    QTest::addColumn<QString>("stranger");
    QTest::newRow("a folder where an earlier lock file was") << "folder";
    QTest::newRow("an earlier lock file it may not open") << "closed file";
    QTest::newRow("a lock held on an earlier lock file") << "held file";
    QTest::newRow("another user who may not read the shop") << "shop";
}

// Only who may read the shop can stand in its way: what anyone can put in the
// machine's shared folder under the shop's device and inode, made first,
// closed to the program or locked there, keeps no shop from starting; nor
// does a user who may not read the shop file get a lock on it.
void TestStartup::strangersCannotLockTheShop()
{
    QFETCH(QString, stranger);
    ProgramCopy program;
    QVERIFY(program.ready());
    const SharedLockCleanup shared{program.db};
    bool unprivileged = false;
    int holder = -1;
    if (stranger == "folder") {
        QVERIFY(QDir().mkdir(shared.path));
    } else if (stranger == "closed file") {
        if (!canRunUnprivileged())
            QSKIP("needs setpriv to run the program as an unprivileged user");
        QFile file(shared.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions({}));
        QVERIFY(program.giveToNobody());
        unprivileged = true;
    } else if (stranger == "held file") {
        holder = ::open(QFile::encodeName(shared.path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_SH | LOCK_NB), 0);
    } else {
        if (!superUser() || !canRunUnprivileged())
            QSKIP("needs the super-user and setpriv to run a stranger as another user");
        QVERIFY(QFile::setPermissions(program.db, QFile::ReadOwner | QFile::WriteOwner));
        QProcess flock;
        flock.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "flock", "--nonblock",
                                "--shared", program.db, "true"});
        QVERIFY(flock.waitForFinished(10000));
        QVERIFY2(flock.exitCode() != 0, "the stranger got a lock on a shop it may not read");
    }
    QProcess p;
    const bool holding = program.startHolding(p, unprivileged);
    if (holder >= 0)
        ::close(holder);
    p.kill();
    QVERIFY(p.waitForFinished(10000));
    const QString said = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(holding, qPrintable(said));
    QVERIFY2(!said.contains("错误: "), qPrintable(said));
}

void TestStartup::lockStaysOnTheShopFile()
{
    TestDatabase t;
    ScriptedDialogs dialogs;
    const QString backup = QDir(t.dir()).filePath("b.bak");
    QVERIFY(DatabaseMaintenance(t.db()).backup(backup));
    const QString link = QDir(t.dir()).filePath("link.db");
    QVERIFY(QFile::link(t.path(), link));
    QString detail;
    ShopLock held;
    QCOMPARE(held.take(t.path(), &detail), ShopLock::State::Held);
    // Another copy's lock, tried the way another process would (a descriptor of its own).
    auto another = [&](const QString &path) {
        ShopLock other;
        return other.take(path, &detail);
    };
    QCOMPARE(another(t.path()), ShopLock::State::TakenByAnotherCopy);
    QCOMPARE(another(link), ShopLock::State::TakenByAnotherCopy);
    // Restore and compaction write into the shop's own file: the lock stays on it.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(t.path()).constData(), &before), 0);
    DatabaseMaintenance maintenance(t.db());
    Failure failure;
    const auto source = maintenance.openBackup(backup, &failure);
    QVERIFY2(source, qPrintable(failure.detail));
    QVERIFY(maintenance.restore(*source, &failure) == DatabaseMaintenance::Restored::Yes);
    QVERIFY(maintenance.compact(&failure));
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(t.path()).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(another(t.path()), ShopLock::State::TakenByAnotherCopy);
    QCOMPARE(another(link), ShopLock::State::TakenByAnotherCopy);
    held.release();
    QCOMPARE(another(link), ShopLock::State::Held);
}

void TestStartup::readersKeepNoWriterOut_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<ShopLock::State>("state");
    QTest::newRow("an exclusive flock") << "flock exclusive" << ShopLock::State::Held;
    QTest::newRow("a shared flock") << "flock shared" << ShopLock::State::Held;
    QTest::newRow("SQLite's locks of a writing transaction") << "sqlite" << ShopLock::State::Held;
    // Anyone who may read the file can do this, to SQLite's bytes as well: it
    // is told as another program's hold, not as a second copy.
    QTest::newRow("a read lock on the whole file") << "read lock" << ShopLock::State::HeldByAnotherProgram;
}

// What someone who can only read the shop may lock, through a descriptor
// opened for reading, keeps no copy that writes it out; nor do SQLite's own
// locks (another program's transaction), on bytes of their own.
void TestStartup::readersKeepNoWriterOut()
{
    QFETCH(QString, reader);
    QFETCH(ShopLock::State, state);
    TestDatabase t;
    const int fd = ::open(QFile::encodeName(t.path()).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    QString error;
    QVERIFY(Database::open(t.path(), "other program", &error));
    const auto closeOther = qScopeGuard([] { Database::close("other program"); });
    QSqlQuery hold(QSqlDatabase::database("other program"));
    if (reader.startsWith("flock")) {
        QCOMPARE(::flock(fd, (reader.endsWith("exclusive") ? LOCK_EX : LOCK_SH) | LOCK_NB), 0);
    } else if (reader == "sqlite") {
        QVERIFY(hold.exec("BEGIN EXCLUSIVE"));
    } else {
        QVERIFY(readLockWhole(fd));
        // A write lock is the writers' alone.
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        QCOMPARE(::fcntl(fd, F_OFD_SETLK, &whole), -1);
        QCOMPARE(errno, EBADF);
    }
    ShopLock writer;
    QString detail;
    QCOMPARE(writer.take(t.path(), &detail), state);
    if (state == ShopLock::State::Held) {
        ShopLock second;
        QCOMPARE(second.take(t.path(), &detail), ShopLock::State::TakenByAnotherCopy);
    }
    if (reader == "sqlite")
        QVERIFY(hold.exec("ROLLBACK"));
}

void TestStartup::lockUnavailableSaysWhy_data()
{
    QTest::addColumn<QString>("shop");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "missing"
                             << "cannot open the shop file %1: " + QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("a folder") << "folder" << "the shop file %1 is not a plain file";
    QTest::newRow("a pipe") << "pipe" << "the shop file %1 is not a plain file";
}

// The program then starts only on a shop it cannot write (Startup), and the log says why.
void TestStartup::lockUnavailableSaysWhy()
{
    QFETCH(QString, shop);
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString path = dir.filePath("JXCData1.db");
    if (shop == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (shop == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ShopLock lock;
    QString detail;
    QCOMPARE(lock.take(path, &detail), ShopLock::State::Unavailable);
    QCOMPARE(detail, why.arg(path));
    QCOMPARE(lock.file(), path);
}

// Another program holds the file's lock past the busy timeout while the
// program starts: it says the database is busy, not lost, and the driver's
// words go to the log beside it.
void TestStartup::busyDatabaseSaysSoAtStart()
{
    ProgramCopy program;
    QVERIFY(program.ready());
    QString error;
    QVERIFY(Database::open(program.db, "other program", &error));
    {
        QSqlQuery hold(QSqlDatabase::database("other program"));
        QVERIFY(hold.exec("BEGIN EXCLUSIVE"));
        const QString said = program.refusal();
        QVERIFY2(said.contains("错误: " + Startup::DatabaseBusy), qPrintable(said));
        QVERIFY2(!said.contains(Startup::DatabaseLost), qPrintable(said));
        QVERIFY(hold.exec("ROLLBACK"));
    }
    Database::close("other program");
    QFile log(program.dir.filePath("jxc.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("database is locked"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
