#include "master_data_import.h"

#include "common/widgets/record_writer.h"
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
    // Whether the field holds a number rather than text.
    virtual bool isNumber(int field) const = 0;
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
    bool isNumber(int field) const override { return m_setup.fields[field].kind == RecordField::Kind::Decimal2; }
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
    // The form's fields, then the stock value the workbook states.
    QStringList columns() const override
    {
        QStringList out;
        for (int f = 0; f < ProductStore::FieldCount; ++f)
            out << ProductStore::column(ProductStore::Field(f));
        return out << QStringLiteral("kcje");
    }
    QString keyColumn() const override { return ProductStore::column(ProductStore::Ppgg); }
    bool isNumber(int field) const override
    {
        return field == ProductStore::StockValue || ProductStore::isNumber(ProductStore::Field(field));
    }
    // The product form makes the code from the name as the name is typed.
    void complete(QStringList &texts) const override
    {
        if (texts[ProductStore::Txm].trimmed().isEmpty())
            texts[ProductStore::Txm] = PinyinInitials::of(texts[ProductStore::Ppgg].trimmed());
    }
    bool isTaken(const QStringList &texts) const override { return m_store.isTaken(product(texts)); }
    std::optional<RecordWriter::Refusal> insert(const QStringList &texts) const override
    {
        // The workbook's figures as they stand: the stock value is not computed again.
        return m_store.insertStated(product(texts), texts.value(ProductStore::StockValue), nullptr);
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

// Why a cell cannot be imported as the value it stores, if it cannot.
std::optional<QString> doubtful(const XlsSheet &sheet, int row, int column, bool numberField)
{
    switch (sheet.doubt(row, column)) {
    case XlsSheet::Doubt::None:
        return std::nullopt;
    case XlsSheet::Doubt::NoResult:
        return QStringLiteral("工作簿没有保存这个公式的计算结果，无法导入！请用电子表格程序打开工作簿，重新计算并保存后再导入。");
    case XlsSheet::Doubt::BlankResult:
        return QStringLiteral("单元格的公式没有计算结果或结果为空，无法导入！请用电子表格程序打开工作簿，重新计算并保存后再导入；"
                              "结果本应为空的单元格，请删除其中的公式。");
    case XlsSheet::Doubt::ErrorValue:
        return QStringLiteral("单元格的值是错误值%1，无法导入！请改正后重试。").arg(sheet.cell(row, column));
    case XlsSheet::Doubt::HiddenDigits:
        // A number field takes the number to 15 significant digits; text would keep digits nobody sees.
        if (numberField)
            return std::nullopt;
        return QStringLiteral("数字超过15位有效数字，表格显示的不是它的全部数字，无法照原样导入！"
                              "请将这一列设置为文本格式，重新输入后再导入。");
    case XlsSheet::Doubt::BrokenText:
        return QStringLiteral("单元格的文字含有无效的字符，无法导入！请在电子表格程序中重新输入这个单元格后再导入。");
    }
    return std::nullopt;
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
    const auto where = [&](int row, int c) {
        return QStringLiteral("第%1行，%2列“%3”").arg(row + 1).arg(XlsSheet::columnName(c), headings.value(c).trimmed());
    };
    const int key = int(columns.indexOf(rules->keyColumn()));

    Counts seen;
    Result r = UseCase::run<QString>(m_db, [&](qint64 &) -> std::optional<QString> {
        const int total = sheet->rowCount() - 1;
        for (int row = 1; row < sheet->rowCount(); ++row) {
            if (progress)
                progress(row - 1, total);
            QStringList texts;
            for (int field = 0; field < source.size(); ++field) {
                const int c = source[field];
                if (c < 0) {
                    texts << QString();
                    continue;
                }
                // Every cell is imported as the value it stores, or the workbook not at all.
                if (const std::optional<QString> why = doubtful(*sheet, row, c, rules->isNumber(field)))
                    return where(row, c) + QStringLiteral("：") + *why;
                texts << sheet->cell(row, c);
            }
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
                return (c < 0 ? QStringLiteral("第%1行").arg(row + 1) : where(row, c)) + QStringLiteral("：") + no->text;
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
