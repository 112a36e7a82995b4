// What a write costs the window that made it while other windows are open,
// on a copy of the ten-year shop: 结单 of a wholesale document with the
// sales statistics by customer open behind it, to the next number shown
// (and whatever the approval left for the event loop done); and 新增 of a
// product in the product list over 20,000 products, from 保存 to the saved
// row drawn, current. Beside them, what the statistics costs when it comes
// to the front afterwards (it re-queries then, not while the clerk approves).
#include "bench_summary.h"
#include "bench_window.h"
#include "shop_generator.h"

#include "common/database/database.h"
#include "common/lists/list_grid.h"
#include "common/lists/list_window.h"
#include "common/widgets/window_host.h"
#include "documents/document_entry_form.h"
#include "masterdata/product_form.h"
#include "masterdata/product_list.h"
#include "masterdata/product_row.h"
#include "reports/ledger_kind.h"
#include "reports/statistics.h"
#include "shell/stderr_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

namespace {

constexpr double ApprovingMs = 100;
constexpr double AddingMs = 100;
constexpr int LinesPerDocument = 10;

// A message box would wait for a click that never comes: any message ends the run.
class NoMessages : public StderrDialogs {
protected:
    void showMessage(QWidget *, Icon, const QString &, const QString &text) override
    {
        qFatal("unexpected message: %s", qPrintable(text));
    }
};

// The main window's work area on a copy of the shop (the benchmarks write).
struct Desk {
    NoMessages messages;
    QTemporaryDir dir;
    QSqlDatabase db;
    QMdiArea area;
    WindowHost host{&area};
    AppContext context;

    Desk()
    {
        const QString path = dir.filePath(QStringLiteral("shop.db"));
        if (!QFile::copy(BenchShop::path(), path))
            qFatal("cannot copy the bench shop");
        db = BenchShop::open(path, QStringLiteral("changes"));
        context = BenchWindow::administrator(db);
        context.host = &host;
        area.resize(1200, 800);
        area.show();
        Dialogs::setInstance(&messages);
    }
    ~Desk()
    {
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dialogs::setInstance(nullptr);
        context = AppContext();
        db = QSqlDatabase();
        Database::close(QStringLiteral("changes"));
    }
};

// The sales statistics by customer run and drawn, then a wholesale entry
// form opened in front of it.
struct Approving {
    Desk desk;
    ListWindow *statistics = nullptr;
    DocumentEntryForm *form = nullptr;
    QList<ProductRow> products;

    Approving()
    {
        const ListSpec spec = Statistics::spec(LedgerKind::sales());
        statistics = qobject_cast<ListWindow *>(
            desk.host.show(QStringLiteral("TFxstj1"), [&] { return new ListWindow(spec, desk.context); }));
        if (!statistics || !statistics->run(spec.statementFor(BenchWindow::untouched(spec.conditions, 1))))
            qFatal("the statistics failed");
        benchmark::DoNotOptimize(statistics->grab().cacheKey());
        form = qobject_cast<DocumentEntryForm *>(desk.host.show(QStringLiteral("Ftjpfd1"), [&] {
            return new DocumentEntryForm(DocumentKind::wholesale(), desk.context);
        }));
        if (!form)
            qFatal("no entry form");
        QSqlQuery q = Database::exec(desk.db, QStringLiteral("select * from sp where kcsl > 100 order by id limit ?"),
                                     {LinesPerDocument});
        while (q.next())
            products << ProductRow::fromRecord(q.record());
        customer = Database::scalar(desk.db, QStringLiteral("select mc from kh order by id limit 1")).toString();
        employee = Database::scalar(desk.db, QStringLiteral("select xm from yg order by id limit 1")).toString();
        // The clerk's pickers, answered at once: the form takes the employee
        // and the customer only as chosen, never from the fields' text.
        DocumentEntryForm::Hooks hooks;
        hooks.pickEmployee = [this](QWidget *) { return employee; };
        hooks.pickParty = [this](DocumentEntryForm *) {
            return std::optional<DocumentEntryForm::PartyChoice>({customer, QString()});
        };
        form->setHooks(hooks);
    }

    // Enter in an empty picked field opens its picker.
    void pick(const char *field)
    {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(form->findChild<QLineEdit *>(QString::fromLatin1(field)), &enter);
    }

    void stage()
    {
        pick("jsr");
        pick("kh");
        for (const ProductRow &p : products)
            form->appendChosenProduct(p);
        number = form->findChild<QLineEdit *>(QStringLiteral("dh"))->text();
    }

    // 结单 (F8 presses BB4), to the next number shown and the event loop idle.
    void approve()
    {
        form->findChild<QPushButton *>(QStringLiteral("BB4"))->click();
        QCoreApplication::processEvents();
        if (form->findChild<QLineEdit *>(QStringLiteral("dh"))->text() == number)
            qFatal("not approved");
    }

    QString customer, employee, number;
};

void approving(benchmark::State &state)
{
    Approving a;
    for (auto _ : state) {
        state.PauseTiming();
        a.stage();
        state.ResumeTiming();
        a.approve();
    }
    // It did not re-query while the form worked: it does when looked at.
    state.counters["statistics waits"] = a.statistics->isStale() ? 1 : 0;
}

// Approving once more, then bringing the statistics to the front: the re-query it owes.
void statisticsToTheFront(benchmark::State &state)
{
    Approving a;
    for (auto _ : state) {
        state.PauseTiming();
        a.desk.host.bringToFront(QStringLiteral("Ftjpfd1"));
        a.stage();
        a.approve();
        state.ResumeTiming();
        a.desk.host.bringToFront(QStringLiteral("TFxstj1"));
        benchmark::DoNotOptimize(a.statistics->grab().cacheKey());
    }
}

// The product list drawn, and its 新增 form open.
struct Adding {
    Desk desk;
    ListWindow *list = nullptr;
    ProductForm *form = nullptr;
    int added = 0;

    Adding()
    {
        list = qobject_cast<ListWindow *>(
            desk.host.show(QStringLiteral("TFsp1"), [&] { return ProductList::create(desk.context); }));
        if (!list)
            qFatal("no product list");
        benchmark::DoNotOptimize(list->grab().cacheKey());
        list->button(QStringLiteral("SB44"))->click();
        form = list->findChild<ProductForm *>(QStringLiteral("Ftjsp1"));
        if (!form)
            qFatal("no product form");
        choose(ProductStore::Field::Lb, QStringLiteral("吸顶灯"));
        choose(ProductStore::Field::Dw, QStringLiteral("个"));
    }

    // The clerk double-clicks the field and chooses the name in its list:
    // the form takes a category and a unit only as chosen there.
    void choose(ProductStore::Field field, const QString &name)
    {
        QTimer::singleShot(0, [name] {
            QWidget *list = QApplication::activeModalWidget();
            auto *grid = list ? list->findChild<QTableView *>(QStringLiteral("DBGrid1")) : nullptr;
            if (!grid)
                qFatal("no list to choose from");
            const QModelIndexList found = grid->model()->match(grid->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                               Qt::MatchExactly);
            if (found.isEmpty())
                qFatal("no %s in the list", qPrintable(name));
            grid->setCurrentIndex(found.first());
            list->findChild<QPushButton *>(QStringLiteral("xuan"))->click();
        });
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(form->edit(field), &click);
        if (form->edit(field)->text() != name)
            qFatal("%s not chosen", qPrintable(name));
    }

    // A name no product has, read like the shop's own names.
    void name()
    {
        form->edit(ProductStore::Field::Ppgg)->setText(QStringLiteral("测试吸顶灯 %1").arg(++added));
    }

    // 保存, to the saved row drawn and current.
    void save()
    {
        const QString name = form->edit(ProductStore::Field::Ppgg)->text();
        form->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        benchmark::DoNotOptimize(list->grab().cacheKey());
        const std::optional<QSqlRecord> current = list->currentRecord();
        if (!current || current->value(QStringLiteral("ppgg")).toString() != name)
            qFatal("the new product is not current");
    }
};

void adding(benchmark::State &state)
{
    Adding a;
    for (auto _ : state) {
        state.PauseTiming();
        a.name();
        state.ResumeTiming();
        a.save();
    }
    state.counters["rows held"] = a.list->grid()->rowCount();
}

const bool registered = [] {
    BenchSummary::wallClock("changes/approving_with_statistics_open", approving, 20);
    BenchSummary::ceiling("approving with 销售统计表 by customer open", "changes/approving_with_statistics_open",
                          ApprovingMs, {"statistics waits"});
    BenchSummary::wallClock("changes/statistics_to_the_front", statisticsToTheFront, 2);
    BenchSummary::note("  销售统计表 by customer, brought to the front after it", "changes/statistics_to_the_front");
    BenchSummary::wallClock("changes/adding_a_product", adding, 20);
    BenchSummary::ceiling("adding a product to the product list", "changes/adding_a_product", AddingMs, {"rows held"});
    return true;
}();

} // namespace
