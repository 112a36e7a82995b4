#include "model_products.h"

#include "expected_codes.h"
#include "expected_stock.h"
#include "journal_values.h"
#include "model_stock.h"

#include <QJsonArray>

using namespace JournalValues;

namespace {

Money typedNumber(const QJsonObject &o, const QJsonObject &shown, const char *key)
{
    if (shown.contains(QLatin1String(key)) && text(o, key) == text(shown, key))
        return number(o, key);
    return ExpectedStock::cents(number(o, key));
}

// The product of texts `t`, each figure as `figure` takes it.
template <typename Figure>
ProductState product(const QJsonObject &t, Figure figure)
{
    auto trimmed = [&](const char *key) { return text(t, key).trimmed(); };
    return ProductState{trimmed("lb"),  trimmed("txm"),  trimmed("ppgg"), trimmed("dw"),
                        figure("jj"),   figure("xjpf"),  figure("xjls"),  figure("kcsl"),
                        figure("kcjg"), figure("kcje"),  figure("slt"),   figure("jet"),
                        trimmed("ms"),  trimmed("bz")};
}

} // namespace

ProductState ModelProducts::typed(const QJsonObject &t, const QJsonObject &shown)
{
    ProductState p = product(t, [&](const char *key) { return typedNumber(t, shown, key); });
    p.kcje = ExpectedStock::cents(ExpectedStock::times(p.kcsl, p.kcjg));
    return p;
}

ProductState ModelProducts::stated(const QJsonObject &t)
{
    return product(t, [&](const char *key) { return number(t, key); });
}

bool ModelProducts::taken(const ProductState &p) const
{
    return ModelStock(m_shop).find(p.txm, p.ppgg, p.dw) != 0;
}

bool ModelProducts::add(const QJsonObject &op, QString *problem)
{
    const ProductState p = typed(object(op, "texts"));
    if (taken(p))
        return fail(problem, QStringLiteral("product %1 %2 %3 is there already").arg(p.txm, p.ppgg, p.dw));
    ModelStock(m_shop).add(p);
    return true;
}

// Every column as typed; a figure left as loaded keeps what it held (one
// missing stays missing), and the stock value follows the stock figures only
// when the quantity or the unit cost changed, so an edited remark leaves a
// value that posting left exact.
bool ModelProducts::modify(const QJsonObject &op, QString *problem)
{
    const auto p = m_shop.products.find(id(op, "id"));
    if (p == m_shop.products.end())
        return fail(problem, QStringLiteral("no product %1 to modify").arg(id(op, "id")));
    const QJsonObject texts = object(op, "texts"), loaded = object(op, "loaded");
    ProductState t = typed(texts, loaded);
    const auto keep = [&](const char *key, auto &figure, const auto &held) {
        if (text(texts, key) == text(loaded, key))
            figure = held;
    };
    keep("jj", t.jj, p->jj);
    keep("xjpf", t.xjpf, p->xjpf);
    keep("xjls", t.xjls, p->xjls);
    keep("kcsl", t.kcsl, p->kcsl);
    keep("kcjg", t.kcjg, p->kcjg);
    keep("slt", t.slt, p->slt);
    keep("jet", t.jet, p->jet);
    if (t.kcsl == p->kcsl && t.kcjg == p->kcjg)
        t.kcje = p->kcje;
    *p = t;
    return true;
}

bool ModelProducts::remove(const QJsonObject &op, QString *problem)
{
    if (!m_shop.products.remove(id(op, "id")))
        return fail(problem, QStringLiteral("no product %1 to delete").arg(id(op, "id")));
    return true;
}

bool ModelProducts::makeCodes(const QJsonObject &op, QString *problem)
{
    for (const QJsonValue &v : op.value(QLatin1String("ids")).toArray()) {
        const auto p = m_shop.products.find(v.toInteger());
        if (p == m_shop.products.end())
            continue;
        const std::optional<QString> code = ExpectedCodes::of(p->ppgg);
        if (!code)
            return fail(problem, QStringLiteral("no code known for %1").arg(p->ppgg));
        p->txm = *code;
    }
    return true;
}

// Rows whose product is there, or met earlier in the sheet, are skipped; a
// row without a code gets the one made from its name; the figures are the
// sheet's.
bool ModelProducts::import(const QJsonObject &op, QString *problem)
{
    for (const QJsonValue &v : op.value(QLatin1String("products")).toArray()) {
        ProductState p = stated(v.toObject());
        if (p.txm.isEmpty()) {
            const std::optional<QString> code = ExpectedCodes::of(p.ppgg);
            if (!code)
                return fail(problem, QStringLiteral("no code known for %1").arg(p.ppgg));
            p.txm = *code;
        }
        if (!taken(p))
            ModelStock(m_shop).add(p);
    }
    return true;
}
