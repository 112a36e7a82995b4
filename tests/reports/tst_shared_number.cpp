// Two documents of one kind under one number, as a file written before
// numbers became identities may hold them: every operation that finds a
// document by its number refuses with a message naming the number, and
// writes nothing.
#include "common/lists/list_grid.h"
#include "database_snapshot.h"
#include "document_list_shop.h"
#include "documents/document_entry_form.h"
#include "documents/document_session.h"
#include "documents/document_viewer.h"
#include "widget_lookup.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

const QDate Today(2026, 3, 5);

// The kind's document list, showing every document.
ListWindow *openList(DocumentListShop &shop, const DocumentKind &kind)
{
    ListWindow *list = &kind == &DocumentKind::purchase()
        ? shop.open(DocumentLists::PurchaseWindow, &DocumentLists::purchases)
        : &kind == &DocumentKind::movement() ? shop.open(DocumentLists::MovementWindow, &DocumentLists::movements)
                                             : shop.open(DocumentLists::SalesWindow, &DocumentLists::sales);
    list->runFilter({});
    return list;
}

// A document of `party` with one line of A, saved through its entry session; its number.
QString saveDocument(const TestDatabase &t, const DocumentKind &kind, const QString &party, bool approve)
{
    DocumentSession s(t.db(), kind);
    s.start(Today);
    if (s.addLine({"A", "A灯", "个", Quantity::fromInt(2), Money::parse("100"), Money::parse("10")}))
        return {};
    DocumentHeader h;
    h.rq = Today;
    h.jsr = "张三";
    h.party = party;
    h.paid = kind.hasMoney() ? Money::parse("40") : Money();
    const auto out = s.save(h, approve, "系统管理员", Today);
    return out.saved() ? out.savedNumber : QString();
}

// The document `from` with all its rows put under the number `to`.
void renumber(const TestDatabase &t, const DocumentKind &kind, const QString &from, const QString &to)
{
    QStringList tables{kind.headerTable, kind.lineTable, kind.ledgerTable};
    if (kind.hasMoney())
        tables << kind.settlementTable;
    for (const QString &table : tables)
        t.exec(QString("update %1 set dh = ? where dh = ?").arg(table), {to, from});
}

// The two partners of the documents under one number.
QStringList partners(const DocumentKind &kind)
{
    return kind.hasMoney() ? QStringList{"北方灯具厂", "华南灯饰厂"} : QStringList{"报损", "盘盈"};
}

} // namespace

class TestSharedNumber : public QObject {
    Q_OBJECT
private slots:
    void refusedAndNothingWritten_data();
    void refusedAndNothingWritten();
};

void TestSharedNumber::refusedAndNothingWritten_data()
{
    QTest::addColumn<const DocumentKind *>("kind");
    QTest::addColumn<QString>("operation");    // the button's word
    QTest::addColumn<QString>("message");
    const QList<QPair<const DocumentKind *, QString>> kinds{{&DocumentKind::purchase(), "CGD20260305001"},
                                                           {&DocumentKind::wholesale(), "PFD20260305001"},
                                                           {&DocumentKind::retail(), "XSD20260305001"},
                                                           {&DocumentKind::movement(), "YDD20260305001"}};
    for (const auto &[kind, dh] : kinds)
        for (const QString operation : {"反审", "删除", "取单", "结单", "挂单", "查单", "打印"})
            QTest::addRow("%s %s", qPrintable(kind->title), qPrintable(operation))
                << kind << operation << "单号" + dh + "有两张以上的单据，无法区分，不能" + operation + "！";
}

void TestSharedNumber::refusedAndNothingWritten()
{
    QFETCH(const DocumentKind *, kind);
    QFETCH(QString, operation);
    QFETCH(QString, message);
    DocumentListShop shop;
    shop.t.exec("insert into sp (txm, ppgg, dw, kcsl, kcjg, kcje) values ('A', 'A灯', '个', 10, 10, 100)");
    const bool fromTheList = operation == "反审" || operation == "删除";
    const bool viewed = operation == "查单" || operation == "打印";
    const QString dh = saveDocument(shop.t, *kind, partners(*kind)[0], fromTheList || viewed);
    const QString other = saveDocument(shop.t, *kind, partners(*kind)[1], fromTheList || viewed);
    QVERIFY(!dh.isEmpty() && !other.isEmpty());
    QString before;

    if (operation == "查单") {
        renumber(shop.t, *kind, other, dh);
        ListWindow *list = openList(shop, *kind);
        list->grid()->selectRow(1);
        before = databaseSnapshot(shop.t);
        child<QToolButton>(list, "SB55")->click();
        // Nothing shown: no viewer with one document's header over both documents' lines.
        QVERIFY(!shop.host.find(kind->viewerName));
        QCOMPARE(shop.area.subWindowList().size(), 1);
    } else if (operation == "打印") {
        // Viewed while its number was its own; the other document then came under it.
        ListWindow *list = openList(shop, *kind);
        const int row = columnTexts(list->grid()->model(), list->grid()->columnOf("dh")).indexOf(dh);
        list->grid()->selectRow(row);
        child<QToolButton>(list, "SB55")->click();
        auto *viewer = qobject_cast<DocumentViewer *>(shop.host.find(kind->viewerName));
        QVERIFY(viewer);
        QCOMPARE(viewer->currentNumber(), dh);
        renumber(shop.t, *kind, other, dh);
        before = databaseSnapshot(shop.t);
        child<QPushButton>(viewer, "BB5")->click();
        QVERIFY(shop.dialogs.previews.isEmpty());
        // A step onto the other row, now of the same number, is refused too;
        // the document shown stays.
        const int at = viewer->currentIndex();
        at == 0 ? viewer->last() : viewer->first();
        QCOMPARE(viewer->currentIndex(), at);
        QCOMPARE(child<QLineEdit>(viewer, qPrintable(kind->partyColumn))->text(), partners(*kind)[0]);
        QCOMPARE(shop.dialogs.texts(),
                 QStringList{message} << QString(message).replace("不能打印", "不能查单"));
        QVERIFY(shop.host.find(kind->viewerName));
        QCOMPARE(shop.dialogs.shown.first().caption, QString("警告"));
        QCOMPARE(databaseSnapshot(shop.t), before);
        return;
    } else if (fromTheList) {
        renumber(shop.t, *kind, other, dh);
        ListWindow *list = openList(shop, *kind);
        QCOMPARE(columnTexts(list->grid()->model(), list->grid()->columnOf("dh")), (QStringList{dh, dh}));
        list->grid()->selectRow(1);
        before = databaseSnapshot(shop.t);
        shop.dialogs.answers.enqueue(true);
        child<QToolButton>(list, operation == "反审" ? "SB44" : "SB66")->click();
        QVERIFY(shop.dialogs.answers.isEmpty());   // the list asked its question first
    } else {
        DocumentEntryForm form(*kind, shop.context);
        form.show();
        auto *number = child<QLineEdit>(&form, "dh");
        if (operation == "取单") {
            renumber(shop.t, *kind, other, dh);
            // A document in hand, with a line, which the refused resume must not drop.
            ProductRow product;
            product.txm = "A";
            product.ppgg = "A灯";
            product.dw = "个";
            form.appendChosenProduct(product);
            const QString own = number->text();
            before = databaseSnapshot(shop.t);
            QVERIFY(before.contains(own));
            QVERIFY(!form.resumeDocument(dh));
            QCOMPARE(number->text(), own);
            QCOMPARE(form.windowTitle(), kind->newCaption());
        } else {
            // Resumed while its number was its own; the other document then came under it.
            QVERIFY(form.resumeDocument(dh));
            renumber(shop.t, *kind, other, dh);
            before = databaseSnapshot(shop.t);
            child<QAbstractButton>(&form, operation == "结单" ? "BB4" : "BB5")->click();
            QCOMPARE(number->text(), dh);
            QCOMPARE(form.windowTitle(), kind->modifyCaption());
        }
    }
    QCOMPARE(shop.dialogs.shown.size(), fromTheList ? 2 : 1);
    QCOMPARE(shop.dialogs.lastText(), message);
    QCOMPARE(shop.dialogs.shown.last().caption, QString("警告"));
    QCOMPARE(databaseSnapshot(shop.t), before);
}

QTEST_MAIN(TestSharedNumber)
#include "tst_shared_number.moc"
