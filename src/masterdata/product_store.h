#pragma once

#include "common/money.h"
#include "common/widgets/record_writer.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// The rules of the product rows the product form and the import write:
// required fields, numbers that are numbers, the identity of a product (name,
// code and unit), trimmed text, the stock value, and the codes made from the
// names. Writes run inside the caller's transaction and throw DbError when a
// statement fails; refusals are return values.
class ProductStore {
public:
    // The form's fields in tab order.
    enum Field { Lb, Ppgg, Txm, Dw, Jj, Xjpf, Xjls, Slt, Jet, Kcsl, Kcjg, Ms, Bz, FieldCount };
    using Texts = std::array<QString, FieldCount>;

    // The stock value is no field of the form, which computes it; a
    // workbook states it. A refusal names it by this number.
    static constexpr int StockValue = FieldCount;
    static inline const QString StockValueLabel = QStringLiteral("库存金额");

    // Refusals name the field by its Field number (or StockValue).
    using Refusal = RecordWriter::Refusal;
    using Result = RecordWriter::Result;

    // Stock quantity x unit cost is kept as the stock value, within what a field takes.
    static inline const QString StockValueTooLargeMessage = QStringLiteral("库存金额不可超过999999999.99！");

    explicit ProductStore(QSqlDatabase db) : m_db(db) {}

    static QString column(Field field);
    static QString label(Field field);
    static bool isNumber(Field field) { return field >= Jj && field <= Kcjg; }
    // What a new product starts with: empty texts and "0" numbers.
    static Texts blank();
    // Numbers typed with more than two decimals, cut to two ("0.00"); a
    // number still as `loaded` shows it is the clerk's no more than before,
    // and stays whole (posting's four decimals).
    static Texts rounded(const Texts &texts, const Texts &loaded = {});
    // Whether `field` is the clerk's typing: anything on a new product, and
    // what differs from the text `loaded` showed.
    static bool isTyped(Field field, const Texts &texts, const Texts &loaded)
    {
        return loaded[field].isNull() || texts[field] != loaded[field];
    }

    // The checks before any write, in the form's order; the first failure.
    // The typing limits bind what was typed (isTyped), not figures left as
    // `loaded` showed them.
    std::optional<Refusal> check(const Texts &texts, const Texts &loaded = {}) const;
    // Whether a row has the same trimmed name, code and unit.
    bool isTaken(const Texts &texts) const;
    // Adds a product, refused when the checks fail or the product is there.
    std::optional<Refusal> insert(const Texts &texts, qint64 *id) const;
    // Adds a product as an imported workbook states it: every figure, the
    // stock value `statedValue` among them, as it stands to the four decimals
    // a stored figure keeps; nothing is computed again. Refused as insert()
    // is, save that a figure is bound by the range of stored figures, not by
    // the typing limits.
    std::optional<Refusal> insertStated(const Texts &texts, const QString &statedValue, qint64 *id) const;
    // Changes a product shown as `loaded` (read()). A number the clerk left
    // as it was loaded is not written: it keeps its stored figure (posting's
    // four decimals, a stock past the typing limits); the stock
    // figures are written, and the stock value computed again, only when the
    // clerk changed the stock quantity or unit cost, so an edited remark
    // leaves them exact.
    std::optional<Refusal> update(qint64 id, const Texts &texts, const Texts &loaded) const;
    // The product as the form shows it; nothing when it is gone.
    std::optional<Texts> read(qint64 id) const;

    // Every product of `ids` gets the code made from its name.
    void makeCodes(const QList<qint64> &ids) const;

private:
    // Inserts the row as checked, with its stock value `kcje`.
    void write(const Texts &texts, Money kcje, qint64 *id) const;

    QSqlDatabase m_db;
};
