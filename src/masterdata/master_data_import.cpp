#include "master_data_import.h"

#include "common/record_writer.h"
#include "partner_lists.h"
#include "pinyin_initials.h"
#include "product_store.h"
#include "xls_sheet.h"

#include <QFileInfo>
#include <QHash>
#include <memory>

namespace {

const QString SheetName = QStringLiteral("Sheet1");

// The rules of one table's rows as the import uses them: the store's fields
// in order, the field that names a row, the duplicate test and the insert.
class RowRules {
public:
    virtual ~RowRules() = default;
    virtual QStringList columns() const = 0;
    virtual QString keyColumn() const = 0;
    // Fills what typing the record would have filled by itself.
    virtual void complete(QStringList &) const {}
    virtual bool isTaken(const QStringList &texts) const = 0;
    virtual std::optional<RecordWriter::Refusal> insert(const QStringList &texts) const = 0;
};

class RecordRules : public RowRules {
public:
    RecordRules(QSqlDatabase db, const RecordFormSetup &setup) : m_setup(setup), m_writer(db, setup) {}
    QStringList columns() const override
    {
        QStringList out;
        for (const RecordField &f : m_setup.fields)
            out << f.column;
        return out;
    }
    QString keyColumn() const override { return m_setup.uniqueColumn; }
    bool isTaken(const QStringList &texts) const override { return m_writer.isTaken(texts); }
    std::optional<RecordWriter::Refusal> insert(const QStringList &texts) const override
    {
        return m_writer.insert(texts, nullptr);
    }

private:
    RecordFormSetup m_setup;
    RecordWriter m_writer;
};

class ProductRules : public RowRules {
public:
    explicit ProductRules(QSqlDatabase db) : m_store(db) {}
    QStringList columns() const override
    {
        QStringList out;
        for (int f = 0; f < ProductStore::FieldCount; ++f)
            out << ProductStore::column(ProductStore::Field(f));
        return out;
    }
    QString keyColumn() const override { return ProductStore::column(ProductStore::Ppgg); }
    // The product form makes the code from the name as the name is typed.
    void complete(QStringList &texts) const override
    {
        if (texts[ProductStore::Txm].trimmed().isEmpty())
            texts[ProductStore::Txm] = PinyinInitials::of(texts[ProductStore::Ppgg].trimmed());
    }
    bool isTaken(const QStringList &texts) const override { return m_store.isTaken(product(texts)); }
    std::optional<RecordWriter::Refusal> insert(const QStringList &texts) const override
    {
        return m_store.insert(product(texts), nullptr);
    }

private:
    static ProductStore::Texts product(const QStringList &texts)
    {
        ProductStore::Texts t;
        for (int f = 0; f < ProductStore::FieldCount; ++f)
            t[f] = texts.value(f);
        return t;
    }
    ProductStore m_store;
};

std::unique_ptr<RowRules> rulesFor(QSqlDatabase db, const QString &table)
{
    if (table == QLatin1String("sp"))
        return std::make_unique<ProductRules>(db);
    for (const MasterListConfig &list : {PartnerLists::suppliers(), PartnerLists::customers(), PartnerLists::employees()})
        if (list.table == table)
            return std::make_unique<RecordRules>(db, list.record);
    return nullptr;
}

MasterDataImport::Result refused(const QString &why)
{
    MasterDataImport::Result r;
    r.refusal = why;
    return r;
}

} // namespace

MasterDataImport::Result MasterDataImport::run(const QString &path, Counts *counts, const Progress &progress) const
{
    if (counts)
        *counts = {};
    if (!QFileInfo(path).isFile())
        return refused(QStringLiteral("找不到源文件“%1”。").arg(path));
    XlsSheet::Problem problem = XlsSheet::Problem::Unreadable;
    const std::optional<XlsSheet> sheet = XlsSheet::read(path, SheetName, &problem);
    if (!sheet) {
        return refused(problem == XlsSheet::Problem::NoSuchSheet
                           ? QStringLiteral("工作簿中没有名为“%1”的工作表。").arg(SheetName)
                           : QStringLiteral("文件无法读取，请选择Excel 97-2003工作簿（*.xls）。"));
    }

    // The sheet's column of each heading; the template's order need not be kept.
    QHash<QString, int> at;
    const QStringList headings = sheet->row(0);
    for (int c = headings.size() - 1; c >= 0; --c)
        at.insert(headings[c].trimmed(), c);
    QStringList missing;
    for (const ImportTarget::Column &c : m_target.columns)
        if (!at.contains(c.heading))
            missing << QStringLiteral("“%1”").arg(c.heading);
    if (!missing.isEmpty())
        return refused(QStringLiteral("工作表%1的第一行缺少列标题%2。").arg(SheetName, missing.join(QStringLiteral("、"))));

    // A text longer than the reader hands back whole is refused rather than cut.
    for (int row = 0; row < sheet->rowCount(); ++row) {
        const QStringList cells = sheet->row(row);
        for (int c = 0; c < cells.size(); ++c)
            if (cells[c].size() > XlsSheet::LongestText)
                return refused(QStringLiteral("第%1行，%2列“%3”：文字超过%4个字，无法导入！请缩短后重试。")
                                   .arg(row + 1).arg(XlsSheet::columnName(c), headings.value(c).trimmed())
                                   .arg(XlsSheet::LongestText));
    }
    if (sheet->holdsLongText())
        return refused(QStringLiteral("工作簿中有超过%1个字的文字，无法导入！请缩短后重试。").arg(XlsSheet::LongestText));

    const std::unique_ptr<RowRules> rules = rulesFor(m_db, m_target.table);
    if (!rules)
        return refused(QStringLiteral("不能导入此资料。"));
    const QStringList columns = rules->columns();
    // The sheet's column of each field; -1 for a field the workbook has no heading for.
    QList<int> source;
    for (const QString &column : columns) {
        const QString heading = m_target.headingOf(column);
        source << (heading.isEmpty() ? -1 : at.value(heading));
    }
    const int key = int(columns.indexOf(rules->keyColumn()));

    Counts seen;
    Result r = UseCase::run<QString>(m_db, [&](qint64 &) -> std::optional<QString> {
        const int total = sheet->rowCount() - 1;
        for (int row = 1; row < sheet->rowCount(); ++row) {
            if (progress)
                progress(row - 1, total);
            QStringList texts;
            for (int c : source)
                texts << (c < 0 ? QString() : sheet->cell(row, c));
            if (texts.join(QString()).trimmed().isEmpty())
                continue;
            if (texts.value(key).trimmed().isEmpty()) {
                ++seen.skipped;
                continue;
            }
            rules->complete(texts);
            // Names and products met before, in the table or earlier in this
            // sheet (its rows are written by now), are skipped.
            if (rules->isTaken(texts)) {
                ++seen.skipped;
                continue;
            }
            if (const std::optional<RecordWriter::Refusal> no = rules->insert(texts)) {
                const int c = no->field >= 0 ? source.value(no->field, -1) : -1;
                const QString where = c < 0 ? QStringLiteral("第%1行").arg(row + 1)
                                            : QStringLiteral("第%1行，%2列“%3”").arg(row + 1)
                                                  .arg(XlsSheet::columnName(c), headings.value(c).trimmed());
                return where + QStringLiteral("：") + no->text;
            }
            ++seen.added;
        }
        if (progress)
            progress(total, total);
        return std::nullopt;
    });
    if (counts && r.done())
        *counts = seen;
    return r;
}
