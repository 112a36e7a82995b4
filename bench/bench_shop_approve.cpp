// Approving a purchase document of 50 lines on the ten-year shop (a copy of
// it, so the cached shop stays as made): the program's 结单 (DocumentSession
// saving and posting in one transaction) beside the same rows written with
// bare prepared statements. The lines are staged before the clock runs.
#include "bare_posting.h"
#include "bench_summary.h"
#include "shop_generator.h"

#include "common/database/database.h"
#include "common/session.h"
#include "documents/document_session.h"
#include "documents/product_match.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int LinesPerDocument = 50;
constexpr double Factor = 1.5;
const QString Supplier = QStringLiteral("广州华艺照明电器厂");
const QString Employee = QStringLiteral("王伟");

// A copy of the shop for one side, with its products' names to stage lines of.
struct ShopCopy {
    QTemporaryDir dir;
    QString path;
    QString connection;
    QSqlDatabase db;
    QList<ProductMatch::Product> products;

    explicit ShopCopy(const QString &name) : connection(name)
    {
        path = dir.filePath(QStringLiteral("shop.db"));
        if (!QFile::copy(BenchShop::path(), path))
            qFatal("cannot copy the bench shop");
        db = BenchShop::open(path, connection);
        QSqlQuery q = Database::exec(db, QStringLiteral("select txm, ppgg, dw from sp order by id"));
        while (q.next())
            products << ProductMatch::Product{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    }
    ~ShopCopy()
    {
        db = QSqlDatabase();
        Database::close(connection);
    }
};

// The days after the shop's ten years, 900 documents a day (the daily limit is 999).
QDate dayOf(int document) { return QDate(2025, 1, 2).addDays(document / 900); }

// Both sides on copies of the shop: the program's session, and the bare
// statements on a connection of their own that also stages their lines, so
// its page cache stays as warm as the program's.
struct Approvals {
    ShopCopy oursShop{QStringLiteral("approve-ours")};
    ShopCopy bareShop{QStringLiteral("approve-bare")};
    DocumentSession session{oursShop.db, DocumentKind::purchase()};
    DocumentSession numbers{bareShop.db, DocumentKind::purchase()};
    sqlite3 *bareDb = nullptr;
    std::unique_ptr<BareStatement> bareLine;
    std::unique_ptr<BarePurchasePosting> bare;
    const DocumentHeader header{dayOf(0), Employee, Supplier, QString(), {}, {}, {}, {}, Money::fromInt(100)};
    BarePurchasePosting::Header bareHeader;
    int ourDocuments = 0, bareDocuments = 0;

    Approvals()
    {
        sqlite3_open(QFile::encodeName(bareShop.path).constData(), &bareDb);
        bareLine = std::make_unique<BareStatement>(
            bareDb, "insert into cgglc (dh, bj, txm, ppgg, dw, sl, jg, je) values (?, 'dz', ?, ?, ?, ?, 12.5, ?)");
        bare = std::make_unique<BarePurchasePosting>(bareDb);
        session.start(dayOf(0));
    }
    ~Approvals()
    {
        bare.reset();
        bareLine.reset();
        sqlite3_close(bareDb);
    }

    void prepareOurs()
    {
        if (ourDocuments % 900 == 0)
            session.start(dayOf(ourDocuments));
        Database::transaction(oursShop.db, [&] {
            for (int l = 0; l < LinesPerDocument; ++l) {
                const ProductMatch::Product &p = product(oursShop, ourDocuments, l);
                session.addLine({p.txm, p.ppgg, p.dw, Quantity::fromInt(quantity(l)), Money::parse(QStringLiteral("12.5")), {}});
            }
        });
    }
    void ours()
    {
        const DocumentSession::SaveOutcome out = session.save(header, true, Session::Administrator, dayOf(ourDocuments));
        if (!out.saved())
            qFatal("not approved: %s", qPrintable(out.error));
        ++ourDocuments;
    }

    void prepareBare()
    {
        numbers.start(dayOf(bareDocuments));   // the next number, as the program takes it
        const QDate day = dayOf(bareDocuments);
        bareHeader = {numbers.number().toUtf8(), day.toString(Qt::ISODate).toUtf8(), dayOf(0).toString(Qt::ISODate).toUtf8(),
                      Supplier.toUtf8(), Employee.toUtf8(), 100};
        sqlite3_exec(bareDb, "begin", nullptr, nullptr, nullptr);
        for (int l = 0; l < LinesPerDocument; ++l) {
            const ProductMatch::Product &p = product(bareShop, bareDocuments, l);
            bareLine->text(1, bareHeader.dh).text(2, p.txm.toUtf8()).text(3, p.ppgg.toUtf8()).text(4, p.dw.toUtf8())
                .number(5, quantity(l)).number(6, quantity(l) * 12.5);
            bareLine->step();
            bareLine->done();
        }
        sqlite3_exec(bareDb, "commit", nullptr, nullptr, nullptr);
    }
    void barely()
    {
        bare->approve(bareHeader);
        ++bareDocuments;
    }

    static const ProductMatch::Product &product(const ShopCopy &shop, int document, int line)
    {
        return shop.products.at((document * 7919 + line * 401) % shop.products.size());
    }
    static int quantity(int line) { return 1 + line % 9; }
};

const bool registered = [] {
    BenchSummary::compare("approving a 50-line purchase document (vs bare statements)", "approve/50_lines", Factor, [] {
        auto a = std::make_shared<Approvals>();
        return BenchSummary::Sides{[a] { a->prepareOurs(); }, [a] { a->ours(); }, [a] { a->prepareBare(); },
                                   [a] { a->barely(); }};
    }, 300);
    return true;
}();

} // namespace
