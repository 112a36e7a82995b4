/*
 * Checks the help menu that wireHelpMenus attaches to a main window. The document and web items
 * hand a URL to the desktop, the about and contact items open modal dialogs on the main window,
 * and the calculator item starts a program found on PATH. Each test builds a fresh Shop, whose
 * ScriptedDialogs member records the URLs handed out and the messages shown, so the assertions
 * read those lists instead of the screen. The calculator tests point PATH at a temporary folder of
 * shell scripts that each create a marker file when run.
 */
#include "common/app_context.h"
#include "common/widgets/window_host.h"
#include "scripted_dialogs.h"
#include "shell/desktop_calculator.h"
#include "shell/help_menus.h"
#include "shell/main_window.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestHelpMenus : public QObject {
    Q_OBJECT
private slots:
    void documentsAndWebPage_data();
    void documentsAndWebPage();
    void helpDocumentsAreShipped_data();
    void helpDocumentsAreShipped();
    void infoDialogs_data();
    void infoDialogs();
    void calculatorOnThePath();
    void noCalculatorDoesNothing();
};

namespace {

// Members are built in declaration order, so the dialog recorder exists before the main window and
// its menus. The constructor body runs only after all three exist, fills the context with the
// window's host, and then wires the help menus to that context.
struct Shop {
    Shop()
    {
        context.host = main.host();
        context.mainWindow = &main;
        wireHelpMenus(main, context);
        main.show();
    }
    ScriptedDialogs dialogs;
    MainWindow main{"光明灯饰"};
    AppContext context;
};

// PATH set to one folder for the life of the object.
struct OnlyOnPath {
    // The constructor saves the old PATH bytes and the destructor puts them back, so an assertion
    // that returns early from a test still restores PATH.
    explicit OnlyOnPath(const QString &dir) : saved(qgetenv("PATH")) { qputenv("PATH", dir.toLocal8Bit()); }
    ~OnlyOnPath() { qputenv("PATH", saved); }
    QByteArray saved;
};

// The script's only effect is to create the marker file, and it is executable by its owner only. A
// failing QVERIFY here returns from this helper only, and the failure is still recorded for the
// test.
void writeScript(const QString &path, const QString &marker)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(marker).toLocal8Bit());
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Resolves a name in the running test binary's folder, where the help document URLs are expected
// to point.
QString besideProgram(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace

void TestHelpMenus::documentsAndWebPage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("操作说明") << "N804" << QUrl::fromLocalFile(besideProgram("进销存操作说明书.html"));
    QTest::newRow("常见问题") << "N805" << QUrl::fromLocalFile(besideProgram("进销存功能问答.txt"));
    QTest::newRow("网站") << "N808" << QUrl("https://example.com/jxc");
}

void TestHelpMenus::documentsAndWebPage()
{
    QFETCH(QString, item);
    QFETCH(QUrl, url);
    Shop shop;
    shop.main.action(item)->trigger();
    QCOMPARE(shop.dialogs.openedUrls, QList<QUrl>{url});
    // Nothing to open it with: the desktop's concern, the program says nothing.
    shop.dialogs.urlsOpen = false;
    // The second trigger runs with opening failing, yet the URL is still handed out (the count
    // goes to 2) and no message or modal window follows.
    shop.main.action(item)->trigger();
    QCOMPARE(shop.dialogs.openedUrls.size(), 2);
    QVERIFY(shop.dialogs.shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestHelpMenus::helpDocumentsAreShipped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("manual") << HelpDocuments::Manual << "业务导航图";
    QTest::newRow("questions") << HelpDocuments::Questions << "计算零钱";
}

void TestHelpMenus::helpDocumentsAreShipped()
{
    QFETCH(QString, name);
    QFETCH(QString, mentions);
    // The build copies them from the sources beside the program (in the
    // program's folder, not this test's).
    QFile shipped(qEnvironmentVariable("JXC_BIN_DIR") + "/" + name);
    // The file name is printed on failure, so a missing copy names the place where it was looked
    // for. Both folders come from environment variables set outside this test.
    QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
    QFile source(qEnvironmentVariable("JXC_SOURCE_DIR") + "/data/help/" + name);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();
    // The shipped copy must be byte-for-byte equal to its source, and a phrase known to be in it
    // shows that it is the right document.
    QCOMPARE(text, source.readAll());
    QVERIFY(QString::fromUtf8(text).contains(mentions));
}

void TestHelpMenus::infoDialogs_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("opensWebPage");
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("about") << "N809" << "Fgy1" << "关于本软件" << false << false;
    QTest::newRow("about, Esc") << "N809" << "Fgy1" << "关于本软件" << false << true;
    QTest::newRow("contact") << "N807" << "Fzhuce1" << "联系本软件" << true << false;
    QTest::newRow("contact, top level") << "N7" << "Fzhuce1" << "联系本软件" << true << true;
}

void TestHelpMenus::infoDialogs()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(bool, opensWebPage);
    QFETCH(bool, byEsc);
    Shop shop;
    // The main window must be active first, so the modal widget read below is the dialog that the
    // item opens.
    QVERIFY(QTest::qWaitForWindowActive(&shop.main));
    shop.main.action(item)->trigger();
    // The QPointer turns null once the dialog is deleted, which is how the last check sees that it
    // is gone.
    QPointer<QDialog> d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    QVERIFY(d);
    QCOMPARE(d->objectName(), dialog);
    QCOMPARE(d->windowTitle(), caption);
    QCOMPARE(d->parentWidget(), &shop.main);
    // Only the contact item also opens the web page as it shows. The about item hands out nothing.
    QCOMPARE(shop.dialogs.openedUrls,
             opensWebPage ? QList<QUrl>{QUrl("https://example.com/jxc")} : QList<QUrl>{});
    // The maker's address is on it to copy.
    bool addressShown = false;
    for (QLabel *l : d->findChildren<QLabel *>())
        addressShown = addressShown || l->text().contains("https://example.com/jxc");
    QVERIFY(addressShown);
    // A screenshot is taken only when JXC_GRAB_DIR is set, and no assertion depends on it.
    if (qEnvironmentVariableIsSet("JXC_GRAB_DIR"))
        d->grab().save(qEnvironmentVariable("JXC_GRAB_DIR") + "/" + dialog + ".png");
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Both Esc and the BitBtn1 button must close the dialog and delete it. Deletion is deferred,
    // so QTRY waits for the pointer to clear.
    if (byEsc)
        QTest::keyClick(d, Qt::Key_Escape);
    else
        d->findChild<QPushButton *>("BitBtn1")->click();
    QTRY_VERIFY(d.isNull());
}

void TestHelpMenus::calculatorOnThePath()
{
    QTemporaryDir bin;
    const QString marker = bin.filePath("started");
    // Both names are on PATH, yet find() must return galculator, so galculator comes before xcalc
    // in its search order.
    writeScript(bin.filePath("xcalc"), marker);
    writeScript(bin.filePath("galculator"), marker);
    OnlyOnPath path(bin.path());
    // The first one of the list that is installed.
    QCOMPARE(DesktopCalculator::find(), bin.filePath("galculator"));
    Shop shop;
    shop.main.action("N801")->trigger();
    // The program starts on its own, so QTRY polls until the marker file appears.
    QTRY_VERIFY(QFile::exists(marker));
    QVERIFY(shop.dialogs.shown.isEmpty());
}

void TestHelpMenus::noCalculatorDoesNothing()
{
    QTemporaryDir bin;
    OnlyOnPath path(bin.path());
    // With an empty folder as PATH, find() gives an empty string and start() returns false. The
    // menu item then shows no message, opens no URL and opens no dialog.
    QCOMPARE(DesktopCalculator::find(), QString());
    QVERIFY(!DesktopCalculator::start());
    Shop shop;
    shop.main.action("N801")->trigger();
    QVERIFY(shop.dialogs.shown.isEmpty());
    QVERIFY(shop.dialogs.openedUrls.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestHelpMenus)
#include "tst_help_menus.moc"
