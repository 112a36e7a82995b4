/*
 * Drives the product use cases from the crash test. Each method picks random inputs through the
 * driver context m_c, describes the intended change as a JSON op, and gives m_c.run a callback
 * that performs the change on the database and returns an outcome. The JSON carries the same texts
 * the callback submits, so the model can replay them. add and modify go through ProductEditing,
 * delete goes through RecordWriter inside a transaction, and import goes through MasterDataImport
 * on a copy of the workbook with its mark rewritten.
 */
#include "product_work.h"

#include "common/database/database.h"
#include "common/widgets/record_writer.h"
#include "masterdata/master_data_import.h"
#include "masterdata/product_editing.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Names of the lighting trade the driver gives new products.
const QStringList Names{QStringLiteral("新款吊灯"), QStringLiteral("水晶壁灯"), QStringLiteral("筒灯套装"),
                        QStringLiteral("射灯 SD-9"), QStringLiteral("台灯 TD-5"), QStringLiteral("LED灯泡 9W")};
const QStringList Units{QStringLiteral("个"), QStringLiteral("盏"), QStringLiteral("套"), QStringLiteral("箱")};

QJsonObject textsJson(const ProductStore::Texts &t)
{
    QJsonObject o;
    // Keys are the form's column names, so every field of Texts appears, empty fields as empty
    // strings.
    for (int f = 0; f < ProductStore::FieldCount; ++f)
        o.insert(ProductStore::column(ProductStore::Field(f)), t[f]);
    return o;
}

// What the import workbook holds, after its mark is replaced by `n`: the
// columns of the product form, empty cells empty.
QJsonArray importedProducts(const QString &n)
{
    // numbers fills Jj, Xjpf, Xjls, Kcsl and Kcjg in that order, so each list needs at least five
    // entries.
    auto row = [&](const char *letter, const char *unit, const QStringList &numbers, const char *ms, const char *bz) {
        ProductStore::Texts t;
        t[ProductStore::Lb] = QStringLiteral("灯具");
        t[ProductStore::Txm] = QStringLiteral("CI%1%2").arg(n, QLatin1String(letter));
        t[ProductStore::Ppgg] = QStringLiteral("Crash lamp %1 %2").arg(n, QLatin1String(letter));
        t[ProductStore::Dw] = QString::fromUtf8(unit);
        const ProductStore::Field fields[] = {ProductStore::Jj, ProductStore::Xjpf, ProductStore::Xjls,
                                              ProductStore::Kcsl, ProductStore::Kcjg};
        for (int i = 0; i < 5; ++i)
            t[fields[i]] = numbers[i];
        t[ProductStore::Ms] = QString::fromUtf8(ms);
        t[ProductStore::Bz] = QString::fromUtf8(bz);
        return textsJson(t);
    };
    // These rows must match what the import reads from the workbook, with n in place of its mark;
    // cells left blank here are empty there too.
    return {row("A", "个", {"10", "15", "18", "3", "10"}, "导入", ""),
            row("B", "盏", {"2.5", "4", "5", "12.5", "2.25"}, "", "备注"),
            row("C", "套", {"100", "150", "180", "0", "99.99"}, "", "")};
}

} // namespace

qint64 ProductWork::anyProduct()
{
    const QList<QVariantList> ids = m_c.rows(QStringLiteral("select id from sp order by id"));
    // Ordering by id keeps the candidate list in a fixed order for the pick.
    return ids.isEmpty() ? 0 : m_c.pick(ids)[0].toLongLong();
}

QString ProductWork::price()
{
    return m_c.cents(0, 30000).toShortString();
}

void ProductWork::add()
{
    ProductStore::Texts t = ProductStore::blank();
    t[ProductStore::Lb] = m_c.oneIn(2) ? QStringLiteral("灯具") : QStringLiteral("配件");
    t[ProductStore::Ppgg] = QStringLiteral("%1 %2").arg(m_c.pick(Names), m_c.tag());
    t[ProductStore::Txm] = QStringLiteral("NP") + m_c.tag();
    t[ProductStore::Dw] = m_c.pick(Units);
    // The same product kept in another unit: something to convert.
    if (m_c.oneIn(2)) {
        // This copies code and name but keeps the freshly picked unit. The new row clashes only if
        // the unit matches as well, which isTaken checks next.
        const std::optional<ProductStore::Texts> other = ProductStore(m_c.db()).read(anyProduct());
        if (other) {
            t[ProductStore::Ppgg] = (*other)[ProductStore::Ppgg];
            t[ProductStore::Txm] = (*other)[ProductStore::Txm];
        }
    }
    // An add that would clash on code, name and unit returns before any op is recorded, so the
    // journal never expects a refusal for it.
    if (ProductStore(m_c.db()).isTaken(t))
        return;
    t[ProductStore::Jj] = price();
    t[ProductStore::Xjpf] = price();
    t[ProductStore::Xjls] = price();
    t[ProductStore::Slt] = m_c.cents(0, 100).toShortString();
    t[ProductStore::Jet] = m_c.cents(0, 100).toShortString();
    t[ProductStore::Kcsl] = QString::number(m_c.below(40));
    t[ProductStore::Kcjg] = price();
    t[ProductStore::Bz] = QStringLiteral(" op %1 ").arg(m_c.nextOp());   // saved trimmed
    m_c.run(QJsonObject{{"do", "addProduct"}, {"texts", textsJson(t)}}, [&](QString *why) {
        const ProductStore::Result r = ProductEditing(m_c.db()).add(t);
        // A refusal's text goes into why. outcome then derives the step's result from done and
        // failure.
        if (r.refusal)
            *why = r.refusal->text;
        return DriverContext::outcome(r.done(), r.failure, why);
    });
}

void ProductWork::modify()
{
    const qint64 id = anyProduct();
    // When read finds no product, the step records nothing.
    std::optional<ProductStore::Texts> t = ProductStore(m_c.db()).read(id);
    if (!t)
        return;
    // The texts as read are kept apart and sent alongside the edited ones. This lets the model
    // take any number whose text is unchanged whole, as the form showed it.
    const ProductStore::Texts loaded = *t;
    (*t)[ProductStore::Jj] = price();
    (*t)[ProductStore::Xjls] = price();
    if (m_c.oneIn(3)) {
        (*t)[ProductStore::Kcsl] = m_c.quantity().toShortString();
        (*t)[ProductStore::Kcjg] = price();
    }
    if (m_c.oneIn(6))
        (*t)[ProductStore::Ppgg] = m_c.pick(Names);   // perhaps a name, code and unit another row has
    (*t)[ProductStore::Ms] = QStringLiteral("改 op %1").arg(m_c.nextOp());
    const QJsonObject op{{"do", "modifyProduct"}, {"id", id}, {"texts", textsJson(*t)}, {"loaded", textsJson(loaded)}};
    m_c.run(op, [&](QString *why) {
        const ProductStore::Result r = ProductEditing(m_c.db()).modify(id, *t, loaded);
        if (r.refusal)
            *why = r.refusal->text;
        return DriverContext::outcome(r.done(), r.failure, why);
    });
}

void ProductWork::remove()
{
    // Enough products stay to work with.
    if (m_c.rows(QStringLiteral("select id from sp")).size() < 12)
        return;
    const qint64 id = anyProduct();
    m_c.run(QJsonObject{{"do", "deleteProduct"}, {"id", id}}, [&](QString *why) {
        Failure failure;
        // Database::transaction reports any failure through failure, which outcome then turns into
        // the step's result.
        const bool done = Database::transaction(m_c.db(), [&] { RecordWriter::remove(m_c.db(), QStringLiteral("sp"), id); },
                                                &failure);
        return DriverContext::outcome(done, failure, why);
    });
}

void ProductWork::makeCodes()
{
    QJsonArray ids;
    QList<qint64> chosen;
    // This picks one or two ids, possibly the same one twice. The same list goes into the op and
    // to makeCodes.
    for (int i = 1 + int(m_c.below(2)); i > 0; --i) {
        chosen << anyProduct();
        ids.append(chosen.last());
    }
    m_c.run(QJsonObject{{"do", "makeCodes"}, {"ids", ids}}, [&](QString *why) {
        Failure failure;
        return DriverContext::outcome(ProductEditing(m_c.db()).makeCodes(chosen, &failure), failure, why);
    });
}

void ProductWork::import()
{
    QFile source(m_workbook);
    if (!source.open(QIODevice::ReadOnly))
        return;
    // The generated shop's history numbers its imports apart from the journal's operations.
    const QString n = m_c.tag();
    // Every occurrence of the mark in the raw bytes becomes the tag, so the workbook's codes and
    // names carry the same n that importedProducts uses.
    const QByteArray bytes = source.readAll().replace("QQQQQQQ", n.toLatin1());
    const QString path = QDir(m_workDir).filePath(QStringLiteral("import.xls"));
    QFile copy(path);
    // A failed open or a short write skips the import without recording an op.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(bytes) != bytes.size())
        return;
    copy.close();
    m_c.run(QJsonObject{{"do", "import"}, {"products", importedProducts(n)}}, [&](QString *why) {
        const MasterDataImport::Result r = MasterDataImport(m_c.db(), ImportTarget::products()).run(path);
        if (r.done())
            return QStringLiteral("done");
        *why = r.refusal.value_or(r.failure.message);
        return r.refusal ? QStringLiteral("refused") : QStringLiteral("failed");
    });
}
