/*
 * Builds a test shop database from a seed. It creates the file from the schema and opens it under
 * a unique connection name. One transaction then inserts partners, employees, products and two
 * recipes. Next, a CrashDriver runs 80 steps of history, and finally the products with even ids
 * get unit costs with four decimals. A DbError raised during the history or the cost rewrite is
 * caught and its message reported; the connection is closed whatever the outcome.
 */
#include "shop_generator.h"

#include "common/database/database.h"
#include "common/database/stored_figure.h"
#include "common/widgets/record_writer.h"
#include "crash_driver.h"
#include "documents/recipe_kind.h"
#include "documents/recipe_store.h"
#include "masterdata/partner_lists.h"
#include "masterdata/product_store.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUuid>

namespace {

struct Product {
    const char *txm, *ppgg, *dw;
};

// Code, name and unit; the bulb and the spotlight are also kept by the box.
const Product Products[] = {
    {"DP5", "LED灯泡 5W", "个"},  {"DP5", "LED灯泡 5W", "盒"},  {"DZ30", "灯罩 D30", "个"},
    {"DZE27", "灯座 E27", "个"},  {"DX1", "吊线 1米", "条"},    {"DD3", "吊灯 DD-3", "套"},
    {"TDTZ", "筒灯套装", "箱"},   {"SD7", "射灯 SD-7", "个"},   {"SD7", "射灯 SD-7", "箱"},
    {"SJDD", "水晶吊灯 K9", "盏"}, {"TD2", "台灯 TD-2", "台"},  {"BD5", "壁灯 BD-5", "个"},
};

void addRecord(const QSqlDatabase &db, const RecordFormSetup &setup, QStringList texts)
{
    // Missing trailing fields are padded with empty strings, so texts lines up with every field of
    // the form.
    while (texts.size() < setup.fields.size())
        texts << QString();
    // Any truthy result from insert is treated as a refusal and thrown, with the record's first
    // text in the message.
    if (RecordWriter(db, setup).insert(texts, nullptr))
        throw DbError(QStringLiteral("refused: ") + texts.first());
}

void masterData(const QSqlDatabase &db, QRandomGenerator &rng)
{
    for (const char *name : {"光明灯具厂", "欧普照明", "雷士照明"})
        addRecord(db, PartnerLists::suppliers().record, {QString::fromUtf8(name)});
    for (const char *name : {"华艺灯饰", "古镇灯城", "零售客户"})
        addRecord(db, PartnerLists::customers().record, {QString::fromUtf8(name)});
    for (const char *name : {"张三", "李四"})
        addRecord(db, PartnerLists::employees().record, {QString::fromUtf8(name), QStringLiteral("男"), {}, {}, {}, {},
                                                         QStringLiteral("0")});
    // ids keeps the order of Products, so the recipe rows below address products by their index in
    // that array.
    QList<qint64> ids;
    for (const Product &p : Products) {
        ProductStore::Texts t = ProductStore::blank();
        t[ProductStore::Lb] = QStringLiteral("灯具");
        t[ProductStore::Txm] = QString::fromUtf8(p.txm);
        t[ProductStore::Ppgg] = QString::fromUtf8(p.ppgg);
        t[ProductStore::Dw] = QString::fromUtf8(p.dw);
        // The raw value is a multiple of 100, so toString2 loses nothing. fourDecimalCosts later
        // adds 1 to 99 raw units to some of these costs.
        const Money cost = Money::fromRaw(100 * (100 + rng.bounded(20000)));
        t[ProductStore::Jj] = cost.toString2();
        t[ProductStore::Kcjg] = cost.toString2();
        t[ProductStore::Kcsl] = QString::number(rng.bounded(50));
        qint64 id = 0;
        // Products are written through ProductStore directly, not through the form's use case. A
        // truthy result is thrown as a DbError.
        if (ProductStore(db).insert(t, &id))
            throw DbError(QStringLiteral("refused: ") + QString::fromUtf8(p.ppgg));
        ids << id;
    }
    // The pendant is assembled from shade, socket and cord; the downlight set splits into bulbs and shades.
    RecipeStore zu(db, RecipeKind::assembly());
    // The third argument is the coefficient. An empty Quantity leaves the working quantity unset
    // until a quantity is entered.
    zu.add(ids[5], ids[2], Money::fromInt(3), Quantity());
    zu.add(ids[5], ids[3], Money::fromInt(3), Quantity());
    zu.add(ids[5], ids[4], Money::fromRaw(15000), Quantity());
    RecipeStore chai(db, RecipeKind::split());
    chai.add(ids[6], ids[0], Money::fromInt(10), Quantity());
    chai.add(ids[6], ids[2], Money::fromInt(10), Quantity());
}

// Every other product ends up with a unit cost of four decimals, as an older
// shop or a restored backup holds one: the rules that keep a unit cost must
// keep all of it, the ones that set one set it anew.
void fourDecimalCosts(const QSqlDatabase &db, QRandomGenerator &rng)
{
    QList<QVariantList> rows;
    // Rows are collected first and updated afterwards, so no update runs while the select is still
    // being read.
    QSqlQuery q = Database::exec(db, QStringLiteral("select id, kcsl, kcjg from sp where id % 2 = 0"));
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2)};
    for (const QVariantList &r : rows) {
        const Quantity kcsl = StoredFigure::tryRead(r[1]).value();
        // For example, a raw cost of 25000 becomes a value between 25001 and 25099.
        const Money kcjg = Money::fromRaw(StoredFigure::tryRead(r[2]).value().raw() + 1 + rng.bounded(99));
        Database::exec(db, QStringLiteral("update sp set kcjg = ?, kcje = ? where id = ?"),
                       {StoredFigure::bindExact(kcjg), StoredFigure::bind(kcsl.times(kcjg).value_or(Money())), r[0]});
    }
}

} // namespace

bool ShopGenerator::make(const QString &path, quint32 seed, const QString &workbook, const QString &workDir,
                         QString *error)
{
    if (!Database::createFromSchema(path, error))
        return false;
    // A fresh UUID in the name keeps this connection apart from any other open in the process.
    const QString name = QStringLiteral("generator-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!Database::open(path, name, error))
        return false;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::database(name);
        QRandomGenerator rng(seed);
        Failure failure;
        // Master data goes in as one transaction. On failure its detail goes to error and no
        // history runs.
        ok = Database::transaction(db, [&] { masterData(db, rng); }, &failure);
        if (!ok && error)
            *error = failure.detail;
        if (ok) {
            try {
                CrashDriver history(db, seed, workbook, workDir);
                // prepare must succeed before the first step, and each step runs only if the one
                // before it succeeded.
                ok = history.prepare(nullptr, QString(), error);
                for (int i = 0; ok && i < 80; ++i)
                    ok = history.step();
                // The cost rewrite comes after the history, so every history step runs on costs
                // with at most two decimals.
                if (ok && !Database::transaction(db, [&] { fourDecimalCosts(db, rng); }, &failure)) {
                    ok = false;
                    if (error)
                        *error = failure.detail;
                }
            } catch (const DbError &e) {
                ok = false;
                if (error)
                    *error = e.message();
            }
        }
    }
    // The block above has already ended db's lifetime, so no QSqlDatabase handle is still in use
    // when the connection is closed.
    Database::close(name);
    return ok;
}
