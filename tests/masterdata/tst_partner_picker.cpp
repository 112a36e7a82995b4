/*
 * Checks the picker dialog that chooses a supplier, customer or employee: its look, its live name
 * search, the warning when nothing can be chosen, adding a row from inside it, and the modal
 * choose call that returns the whole row. init seeds the three tables with the same three names
 * before every test and cleanup deletes the database and the message collector afterwards, so each
 * test starts fresh. Tests reach the grid and search box through picker.frame(); where choose
 * blocks in a modal loop, a zero-delay timer acts on the active modal widget from inside that
 * loop.
 */
#include "grid_clicks.h"
#include "masterdata/partner_picker.h"
#include "masterdata/picker_grid.h"
#include "scripted_dialogs.h"
#include "test_database.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Kind = PartnerPicker::Kind;
// Lets Kind serve as a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(Kind)

class TestPartnerPicker : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and before each of its data rows.
    void init();
    void cleanup();
    void looks_data();
    void looks();
    void emptySearchWarnsAndStaysOpen_data();
    void emptySearchWarnsAndStaysOpen();
    void addedRowCanBeChosenAtOnce_data();
    void addedRowCanBeChosenAtOnce();
    void searchMatchesNameAnywhere_data();
    void searchMatchesNameAnywhere();
    void chooseReturnsWholeRow();

private:
    // The first-column texts of the rows the grid currently shows.
    static QStringList names(PartnerPicker &picker);
    // Shared columns for addedRowCanBeChosenAtOnce_data: the kind, its table and its name column.
    static void kinds();

    // Owned here: created in init and deleted in cleanup.
    TestDatabase *m_db = nullptr;
    ScriptedDialogs *m_dialogs = nullptr;
};

void TestPartnerPicker::init()
{
    m_db = new TestDatabase;
    m_dialogs = new ScriptedDialogs;
    // The doubled quote stores the single quote of O'Neil灯行, used by the quote search rows.
    m_db->exec("insert into ghs (mc, lxdh, lxdz) values ('华强灯饰', '0760-1', '古镇'), ('强光照明', '', ''), "
               "('O''Neil灯行', '', '')");
    m_db->exec("insert into kh (mc, lxdh, lxdz) values ('华强灯饰', '0760-1', '古镇'), ('强光照明', '', ''), "
               "('O''Neil灯行', '', '')");
    m_db->exec("insert into yg (xm, xb) values ('华强灯饰', '男'), ('强光照明', '女'), ('O''Neil灯行', '男')");
}

void TestPartnerPicker::cleanup()
{
    delete m_dialogs;
    delete m_db;
}

void TestPartnerPicker::kinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
}

QStringList TestPartnerPicker::names(PartnerPicker &picker)
{
    QStringList list;
    PickerGrid *grid = picker.frame()->grid();
    // rowCount counts only the rows the search leaves shown.
    for (int row = 0; row < grid->rowCount(); ++row)
        list << grid->model()->index(row, 0).data().toString();
    return list;
}

void TestPartnerPicker::looks_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("titles");
    // The employee picker shows seven titles; the columns it hides are skipped by looks.
    QTest::newRow("supplier") << Kind::Supplier << "Fghs2" << "选择厂商资料" << "录入厂商名称查询"
        << QStringList{"名称", "联系人", "电话", "传真", "地址", "邮政编码", "开户银行", "银行帐号", "备注"};
    QTest::newRow("customer") << Kind::Customer << "Fkh2" << "选择客户资料" << "录入客户名称查询"
        << QStringList{"名称", "联系人", "电话", "传真", "地址", "邮政编码", "开户银行", "银行帐号", "备注"};
    QTest::newRow("employee") << Kind::Employee << "Fyg2" << "选择员工资料" << "录入员工姓名查询"
        << QStringList{"姓名", "性别", "职务", "部门", "电话", "住址", "备注"};
}

void TestPartnerPicker::looks()
{
    QFETCH(Kind, kind);
    QFETCH(QString, objectName);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(QStringList, titles);
    QWidget owner;
    PartnerPicker picker(kind, m_db->db(), &owner);
    QCOMPARE(picker.objectName(), objectName);
    QCOMPARE(picker.windowTitle(), caption);
    // Fixed dialog size and warm background colour.
    QCOMPARE(picker.size(), QSize(732, 473));
    QCOMPARE(picker.palette().color(QPalette::Window), QColor(255, 251, 240));
    QLineEdit *edit = picker.findChild<QLineEdit *>("Edit1");
    QVERIFY(edit);
    bool labelled = false;
    for (QLabel *l : picker.findChildren<QLabel *>())
        labelled = labelled || (l->buddy() == edit && l->text() == label);
    QVERIFY(labelled);
    QCOMPARE(edit->accessibleName(), label);
    for (const char *b : {"xuan", "xin", "guan"})
        QVERIFY(picker.findChild<QPushButton *>(b));
    QCOMPARE(picker.findChild<QPushButton *>("xuan")->text(), QString("选择"));
    QCOMPARE(picker.findChild<QPushButton *>("xin")->text(), QString("新增"));
    QCOMPARE(picker.findChild<QPushButton *>("guan")->text(), QString("关闭"));

    PickerGrid *grid = picker.findChild<PickerGrid *>("DBGrid1");
    QVERIFY(grid);
    QStringList shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    QCOMPARE(shown, titles);
    // Every row, in entry order; the name column on the light green.
    QCOMPARE(names(picker), (QStringList{"华强灯饰", "强光照明", "O'Neil灯行"}));
    // The name column is painted light green and the others white.
    QCOMPARE(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xE1, 0xFF, 0xE1));
    QCOMPARE(grid->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
}

void TestPartnerPicker::emptySearchWarnsAndStaysOpen_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("supplier") << Kind::Supplier << "没有厂商可选择！";
    QTest::newRow("customer") << Kind::Customer << "没有客户可选择！";
    QTest::newRow("employee") << Kind::Employee << "没有员工可选择！";
}

void TestPartnerPicker::emptySearchWarnsAndStaysOpen()
{
    QFETCH(Kind, kind);
    QFETCH(QString, message);
    QWidget owner;
    PartnerPicker picker(kind, m_db->db(), &owner);
    picker.open();
    QLineEdit *edit = picker.frame()->searchEdit();
    // Setting the text filters at once, without Return, so no row matches before any key is
    // pressed.
    edit->setText("谁也不是");
    QVERIFY(names(picker).isEmpty());
    // Return with nothing to choose warns once and keeps the picker open with no record chosen.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(m_dialogs->shown.size(), 1);
    QCOMPARE(m_dialogs->shown.first().caption, QString("警告"));
    QCOMPARE(m_dialogs->shown.first().icon, Dialogs::Icon::Warning);
    QCOMPARE(m_dialogs->lastText(), message);
    QVERIFY(picker.isVisible());
    QVERIFY(!picker.chosenRecord());
    edit->clear();
    // Clearing the search shows all three seeded rows again.
    QCOMPARE(names(picker).size(), 3);
}

void TestPartnerPicker::addedRowCanBeChosenAtOnce_data()
{
    kinds();
    QTest::newRow("supplier") << Kind::Supplier << "ghs" << "mc";
    QTest::newRow("customer") << Kind::Customer << "kh" << "mc";
    QTest::newRow("employee") << Kind::Employee << "yg" << "xm";
}

void TestPartnerPicker::addedRowCanBeChosenAtOnce()
{
    QFETCH(Kind, kind);
    QFETCH(QString, table);
    QFETCH(QString, name);
    QWidget owner;
    PartnerPicker picker(kind, m_db->db(), &owner);
    // The handler expects the picker itself as parent; it returns true only after inserting the
    // new row.
    picker.setAddHandler([&](QWidget *parent) {
        if (parent != &picker)
            return false;
        m_db->exec(QString("insert into %1 (%2) values ('新来的')").arg(table, name));
        return true;
    });
    picker.open();
    // The search does not match the new row; it is shown and marked all the same.
    picker.frame()->searchEdit()->setText("强");
    picker.findChild<QPushButton *>("xin")->click();
    // Four rows are the three seeded plus the new one, so after an add the search text no longer
    // limits the grid.
    QCOMPARE(names(picker).size(), 4);
    // Return in the grid chooses the current row, which is the one just added, and accepts the
    // dialog.
    QTest::keyClick(picker.frame()->grid(), Qt::Key_Return);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QVERIFY(picker.chosenRecord());
    QCOMPARE(picker.chosenRecord()->value(name).toString(), QString("新来的"));
}

void TestPartnerPicker::searchMatchesNameAnywhere_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    for (Kind kind : {Kind::Supplier, Kind::Customer, Kind::Employee}) {
        // Row names must differ between kinds, so the kind's number prefixes each tag.
        const QByteArray tag = QByteArray::number(int(kind));
        // 强 sits in the middle of 华强灯饰 and at the start of 强光照明, and both match.
        QTest::newRow(tag + " middle") << kind << "强" << QStringList{"华强灯饰", "强光照明"};
        QTest::newRow(tag + " quote") << kind << "O'" << QStringList{"O'Neil灯行"};
        QTest::newRow(tag + " none") << kind << "东" << QStringList{};
    }
}

void TestPartnerPicker::searchMatchesNameAnywhere()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QWidget owner;
    PartnerPicker picker(kind, m_db->db(), &owner);
    picker.frame()->searchEdit()->setText(text);
    // The search runs on setText alone and shows no message, even when nothing matches.
    QCOMPARE(names(picker), expected);
    QVERIFY(m_dialogs->shown.isEmpty());
}

void TestPartnerPicker::chooseReturnsWholeRow()
{
    // The modal way the documents use it: double click in the grid chooses.
    QWidget owner;
    // choose blocks in a modal loop; the timer fires inside it and double-clicks the first row to
    // choose it.
    QTimer::singleShot(0, this, [] {
        auto *picker = qobject_cast<PartnerPicker *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        PickerGrid *grid = picker->frame()->grid();
        const QModelIndex first = grid->model()->index(0, 0);
        grid->setCurrentIndex(first);
        doubleClickRow(grid, 0);
    });
    const std::optional<QSqlRecord> row = PartnerPicker::choose(Kind::Customer, m_db->db(), &owner);
    QVERIFY(row);
    QCOMPARE(row->value("mc").toString(), QString("华强灯饰"));
    // The whole row comes back, not just the name: address and phone of 华强灯饰.
    QCOMPARE(row->value("lxdz").toString() + row->value("lxdh").toString(), QString("古镇0760-1"));

    // Escape closes the picker without a choice, so choose returns an empty optional.
    QTimer::singleShot(0, this, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    QVERIFY(!PartnerPicker::choose(Kind::Customer, m_db->db(), &owner));
}

QTEST_MAIN(TestPartnerPicker)
#include "tst_partner_picker.moc"
