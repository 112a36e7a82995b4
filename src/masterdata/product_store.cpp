#include "product_store.h"

#include "common/database/database.h"
#include "common/money.h"
#include "common/database/prepared_statement.h"
#include "common/widgets/record_writer.h"
#include "common/database/stored_figure.h"
#include "common/text_rule.h"
#include "common/widgets/typed_figure.h"
#include "pinyin_initials.h"
#include "product_row.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace {

struct FieldName {
    const char *column;
    const char *label;
};

const FieldName fieldNames[ProductStore::FieldCount] = {
    {"lb", "商品类别"}, {"ppgg", "商品名称"}, {"txm", "商品编码"}, {"dw", "计量单位"},
    {"jj", "采购单价"}, {"xjpf", "批发单价"}, {"xjls", "零售单价"}, {"slt", "数量提成"},
    {"jet", "金额提成"}, {"kcsl", "库存数量"}, {"kcjg", "库存单价"}, {"ms", "商品描述"},
    {"bz", "备注说明"},
};

struct Required {
    ProductStore::Field field;
    const char *message;
};

const Required requiredFields[] = {
    {ProductStore::Lb, "类别不可为空！"},
    {ProductStore::Ppgg, "商品名称不可为空！"},
    {ProductStore::Txm, "商品编码不可为空！"},
    {ProductStore::Dw, "计量单位不可为空！"},
};

const QString DuplicateMessage = QStringLiteral("商品不可重复！");

QVariant valueOf(ProductStore::Field field, const QString &text)
{
    // Typed numbers are cut to two decimals by now; stated ones keep four.
    if (ProductStore::isNumber(field))
        return StoredFigure::bindExact(Money::parse(text));
    return RecordWriter::textValue(text);
}

// kcje = kcsl x kcjg; check() refuses one past what an amount field takes.
Money stockValue(const ProductStore::Texts &t)
{
    const std::optional<Money> value = Money::parse(t[ProductStore::Kcsl]).times(Money::parse(t[ProductStore::Kcjg]));
    return StoredFigure::result(value, ProductRow::figureName(t[ProductStore::Ppgg].trimmed(), QStringLiteral("kcje")))
        .round2();
}

// The required fields and the names, in the form's order; the first failure.
std::optional<ProductStore::Refusal> namesRefusal(const ProductStore::Texts &texts)
{
    for (const Required &r : requiredFields)
        if (texts[r.field].trimmed().isEmpty())
            return ProductStore::Refusal{r.field, QString::fromUtf8(r.message), false};
    for (const ProductStore::Field f : {ProductStore::Lb, ProductStore::Ppgg, ProductStore::Txm, ProductStore::Dw})
        if (const std::optional<QString> refused = TextRule::nameRefusal(ProductStore::label(f), texts[f]))
            return ProductStore::Refusal{f, *refused, false};
    return std::nullopt;
}

// A figure as a workbook states it: a number within the range of stored
// figures. Digits too many for Money are a number out of range, not text.
std::optional<QString> statedFigureRefusal(const QString &label, const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (RecordWriter::isNumberText(text)) {
        if (StoredFigure::isStorable(Money::parse(text)))
            return std::nullopt;
    } else if (!digits.match(text.trimmed()).hasMatch()) {
        return RecordWriter::notNumberMessage(label);
    }
    return label + QStringLiteral("不可超过") + Money::fromRaw(StoredFigure::LargestRaw).toString2() + QStringLiteral("！");
}

} // namespace

QString ProductStore::column(Field field)
{
    return QString::fromLatin1(fieldNames[field].column);
}

QString ProductStore::label(Field field)
{
    return QString::fromUtf8(fieldNames[field].label);
}

ProductStore::Texts ProductStore::blank()
{
    Texts t;
    for (int f = Jj; f <= Kcjg; ++f)
        t[f] = QStringLiteral("0");
    return t;
}

ProductStore::Texts ProductStore::rounded(const Texts &texts, const Texts &loaded)
{
    Texts t = texts;
    for (int f = Jj; f <= Kcjg; ++f)
        if (isTyped(Field(f), t, loaded))
            t[f] = RecordWriter::roundedDecimalText(t[f]);
    return t;
}

std::optional<ProductStore::Refusal> ProductStore::check(const Texts &texts, const Texts &loaded) const
{
    if (std::optional<Refusal> refused = namesRefusal(texts))
        return refused;
    // Every figure must be a number; the typing limits bind only what was
    // typed: posting may leave a stock past them, and a changed remark
    // must not make it unsavable.
    for (int f = Jj; f <= Kcjg; ++f) {
        const QString name = label(Field(f));
        if (!RecordWriter::isNumberText(texts[f]))
            return Refusal{Field(f), RecordWriter::notNumberMessage(name), false};
        if (isTyped(Field(f), texts, loaded) && !TypedFigure::fits(Money::parse(texts[f])))
            return Refusal{Field(f), TypedFigure::limitMessage(name), false};
    }
    // The value is written again only when a stock figure was typed: then
    // it is what a field takes.
    if (isTyped(Kcsl, texts, loaded) || isTyped(Kcjg, texts, loaded)) {
        const std::optional<Money> value = Money::parse(texts[Kcsl]).times(Money::parse(texts[Kcjg]));
        if (!value || !TypedFigure::fits(*value))
            return Refusal{Kcsl, StockValueTooLargeMessage, false};
    }
    return std::nullopt;
}

bool ProductStore::isTaken(const Texts &t) const
{
    return Database::exists(m_db, QStringLiteral("select 1 from sp where ppgg = ? and txm = ? and dw = ?"),
                            {RecordWriter::textValue(t[Ppgg]), RecordWriter::textValue(t[Txm]),
                             RecordWriter::textValue(t[Dw])});
}

std::optional<ProductStore::Refusal> ProductStore::insert(const Texts &typed, qint64 *id) const
{
    const Texts t = rounded(typed);
    if (std::optional<Refusal> refused = check(t))
        return refused;
    if (isTaken(t))
        return Refusal{Txm, DuplicateMessage, true};
    write(t, stockValue(t), id);
    return std::nullopt;
}

std::optional<ProductStore::Refusal> ProductStore::insertStated(const Texts &texts, const QString &statedValue,
                                                                qint64 *id) const
{
    if (std::optional<Refusal> refused = namesRefusal(texts))
        return refused;
    for (int f = Jj; f <= Kcjg; ++f)
        if (const std::optional<QString> refused = statedFigureRefusal(label(Field(f)), texts[f]))
            return Refusal{f, *refused, false};
    if (const std::optional<QString> refused = statedFigureRefusal(StockValueLabel, statedValue))
        return Refusal{StockValue, *refused, false};
    if (isTaken(texts))
        return Refusal{Txm, DuplicateMessage, true};
    write(texts, Money::parse(statedValue), id);
    return std::nullopt;
}

void ProductStore::write(const Texts &t, Money kcje, qint64 *id) const
{
    QStringList columns, marks;
    QVariantList values;
    for (int f = 0; f < FieldCount; ++f) {
        columns << column(Field(f));
        marks << QStringLiteral("?");
        values << valueOf(Field(f), t[f]);
    }
    columns << QStringLiteral("kcje");
    marks << QStringLiteral("?");
    values << StoredFigure::bindExact(kcje);
    const QSqlQuery q = Database::exec(m_db, QStringLiteral("insert into sp (%1) values (%2)")
                                                 .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                       values);
    if (id)
        *id = q.lastInsertId().toLongLong();
}

std::optional<ProductStore::Refusal> ProductStore::update(qint64 id, const Texts &typed, const Texts &loaded) const
{
    const Texts t = rounded(typed, loaded);
    if (std::optional<Refusal> refused = check(t, loaded))
        return refused;
    QSqlQuery old = Database::exec(m_db, QStringLiteral("select kcsl, kcjg from sp where id = ?"), {id});
    if (!old.next())
        return Refusal{-1, QStringLiteral("商品已被删除！"), true};
    // A stock figure changes when the clerk changed it (against what the form
    // was given, not the figure reformatted) to another figure than the stored
    // one; a stored figure Money cannot hold differs from any typed one.
    const auto changed = [&](Field f, int at) {
        return t[f] != loaded[f] && StoredFigure::tryRead(old.value(at)) != Money::parse(t[f]);
    };
    const bool stockChanged = changed(Kcsl, 0) || changed(Kcjg, 1);
    QStringList sets;
    QVariantList values;
    for (int f = 0; f < FieldCount; ++f) {
        // A figure left as loaded stays as stored, not read back from its
        // text; unchanged stock figures stay as posting left them.
        if ((isNumber(Field(f)) && !isTyped(Field(f), t, loaded)) || (!stockChanged && (f == Kcsl || f == Kcjg)))
            continue;
        sets << column(Field(f)) + QStringLiteral(" = ?");
        values << valueOf(Field(f), t[f]);
    }
    if (stockChanged) {
        sets << QStringLiteral("kcje = ?");
        values << StoredFigure::bind(stockValue(t));
    }
    values << id;
    Database::exec(m_db, QStringLiteral("update sp set %1 where id = ?").arg(sets.join(QLatin1Char(','))), values);
    return std::nullopt;
}

std::optional<ProductStore::Texts> ProductStore::read(qint64 id) const
{
    QSqlQuery q = Database::exec(m_db, QStringLiteral("select * from sp where id = ?"), {id});
    if (!q.next())
        return std::nullopt;
    Texts t;
    for (int f = 0; f < FieldCount; ++f) {
        const QVariant v = q.value(column(Field(f)));
        t[f] = isNumber(Field(f)) ? StoredFigure::editText(v, &Money::toShortString) : v.toString();
    }
    return t;
}

void ProductStore::makeCodes(const QList<qint64> &ids) const
{
    PreparedStatement name(m_db, QStringLiteral("select ppgg from sp where id = ?"));
    PreparedStatement code(m_db, QStringLiteral("update sp set txm = ? where id = ?"));
    for (qint64 id : ids) {
        QSqlQuery &q = name.run({id});
        if (!q.next())
            continue;
        const QString initials = PinyinInitials::of(q.value(0).toString());
        code.run({initials, id});
    }
}
